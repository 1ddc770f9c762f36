#pragma once
// sondrel-cli report [--format ordinary|yunnan] [--rule RULE] [--report-settings FILE]
//                    [--templates DIR] IN.lby OUT.docx
// Writes the Word inspection report of IN's checked components.
namespace ReportCommand {

constexpr const char* kUsage =
    "  sondrel-cli report [--format ordinary|yunnan] [--rule default|gb50204-2015|FILE] [--report-settings FILE]\n"
    "                    [--templates DIR] IN.lby OUT.docx\n"
    "                               write the Word report of IN's checked components\n"
    "                               (without --report-settings: the parameters the window saved)\n";

// `args` excludes the program name and the word "report".
int run(int argc, char** argv);

} // namespace ReportCommand
