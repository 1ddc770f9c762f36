#pragma once
// Writes every page of a print job into a PDF file (A4 portrait, the texts
// as text with their fonts embedded). The file appears only when every page
// was written; a cancelled or failed export leaves the target as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PageLayout;

class PagePdfWriter {
public:
    enum class Result { Written, Cancelled, Failed };
    // Called after each page with the pages done and the total; returning
    // false cancels the export.
    using Progress = std::function<bool(int32_t done, int32_t total)>;

    // On failure `error` holds the file writer's reason (Chinese). The PDF
    // never replaces one of `sources` (the measurement file it comes from).
    static Result write(const PageLayout& layout, const std::string& utf8Path, const std::string& title,
                        const Progress& progress = {}, std::string* error = nullptr,
                        const std::vector<std::string>& sources = {});
};
