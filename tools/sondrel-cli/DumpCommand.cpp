/*
 * Prints a document as JSON on stdout. run loads it with the ordinary reader, while print takes
 * any loader, so import reuses it with the received-data loader.
 */
#include "DumpCommand.h"

#include <cstdio>

#include "DocumentJson.h"
#include "ExitStatus.h"

namespace DumpCommand {

int run(const std::string& path)
{
    return print(path, LoadedDocument::read);
}

int print(const std::string& path, LoadedDocument::Loader load)
{
    CSondrelDoc doc;
    const LoadedDocument loaded = load(doc, path);
    if (loaded.result == CSondrelDoc::OpenResult::OpenFailed) {
        std::fprintf(stderr, "sondrel-cli: cannot open %s\n", path.c_str());
        return ExitStatus::kFailed;
    }
    std::fputs(DocumentJson::render(doc, loaded.resultText, loaded.message).c_str(), stdout);
    // The JSON is printed even after NotRead or ReadError. Only ReadError also goes to stderr and
    // gives status 1; NotRead exits 0 with its reason only in the JSON.
    if (loaded.result != CSondrelDoc::OpenResult::ReadError)
        return ExitStatus::kOk;
    std::fprintf(stderr, "sondrel-cli: %s: %s\n", path.c_str(), loaded.message.c_str());
    return ExitStatus::kFailed;
}

} // namespace DumpCommand
