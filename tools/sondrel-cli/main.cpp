// sondrel-cli: reads and writes measurement files without the window. This
// file only dispatches: each verb is a line of the table below and lives in
// its own file.
#include <cstdio>
#include <string>

#include "ConvertCommand.h"
#include "DumpCommand.h"
#include "ExitStatus.h"
#include "ImportCommand.h"
#include "PagesCommand.h"
#include "ReportCommand.h"
#include "SummaryCommand.h"
#include "XlsxCommand.h"
#include "MergeCommand.h"
#include "CsvCommand.h"
#ifdef SONDREL_CLI_PDF
#include "PdfCommand.h"
#endif
#include "platform/gbk/GbkCodec.h"

namespace {

// A verb that reads its own options and operands.
constexpr int kOwnArguments = -1;
// A verb that takes an output and one or more inputs.
constexpr int kOutAndInputs = -2;

struct Verb {
    const char* name;
    // The exact number of operands after the verb, or kOwnArguments.
    int operands;
    // Its lines of the usage text, in the order of the table.
    const char* usage;
    // Gets the whole command line; returns the exit status.
    int (*run)(int argc, char** argv);
};

const Verb kVerbs[] = {
    {"dump", 1,
     "  sondrel-cli dump FILE        print a measurement file as JSON\n",
     [](int, char** argv) { return DumpCommand::run(argv[2]); }},
    {"convert", 2,
     "  sondrel-cli convert IN OUT   read IN and save all its components to OUT\n"
     "                               (IN: a measurement file or a received-data file)\n",
     [](int, char** argv) { return ConvertCommand::run(argv[2], argv[3]); }},
    {"import", 1,
     "  sondrel-cli import FILE      print a received-data file's import as JSON\n",
     [](int, char** argv) { return ImportCommand::run(argv[2]); }},
    {"xlsx", 2,
     "  sondrel-cli xlsx IN OUT      write the checked components of IN as a spreadsheet\n",
     [](int, char** argv) { return XlsxCommand::run(argv[2], argv[3]); }},
    {"merge", kOutAndInputs,
     "  sondrel-cli merge OUT IN...  save the first IN with every further IN's components appended\n"
     "                               to OUT (IN: measurement files or received-data files)\n",
     [](int argc, char** argv) { return MergeCommand::run(argv[2], {argv + 3, argv + argc}); }},
    {"csv", 2,
     "  sondrel-cli csv IN OUT       write the checked components' points of IN as CSV\n",
     [](int, char** argv) { return CsvCommand::run(argv[2], argv[3]); }},
    {"pages", kOwnArguments,
     "  sondrel-cli pages [--print-settings FILE] [--rule default|gb50204-2015|FILE] [--summary-page on|off]\n"
     "                    IN.lby\n"
     "                               print the checked components' printed pages as JSON\n",
     PagesCommand::run},
#ifdef SONDREL_CLI_PDF
    {"pdf", kOwnArguments,
     "  sondrel-cli pdf [--print-settings FILE] [--rule default|gb50204-2015|FILE] [--summary-page on|off]\n"
     "                  IN.lby OUT.pdf\n"
     "                               write the checked components' printed pages to a PDF\n",
     PdfCommand::run},
#endif
    {"report", kOwnArguments, ReportCommand::kUsage,
     [](int argc, char** argv) { return ReportCommand::run(argc - 2, argv + 2); }},
    {"summary", kOwnArguments, SummaryCommand::kUsage,
     [](int argc, char** argv) { return SummaryCommand::run(argc - 2, argv + 2); }},
};

int usage(std::FILE* out)
{
    std::fputs("usage:\n", out);
    for (const Verb& verb : kVerbs)
        std::fputs(verb.usage, out);
    return out == stdout ? ExitStatus::kOk : ExitStatus::kUsage;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (!GbkCodec::available()) {
        std::fprintf(stderr, "sondrel-cli: %s (no GBK / code page 936 converter)\n", GbkCodec::kMissingMessage);
        return ExitStatus::kFailed;
    }
    if (command == "--help" || command == "-h")
        return usage(stdout);
    for (const Verb& verb : kVerbs)
        if (command == verb.name && (verb.operands == kOwnArguments || argc == verb.operands + 2
                                     || (verb.operands == kOutAndInputs && argc >= 4)))
            return verb.run(argc, argv);
    return usage(stderr);
}
