#pragma once
// The template surgery of a Word report: reads the template's parts, fills
// the placeholders of the main part, its headers and footers, and puts the
// results table in the template's place for it (the ordinary format: where
// «检测结果» stands; the Yunnan format: the first table's data row, repeated
// for every row of points). The main part is kept split around the table,
// which is streamed only when the package is written, so the report's size
// costs no memory. An ordinary template may also hold «项目汇总», where the
// project summary goes.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "DocxPackageReader.h"
#include "DocxStream.h"
#include "WordReportJob.h"

class DocxTemplateFill {
public:
    static constexpr const char* kTablePlaceholder = "检测结果";
    static constexpr const char* kEndBookmark = "_ReportEnd";
    static constexpr const char* kDocumentPart = "word/document.xml";

    // The main part split around the table, and the other parts that were changed.
    struct Parts {
        std::string before;
        std::string after;
        std::vector<DocxEntry> changedParts;
        std::vector<DocxEntry> addedParts;  // new parts (the summary's picture)
        std::function<void(DocxStream&)> table;
    };

    // Reads the template and puts the report into it. False with `error`
    // (for the user) when the template is missing, damaged or has no place
    // for the table.
    bool fill(const WordReportJob& job, std::string* error);

    // The template's parts, in the order of its container, then the new ones.
    const std::vector<DocxEntry>& entries() const { return m_entries; }
    // The filled content of part `name`; null where the template's stays.
    const std::string* changedPart(const std::string& name) const;
    // The main part's text around the table.
    std::size_t mainPartTextBytes() const;
    // The main part with the table streamed into its place.
    void writeMainPart(DocxStream& out) const;

private:
    std::vector<DocxEntry> m_entries;
    Parts m_parts;
};
