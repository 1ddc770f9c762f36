#pragma once
// The input of the page commands: "[--print-settings FILE] IN.lby" and the
// remaining operands, loaded into a document and print settings.
#include <string>
#include <vector>

#include "ExitStatus.h"
#include "document/SondrelDoc.h"
#include "printing/PrintSettings.h"

struct PrintJobInput {
    CSondrelDoc doc;
    PrintSettings settings;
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
