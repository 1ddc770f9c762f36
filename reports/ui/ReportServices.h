#pragma once
// What the Word and Excel commands write with and where they find the
// report templates: the program's writers and the standard template
// folders, unless a test hands in its own.
#include <functional>
#include <string>
#include <vector>

#include "reports/ReportTemplates.h"
#include "reports/xlsx/XlsxSheetWriter.h"

class ExcelSheet;
struct WordReportJob;

struct ReportServices {
    using WordWriter = std::function<bool(const WordReportJob& job, std::string* error)>;
    using SheetWriter = std::function<bool(const ExcelSheet& sheet, const std::string& path, std::string* error,
                                           const XlsxSheetWriter::Progress& progress,
                                           const std::vector<std::string>& sources)>;

    ReportServices();

    WordWriter writeReport;
    SheetWriter writeSheet;
    ReportTemplates::Folders templates;
};
