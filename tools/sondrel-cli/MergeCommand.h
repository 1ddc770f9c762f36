#pragma once
// sondrel-cli merge OUT.lby IN...: the components of the first input, then
// those of every further input appended as the program's merge appends them
// (names already taken get a suffix), saved to OUT. Inputs are measurement
// files or received-data files; OUT may be none of them.
#include <string>
#include <vector>

namespace MergeCommand {
// Exit status: 0 written, 1 an unreadable input, too many components or a
// failed write (nothing written), 2 usage.
int run(const std::string& out, const std::vector<std::string>& inputs);
}
