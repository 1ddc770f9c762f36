#pragma once
// Plain data for other tools (a laboratory's spreadsheet, a supervision
// platform's importer): one row per point of the given components, UTF-8
// with a byte-order mark so that Excel and WPS keep the Chinese, cells as
// RFC 4180 has them (CRLF, quoted when needed), and no text cell that a
// spreadsheet would read as a formula. The figures are the document's own:
// its point detail gives deviation, relative deviation and judgement.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/AtomicFileWriter.h"

class ByteSink;
class CSondrelDoc;

class CsvExport {
public:
    static constexpr const char* kHeader =
        "构件名称,构件描述,设计厚度(mm),允许正偏差(mm),允许负偏差(mm),测点号,厚度值(mm),偏差(mm),相对偏差,判定";
    static constexpr const char* kQualified = "合格";
    static constexpr const char* kOver = "不合格（偏厚）";
    static constexpr const char* kUnder = "不合格（偏薄）";

    // Writes the header and the rows of `indices` (components in that order).
    static bool write(ByteSink& sink, const CSondrelDoc& doc, const std::vector<int32_t>& indices);
    // The same through the one file writer; `error` gets its Chinese reason.
    static bool save(const CSondrelDoc& doc, const std::vector<int32_t>& indices, const std::string& utf8Path,
                     std::string* error = nullptr, const AtomicFileWriter::Sources& sources = {});

    // A text cell: a leading =, +, -, @, tab or CR gets a ' before it, so it
    // stays text; quoted (quotes doubled) when it holds a comma, a quote or a
    // line break.
    static std::string textCell(std::string_view utf8);
};
