/*
 * Reads a measurement file into the document and maps each failed result to a stderr message with
 * the caller's suffix appended. It returns true only for Read.
 */
#include "InputFile.h"

#include <cstdio>

#include "SaveNotice.h"
#include "document/SondrelDoc.h"

namespace InputFile {

bool read(CSondrelDoc& doc, const std::string& path, const char* afterFailure)
{
    switch (doc.readFile(path)) {
    case CSondrelDoc::OpenResult::Read:
        // Here the interrupted-save notice is printed only on success, unlike
        // LoadedDocument::read, which prints it for every result except OpenFailed.
        printInterruptedSaveNotice(path);
        return true;
    case CSondrelDoc::OpenResult::OpenFailed:
        std::fprintf(stderr, "sondrel-cli: cannot open %s%s\n", path.c_str(), afterFailure);
        break;
    case CSondrelDoc::OpenResult::NotRead:
        std::fprintf(stderr, "sondrel-cli: %s is not a measurement file%s\n", path.c_str(), afterFailure);
        break;
    case CSondrelDoc::OpenResult::ReadError:
        std::fprintf(stderr, "sondrel-cli: %s: %s%s\n", path.c_str(), CSondrelDoc::kReadErrorMessage, afterFailure);
        break;
    }
    return false;
}

} // namespace InputFile
