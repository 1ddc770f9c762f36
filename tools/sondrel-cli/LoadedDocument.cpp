/*
 * Provides two loaders with one signature. receive runs the transfer import on a file's bytes, and
 * read uses the document's own reader. Each returns the result together with its short JSON text
 * and message.
 */
#include "LoadedDocument.h"

#include "SaveNotice.h"
#include "document/FileByteSource.h"
#include "transfer/ReceivedDataImport.h"

LoadedDocument LoadedDocument::receive(CSondrelDoc& doc, const std::string& path)
{
    FileByteSource file;
    if (!file.open(path))
        return {CSondrelDoc::OpenResult::OpenFailed, "", ""};
    if (ReceivedDataImport::importInto(doc, file) == ReceivedDataImport::Status::ReceiveError)
        return {CSondrelDoc::OpenResult::ReadError, "receive-error", ReceivedDataImport::kReceiveErrorMessage};
    return {CSondrelDoc::OpenResult::Read, "ok", ""};
}

LoadedDocument LoadedDocument::read(CSondrelDoc& doc, const std::string& path)
{
    // resultText starts as "ok" and is overwritten below for NotRead and ReadError. OpenFailed
    // also keeps "ok", but the callers stop on that result.
    LoadedDocument loaded{doc.readFile(path), "ok", ""};
    if (loaded.result != CSondrelDoc::OpenResult::OpenFailed)
        printInterruptedSaveNotice(path);
    switch (loaded.result) {
    case CSondrelDoc::OpenResult::NotRead: {
        loaded.resultText = "not-read";
        loaded.message = CSondrelDoc::kNotMeasurementFileMessage;
        // The first "%1" in the message is replaced by the input path.
        loaded.message.replace(loaded.message.find("%1"), 2, path);
        break;
    }
    case CSondrelDoc::OpenResult::ReadError:
        loaded.resultText = "read-error";
        loaded.message = CSondrelDoc::kReadErrorMessage;
        break;
    default: break;
    }
    return loaded;
}
