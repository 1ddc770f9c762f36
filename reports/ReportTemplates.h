#pragma once
// Where the report templates are: a folder given explicitly, else beside the
// executable (so that a laboratory can put its own there), else the
// program's installed data folder.
#include <string>
#include <vector>

#include "ReportParameters.h"

namespace ReportTemplates {

constexpr const char* kOrdinaryName = "报告样本.docx";
constexpr const char* kYunnanName = "云南报告.docx";

const char* fileNameFor(int32_t format);
// The folders searched, in order (UTF-8, without a trailing separator).
std::vector<std::string> searchFolders();
// The full path of the template, or the path it was expected at (the first
// candidate) when it exists nowhere; `found` tells which.
std::string locate(int32_t format, const std::string& explicitFolder, bool* found);
// Tests put their templates first; empty restores the ordinary search.
void setFirstFolderForTesting(const std::string& folder);

} // namespace ReportTemplates
