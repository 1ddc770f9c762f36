// sondrel-cli: reads and writes measurement files without the window.
#include <cstdio>
#include <string>

#include "DocumentJson.h"
#include "PagesCommand.h"
#include "ReportCommand.h"
#include "SaveNotice.h"
#include "SummaryCommand.h"
#include "XlsxCommand.h"
#ifdef SONDREL_CLI_PDF
#include "PdfCommand.h"
#endif
#include "document/FileByteSource.h"
#include "platform/gbk/GbkCodec.h"
#include "document/SondrelDoc.h"
#include "transfer/ReceivedDataImport.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // input, settings, template or output: the reason on stderr
constexpr int kExitUsage = 2;

int usage(std::FILE* out)
{
    std::fputs("usage:\n"
               "  sondrel-cli dump FILE        print a measurement file as JSON\n"
               "  sondrel-cli convert IN OUT   read IN and save all its components to OUT\n"
               "                               (IN: a measurement file or a received-data file)\n"
               "  sondrel-cli import FILE      print a received-data file's import as JSON\n"
               "  sondrel-cli xlsx IN OUT      write the checked components of IN as a spreadsheet\n"
               "  sondrel-cli pages [--print-settings FILE] IN.lby\n"
               "                               print the checked components' printed pages as JSON\n"
#ifdef SONDREL_CLI_PDF
               "  sondrel-cli pdf [--print-settings FILE] IN.lby OUT.pdf\n"
               "                               write the checked components' printed pages to a PDF\n"
#endif
               ,
               out);
    std::fputs(ReportCommand::kUsage, out);
    std::fputs(SummaryCommand::kUsage, out);
    return out == stdout ? kExitOk : kExitUsage;
}

struct Loaded {
    CSondrelDoc::OpenResult result;
    std::string resultText;
    std::string message;
};

// A received-data file begins with the reply's 'P', 'Q'; a measurement
// file with its magic, which begins otherwise.
bool isReceivedData(const std::string& path)
{
    FileByteSource file;
    char head[2] = {};
    return file.open(path) && file.readExactly(head, 2) && head[0] == 'P' && head[1] == 'Q';
}

Loaded loadReceived(CSondrelDoc& doc, const std::string& path)
{
    FileByteSource file;
    if (!file.open(path))
        return {CSondrelDoc::OpenResult::OpenFailed, "", ""};
    if (ReceivedDataImport::importInto(doc, file) == ReceivedDataImport::Status::ReceiveError)
        return {CSondrelDoc::OpenResult::ReadError, "receive-error", ReceivedDataImport::kReceiveErrorMessage};
    return {CSondrelDoc::OpenResult::Read, "ok", ""};
}

Loaded load(CSondrelDoc& doc, const std::string& path)
{
    Loaded loaded{doc.readFile(path), "ok", ""};
    if (loaded.result != CSondrelDoc::OpenResult::OpenFailed)
        printInterruptedSaveNotice(path);
    switch (loaded.result) {
    case CSondrelDoc::OpenResult::NotRead: {
        loaded.resultText = "not-read";
        loaded.message = CSondrelDoc::kNotMeasurementFileMessage;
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

// Loads FILE into a fresh document and prints it as JSON.
int print(const std::string& path, Loaded (*loadInto)(CSondrelDoc&, const std::string&))
{
    CSondrelDoc doc;
    const Loaded loaded = loadInto(doc, path);
    if (loaded.result == CSondrelDoc::OpenResult::OpenFailed) {
        std::fprintf(stderr, "sondrel-cli: cannot open %s\n", path.c_str());
        return kExitFailed;
    }
    std::fputs(DocumentJson::render(doc, loaded.resultText, loaded.message).c_str(), stdout);
    if (loaded.result != CSondrelDoc::OpenResult::ReadError)
        return kExitOk;
    std::fprintf(stderr, "sondrel-cli: %s: %s\n", path.c_str(), loaded.message.c_str());
    return kExitFailed;
}

int convert(const std::string& in, const std::string& out)
{
    CSondrelDoc doc;
    const Loaded loaded = isReceivedData(in) ? loadReceived(doc, in) : load(doc, in);
    switch (loaded.result) {
    case CSondrelDoc::OpenResult::OpenFailed:
        std::fprintf(stderr, "sondrel-cli: cannot open %s\n", in.c_str());
        return kExitFailed;
    case CSondrelDoc::OpenResult::NotRead:
        std::fprintf(stderr, "sondrel-cli: %s is not a measurement file; nothing written\n", in.c_str());
        return kExitFailed;
    case CSondrelDoc::OpenResult::ReadError:
        std::fprintf(stderr, "sondrel-cli: %s: %s; nothing written\n", in.c_str(), loaded.message.c_str());
        return kExitFailed;
    case CSondrelDoc::OpenResult::Read: break;
    }
    std::string error;
    if (!doc.saveAll(out, &error, {in})) {
        std::fprintf(stderr, "sondrel-cli: cannot write %s: %s\n", out.c_str(), error.c_str());
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (!GbkCodec::available()) {
        std::fprintf(stderr, "sondrel-cli: %s (no GBK / code page 936 converter)\n", GbkCodec::kMissingMessage);
        return kExitFailed;
    }
    if (command == "--help" || command == "-h")
        return usage(stdout);
    if (command == "dump" && argc == 3)
        return print(argv[2], load);
    if (command == "convert" && argc == 4)
        return convert(argv[2], argv[3]);
    if (command == "report")
        return ReportCommand::run(argc - 2, argv + 2);
    if (command == "import" && argc == 3)
        return print(argv[2], loadReceived);
    if (command == "xlsx" && argc == 4)
        return XlsxCommand::run(argv[2], argv[3]);
    if (command == "summary")
        return SummaryCommand::run(argc - 2, argv + 2);
    if (command == "pages")
        return PagesCommand::run(argc, argv);
#ifdef SONDREL_CLI_PDF
    if (command == "pdf")
        return PdfCommand::run(argc, argv);
#endif
    return usage(stderr);
}
