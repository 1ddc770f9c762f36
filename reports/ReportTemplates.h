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

// The folders searched for templates, in order: the user's own folder, then
// the program's folders. The program passes the standard ones; a folder given
// outright (the command-line tool's option) is searched alone.
struct Folders {
    std::string user;
    std::vector<std::string> program;

    // The user's folder ("Sondrel/templates" in the user's data folder:
    // ~/.local/share on Linux, the local application data on Windows), the
    // executable's folder, the data folder beside the executable's bin
    // folder, the installed folder.
    static Folders standard();
    // Only `folder`.
    static Folders only(const std::string& folder);
    // `folder` alone when one is given, else the standard folders.
    static Folders givenOrStandard(const std::string& folder);

    // Every folder in order (UTF-8, without a trailing separator), each once,
    // empty ones left out.
    std::vector<std::string> searched() const;
};

// The order of the standard folders: the user's folder, the executable's
// folder, the data folder beside the executable's bin folder, the installed
// folder; each once, empty ones left out.
std::vector<std::string> searchOrder(const std::string& user, const std::string& executable,
                                     const std::string& installed);
// The full path of the template, or the path it was expected at (the first
// candidate) when it exists nowhere; `found` tells which.
std::string locate(int32_t format, const Folders& folders, bool* found);
// Where every format's template is (as `locate` finds it): the files a
// written report must never replace.
std::vector<std::string> locateAll(const Folders& folders);
// Makes the user's template folder; when it holds no file, copies in each
// template from the first folder after it that has it, for the laboratory
// to edit. False, with the reason in Chinese, when the folder cannot be made
// or a copy fails.
bool prepareUserFolder(const Folders& folders, std::string* error);

} // namespace ReportTemplates
