#pragma once
// sondrel-cli convert IN OUT: reads IN (a measurement file or a
// received-data file) and saves all its components to OUT.
#include <string>

namespace ConvertCommand {
// Exit status: 0 written, 1 unreadable input or failed write.
int run(const std::string& in, const std::string& out);
}
