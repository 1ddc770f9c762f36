#include "PrintJobInput.h"

#include <cstdio>

#include "InputFile.h"
#include "printing/PrintSettingsSource.h"

int PrintJobInput::load(int argc, char** argv, int first, std::size_t operandCount)
{
    std::string settingsPath;
    bool explicitSettings = false;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--print-settings" && i + 1 < argc && !explicitSettings) {
            settingsPath = argv[++i];
            explicitSettings = true;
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
    if (!loadPrintSettingsForPrinting(explicitSettings ? &settingsPath : nullptr, settings, &error)) {
        std::fprintf(stderr, "sondrel-cli: print settings: %s\n", error.c_str());
        return kFailed;
    }
    inputs = {operands[0]};
    if (explicitSettings)
        inputs.push_back(settingsPath);
    return InputFile::read(doc, operands[0]) ? kOk : kFailed;
}
