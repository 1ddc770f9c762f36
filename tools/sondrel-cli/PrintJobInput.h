#pragma once
// The input of the page commands: "[--print-settings FILE] [--rule RULE]
// [--summary-page on|off] IN.lby" and the remaining operands, loaded into a
// document, print settings, the acceptance rule and whether the summary
// pages end the job (without the options: what the program remembers).
#include <string>
#include <vector>

#include "ExitStatus.h"
#include "document/AcceptanceRule.h"
#include "document/SondrelDoc.h"
#include "printing/PrintSettings.h"

struct PrintJobInput {
    CSondrelDoc doc;
    PrintSettings settings;
    AcceptanceRule rule;
    bool summaryPages = false;
    std::vector<std::string> operands;  // after the options; operands[0] is IN
    std::vector<std::string> inputs;    // the files read (IN, the settings file): no output replaces them

    static constexpr int kOk = ExitStatus::kOk;
    static constexpr int kFailed = ExitStatus::kFailed;
    static constexpr int kUsage = ExitStatus::kUsage;

    // Parses argv[first..] expecting `operandCount` operands, reads the
    // settings and the measurement file. Returns kOk or the exit status,
    // with the message already on stderr.
    int load(int argc, char** argv, int first, std::size_t operandCount);
};
