#pragma once
// sondrel-cli summary [--rule default|gb50204-2015|FILE] IN.lby: the summary
// of IN's checked components under an acceptance rule, as JSON.
#include <string>

struct ProjectSummary;
class CSondrelDoc;

namespace SummaryCommand {

constexpr const char* kUsage =
    "  sondrel-cli summary [--rule default|gb50204-2015|FILE] IN.lby\n"
    "                               print the summary of IN's checked components under a rule as JSON\n"
    "                               (without --rule: the rule the window applies)\n";

// `args` excludes the program name and the word "summary".
int run(int argc, char** argv);

std::string render(const CSondrelDoc& doc, const ProjectSummary& summary);

} // namespace SummaryCommand
