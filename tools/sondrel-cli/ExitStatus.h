#pragma once
// The exit status of every verb, for the same kind of outcome.
namespace ExitStatus {
constexpr int kOk = 0;
constexpr int kFailed = 1;  // input, settings, template or output: the reason on stderr
constexpr int kUsage = 2;   // a wrong verb, option or number of operands
} // namespace ExitStatus
