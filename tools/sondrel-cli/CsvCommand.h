#pragma once
// sondrel-cli csv IN.lby OUT.csv: one row per point of IN's checked components.
#include <string>

namespace CsvCommand {
// Exit status: 0 written, 1 unreadable input or failed write, 2 usage.
int run(const std::string& in, const std::string& out);
}
