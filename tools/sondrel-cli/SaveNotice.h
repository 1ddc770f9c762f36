#pragma once
// Tells on standard error that an earlier save of an input file was cut
// short and where its old content was kept.
#include <cstdio>
#include <string>

#include "document/SaveBackup.h"

inline void printInterruptedSaveNotice(const std::string& path)
{
    const std::string notice = SaveBackup::noticeFor(path);
    if (!notice.empty())
        std::fprintf(stderr, "sondrel-cli: %s: %s\n", path.c_str(), notice.c_str());
}
