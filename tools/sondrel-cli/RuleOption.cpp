/*
 * Turns a --rule value into an AcceptanceRule. With no value it loads the remembered setting. The
 * words "default" and "gb50204-2015" pick presets, and any other value is read as a rule file
 * whose errors are printed to stderr.
 */
#include "RuleOption.h"

#include <cstdio>

#include "document/AcceptanceRuleFile.h"
#include "document/AcceptanceRuleSetting.h"

namespace RuleOption {

bool resolve(const std::string* value, AcceptanceRule& rule)
{
    if (!value) {
        rule = AcceptanceRuleSetting::load();
        return true;
    }
    if (*value == "default") {
        rule = AcceptanceRule::perPoint();
        return true;
    }
    if (*value == "gb50204-2015") {
        rule = AcceptanceRule::gb50204();
        return true;
    }
    const AcceptanceRuleFile::Reading reading = AcceptanceRuleFile::read(*value);
    for (const std::string& error : reading.errors)
        std::fprintf(stderr, "sondrel-cli: %s: %s\n", value->c_str(), error.c_str());
    // The rule read from the file is stored even when reading failed, so callers must check the
    // returned flag before using it.
    rule = reading.rule;
    return reading.ok();
}

} // namespace RuleOption
