#pragma once
// Where the report templates are: a folder given explicitly, else the user's
// own template folder (where a laboratory puts its templates without
// administrator rights), else beside the executable, else the program's
// installed data folder.
#include <string>
#include <vector>

#include "ReportParameters.h"

namespace ReportTemplates {

constexpr const char* kOrdinaryName = "报告样本.docx";
constexpr const char* kYunnanName = "云南报告.docx";

const char* fileNameFor(int32_t format);
// The user's template folder: "Sondrel/templates" in the user's data
// folder (~/.local/share on Linux, the local application data on Windows).
std::string userFolder();
// The folders searched, in order (UTF-8, without a trailing separator).
std::vector<std::string> searchFolders();
// The order itself: the user's folder, the executable's folder, the data
// folder beside the executable's bin folder, the installed folder; each
// once, empty ones left out.
std::vector<std::string> searchOrder(const std::string& user, const std::string& executable,
                                     const std::string& installed);
// The full path of the template, or the path it was expected at (the first
// candidate) when it exists nowhere; `found` tells which.
std::string locate(int32_t format, const std::string& explicitFolder, bool* found);
// Where every format's template is (as `locate` finds it): the files a
// written report must never replace.
std::vector<std::string> locateAll(const std::string& explicitFolder);
// Makes the user's template folder; when it holds no file, copies in each
// template from the first folder after it that has it, for the laboratory
// to edit. False, with the reason in Chinese, when the folder cannot be made
// or a copy fails.
bool prepareUserFolder(std::string* error);
// Tests put their folder in place of the user's folder; empty restores it.
void setFirstFolderForTesting(const std::string& folder);
// Tests put their folders in place of the program's (beside the executable
// and installed); an empty list restores them.
void setProgramFoldersForTesting(const std::vector<std::string>& folders);

} // namespace ReportTemplates
