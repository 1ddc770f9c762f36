#pragma once
// What the Word and Excel commands write with, where they find the report
// templates and what draws the summary's histogram: the program's writers and the standard template
// folders, unless a test hands in its own.
#include <functional>
#include <string>
#include <vector>

#include "reports/ReportTemplates.h"
#include "reports/xlsx/XlsxSheetWriter.h"

class ExcelSheet;
struct ProjectSummary;
struct WordReportJob;

struct ReportServices {
    using WordWriter = std::function<bool(const WordReportJob& job, std::string* error)>;
    using SheetWriter = std::function<bool(const ExcelSheet& sheet, const std::string& path, std::string* error,
                                           const XlsxSheetWriter::Progress& progress,
                                           const std::vector<std::string>& sources)>;

    // The PNG of a summary's deviation histogram, for a template's «项目汇总».
    using SummaryDrawer = std::function<std::string(const ProjectSummary& summary)>;

    ReportServices();

    WordWriter writeReport;
    SheetWriter writeSheet;
    ReportTemplates::Folders templates;
    // Set by the program (drawing is not this floor's); without it the
    // summary goes into the report without its picture.
    SummaryDrawer drawSummary;
};
