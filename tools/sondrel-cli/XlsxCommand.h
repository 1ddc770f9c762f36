#pragma once
// sondrel-cli xlsx IN.lby OUT.xlsx: the data sheet of IN's checked components.
#include <string>

namespace XlsxCommand {
// Exit status: 0 written, 1 unreadable input or failed write, 2 usage.
int run(const std::string& in, const std::string& out);
}
