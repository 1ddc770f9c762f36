#pragma once
// Writes a Word inspection report (.docx) from a template: the ordinary
// format fills the template's placeholders and puts the results table where
// «检测结果» stands; the Yunnan format repeats the template table's data
// row for every row of points. The document body is streamed, so the
// report's size costs no memory. The target is replaced only by a complete
// file: a failure leaves nothing there and says why. A report is never
// written over its template or over one of `sources`.
#include <cstdint>
#include <string>
#include <vector>

#include "reports/ReportParameters.h"
#include "reports/ReportSnapshot.h"

struct WordReportJob {
    ReportParameters parameters;   // its format chooses the writer
    ReportSnapshot snapshot;
    ReportDate reportDate;
    std::string templatePath;      // UTF-8
    std::string outputPath;        // UTF-8
    std::vector<std::string> sources;  // files the report must not replace (input, other templates)
};

class WordReportWriter {
public:
    static constexpr const char* kTablePlaceholder = "检测结果";
    static constexpr const char* kEndBookmark = "_ReportEnd";
    // A word processor keeps a document's text in memory: Word refuses more
    // than 32 MB of it, and LibreOffice needs minutes for a few thousand
    // pages. A million points (about 4,600 pages, 5 million characters of
    // table text, 100 MB of document XML) stays within both.
    static constexpr int64_t kMaxPoints = 1000000;
    static constexpr const char* kTooLargeMessage =
        "选中构件的测点太多：一份Word报告最多只能容纳1000000个测点，报告未生成。请减少选中的构件后重试。";

    // On failure `error` holds a message for the user (UTF-8).
    static bool write(const WordReportJob& job, std::string* error);
    // The message of a report that could not be written to `outputPath`.
    static std::string failureMessage(const std::string& outputPath, const std::string& reason);
};
