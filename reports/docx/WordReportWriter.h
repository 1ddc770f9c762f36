#pragma once
// Writes a Word inspection report (.docx): the template filled with the
// report (DocxTemplateFill) written out as a package, the main part
// streamed. The target is replaced only by a complete file: a failure leaves
// nothing there and says why. A report is never written over its template
// or over one of `sources`.
#include <cstdint>
#include <string>
#include <vector>

#include "WordReportJob.h"

class WordReportWriter {
public:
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
