/*
 * Parses the page commands' options and operands. It then loads, in this order, the print
 * settings, the acceptance rule, the summary-page choice and the measurement file, stopping at the
 * first failure with its status.
 */
#include "PrintJobInput.h"

#include <cstdio>

#include <optional>

#include "InputFile.h"
#include "RuleOption.h"
#include "printing/PrintSettingsSource.h"
#include "printing/SummaryPageSetting.h"

int PrintJobInput::load(int argc, char** argv, int first, std::size_t operandCount)
{
    std::string settingsPath;
    bool explicitSettings = false;
    std::optional<std::string> ruleValue;
    std::optional<std::string> summaryValue;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option is taken once. A repeat, or an option with no value after it, falls through
        // to the later branches: before any operand it is an unknown-option usage error, otherwise
        // it becomes an operand.
        if (arg == "--print-settings" && i + 1 < argc && !explicitSettings) {
            settingsPath = argv[++i];
            explicitSettings = true;
        } else if (arg == "--rule" && i + 1 < argc && !ruleValue) {
            ruleValue = argv[++i];
        } else if (arg == "--summary-page" && i + 1 < argc && !summaryValue) {
            summaryValue = argv[++i];
            if (*summaryValue != "on" && *summaryValue != "off") {
                std::fputs("sondrel-cli: --summary-page takes on or off\n", stderr);
                return kUsage;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && operands.empty()) {
            std::fprintf(stderr, "sondrel-cli: unknown option %s\n", arg.c_str());
            return kUsage;
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.size() != operandCount) {
        std::fputs("sondrel-cli: wrong number of operands (see sondrel-cli --help)\n", stderr);
        return kUsage;
    }
    std::string error;
    // A null path asks for the settings the program remembers rather than a named file.
    if (!loadPrintSettingsForPrinting(explicitSettings ? &settingsPath : nullptr, settings, &error)) {
        std::fprintf(stderr, "sondrel-cli: print settings: %s\n", error.c_str());
        return kFailed;
    }
    // A null pointer means no --rule was given.
    if (!RuleOption::resolve(ruleValue ? &*ruleValue : nullptr, rule))
        return kFailed;
    // Without the option, the stored summary-page setting is used.
    summaryPages = summaryValue ? *summaryValue == "on" : SummaryPageSetting::load();
    inputs = {operands[0]};
    if (explicitSettings)
        inputs.push_back(settingsPath);
    // IN is read last, so option, settings and rule errors are reported before the input is
    // touched.
    return InputFile::read(doc, operands[0]) ? kOk : kFailed;
}
