#pragma once
// What a Word report is made of and where it goes.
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
    // The PNG of the snapshot's deviation histogram, for a template that
    // holds «项目汇总»; drawn by the caller, as the writer does not draw.
    std::string summaryPicture;
};
