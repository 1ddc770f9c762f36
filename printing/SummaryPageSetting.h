#pragma once
// Whether a print job ends with the summary pages, remembered between runs
// beside the print settings file but in a file of its own,
// "SondrelPrintSummary<n>.ini" in the temporary folder: 34 bytes, the
// identification "SONDREL_PRINT_SUMMARY" and one little-endian 32-bit
// integer (1: append the summary pages). The print settings file keeps its
// fixed layout, which older versions read. Without the file, no summary
// pages.
#include <cstddef>
#include <string>
#include <vector>

#include "document/SettingsFile.h"

class SummaryPageSetting {
public:
    static constexpr std::size_t kSize = SettingsFile::kSignatureWidth + 4;
    static constexpr const char* kSignature = "SONDREL_PRINT_SUMMARY";
    static constexpr const char* kNameStem = "SondrelPrintSummary";

    static const SettingsFile& file();

    // False when the bytes are not this setting.
    static bool parse(const char* data, std::size_t size, bool& on);
    static std::vector<char> serialize(bool on);

    static bool load();
    // Replaces file number 0 of the temporary folder, all or nothing.
    static bool save(bool on, std::string* error = nullptr);
};
