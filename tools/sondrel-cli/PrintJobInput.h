#pragma once
// The input of the page commands: "[--print-settings FILE] IN.lby" and the
// remaining operands, loaded into a document and print settings.
#include <string>
#include <vector>

#include "document/SondrelDoc.h"
#include "printing/PrintSettings.h"

struct PrintJobInput {
    CSondrelDoc doc;
    PrintSettings settings;
    std::vector<std::string> operands;  // after the options; operands[0] is IN
    std::vector<std::string> inputs;    // the files read (IN, the settings file): no output replaces them

    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    // Parses argv[first..] expecting `operandCount` operands, reads the
    // settings and the measurement file. Returns kOk or the exit status,
    // with the message already on stderr.
    int load(int argc, char** argv, int first, std::size_t operandCount);
};
