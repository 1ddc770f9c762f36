/*
 * Reads a measurement file and exports the points of its checked components as CSV; a failure in
 * either step is reported on stderr and returns 1.
 */
#include "CsvCommand.h"

#include <cstdio>

#include "InputFile.h"
#include "document/SondrelDoc.h"
#include "reports/CsvExport.h"

namespace CsvCommand {

int run(const std::string& in, const std::string& out)
{
    constexpr int kOk = 0;
    constexpr int kFailed = 1;
    CSondrelDoc doc;
    if (!InputFile::read(doc, in, "; nothing written"))
        return kFailed;
    std::string error;
    if (!CsvExport::save(doc, doc.checkedIndices(), out, &error, {in})) {
        std::fprintf(stderr, "sondrel-cli: %s: %s\n", out.c_str(), error.c_str());
        return kFailed;
    }
    return kOk;
}

} // namespace CsvCommand
