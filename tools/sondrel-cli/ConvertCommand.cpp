/*
 * Converts one input into a saved measurement file. A received-data file goes through the transfer
 * import and anything else through the ordinary read. Only a fully read document is saved; every
 * other load outcome is reported on stderr and ends with the failed status before anything is
 * written.
 */
#include "ConvertCommand.h"

#include <cstdio>

#include "ExitStatus.h"
#include "LoadedDocument.h"
#include "transfer/ReceivedDataImport.h"

namespace ConvertCommand {

int run(const std::string& in, const std::string& out)
{
    CSondrelDoc doc;
    const LoadedDocument loaded =
        ReceivedDataImport::isReceivedDataFile(in) ? LoadedDocument::receive(doc, in) : LoadedDocument::read(doc, in);
    switch (loaded.result) {
    case CSondrelDoc::OpenResult::OpenFailed:
        std::fprintf(stderr, "sondrel-cli: cannot open %s\n", in.c_str());
        return ExitStatus::kFailed;
    case CSondrelDoc::OpenResult::NotRead:
        std::fprintf(stderr, "sondrel-cli: %s is not a measurement file; nothing written\n", in.c_str());
        return ExitStatus::kFailed;
    case CSondrelDoc::OpenResult::ReadError:
        std::fprintf(stderr, "sondrel-cli: %s: %s; nothing written\n", in.c_str(), loaded.message.c_str());
        return ExitStatus::kFailed;
    case CSondrelDoc::OpenResult::Read: break;
    }
    std::string error;
    // The input path goes to saveAll as the list of files read, the same role the page commands
    // give their inputs list.
    if (!doc.saveAll(out, &error, {in})) {
        std::fprintf(stderr, "sondrel-cli: cannot write %s: %s\n", out.c_str(), error.c_str());
        return ExitStatus::kFailed;
    }
    return ExitStatus::kOk;
}

} // namespace ConvertCommand
