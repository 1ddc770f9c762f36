#pragma once
// The value of a verb's "--rule default|gb50204-2015|FILE": a preset by its
// word, otherwise a rule file; without the option, the rule the program
// remembers (the per-point rule when it remembers none).
#include <string>

#include "document/AcceptanceRule.h"

namespace RuleOption {

constexpr const char* kUsageText = "--rule default|gb50204-2015|FILE";

// False when a rule file cannot be used: every reason is then on stderr.
bool resolve(const std::string* value, AcceptanceRule& rule);

} // namespace RuleOption
