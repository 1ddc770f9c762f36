#pragma once
// sondrel-cli import FILE: a received-data file (the instrument's reply)
// imported as the transfer does, printed as the same JSON as dump.
#include <string>

namespace ImportCommand {
int run(const std::string& path);
}
