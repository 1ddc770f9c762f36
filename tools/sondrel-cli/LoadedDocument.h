#pragma once
// A measurement file or a received-data file read into a document, with
// what sondrel-cli reports of the reading ("ok", "not-read", "read-error",
// "receive-error" and the program's message).
#include <string>

#include "document/SondrelDoc.h"

struct LoadedDocument {
    CSondrelDoc::OpenResult result;
    std::string resultText;
    std::string message;

    using Loader = LoadedDocument (*)(CSondrelDoc& doc, const std::string& path);

    // As the program's Open reads it; also tells of an interrupted earlier save.
    static LoadedDocument read(CSondrelDoc& doc, const std::string& path);
    // As the transfer's import reads the instrument's reply.
    static LoadedDocument receive(CSondrelDoc& doc, const std::string& path);
};
