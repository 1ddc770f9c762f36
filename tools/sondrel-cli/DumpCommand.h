#pragma once
// sondrel-cli dump FILE: the measurement file as JSON (UTF-8) on stdout.
#include <string>

#include "LoadedDocument.h"

namespace DumpCommand {
int run(const std::string& path);
// Loads `path` into a fresh document with `load` and prints it as JSON:
// 0 printed, 1 not opened or a read error (the reason also on stderr).
int print(const std::string& path, LoadedDocument::Loader load);
} // namespace DumpCommand
