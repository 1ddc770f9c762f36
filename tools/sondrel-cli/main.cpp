// sondrel-cli: reads and writes measurement files without the window.
#include <cstdio>
#include <string>

#include "DocumentJson.h"
#include "document/SondrelDoc.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitReadError = 1;
constexpr int kExitUsage = 2;

int usage(std::FILE* out)
{
    std::fputs("usage:\n"
               "  sondrel-cli dump FILE        print a measurement file as JSON\n"
               "  sondrel-cli convert IN OUT   read IN and save all its components to OUT\n",
               out);
    return out == stdout ? kExitOk : kExitUsage;
}

struct Loaded {
    CSondrelDoc::OpenResult result;
    std::string resultText;
    std::string message;
};

Loaded load(CSondrelDoc& doc, const std::string& path)
{
    Loaded loaded{doc.readFile(path), "ok", ""};
    switch (loaded.result) {
    case CSondrelDoc::OpenResult::NotRead: loaded.resultText = "not-read"; break;
    case CSondrelDoc::OpenResult::ReadError:
        loaded.resultText = "read-error";
        loaded.message = CSondrelDoc::kReadErrorMessage;
        break;
    default: break;
    }
    return loaded;
}

int dump(const std::string& path)
{
    CSondrelDoc doc;
    const Loaded loaded = load(doc, path);
    if (loaded.result == CSondrelDoc::OpenResult::OpenFailed) {
        std::fprintf(stderr, "sondrel-cli: cannot open %s\n", path.c_str());
        return kExitUsage;
    }
    std::fputs(DocumentJson::render(doc, loaded.resultText, loaded.message).c_str(), stdout);
    return loaded.result == CSondrelDoc::OpenResult::ReadError ? kExitReadError : kExitOk;
}

int convert(const std::string& in, const std::string& out)
{
    CSondrelDoc doc;
    const Loaded loaded = load(doc, in);
    switch (loaded.result) {
    case CSondrelDoc::OpenResult::OpenFailed:
        std::fprintf(stderr, "sondrel-cli: cannot open %s\n", in.c_str());
        return kExitUsage;
    case CSondrelDoc::OpenResult::NotRead:
        std::fprintf(stderr, "sondrel-cli: %s is not a measurement file; nothing written\n", in.c_str());
        return kExitReadError;
    case CSondrelDoc::OpenResult::ReadError:
        std::fprintf(stderr, "sondrel-cli: %s: %s; nothing written\n", in.c_str(), loaded.message.c_str());
        return kExitReadError;
    case CSondrelDoc::OpenResult::Read: break;
    }
    std::string error;
    if (!doc.saveAll(out, &error)) {
        std::fprintf(stderr, "sondrel-cli: cannot write %s: %s\n", out.c_str(), error.c_str());
        return kExitUsage;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h")
        return usage(stdout);
    if (command == "dump" && argc == 3)
        return dump(argv[2]);
    if (command == "convert" && argc == 4)
        return convert(argv[2], argv[3]);
    return usage(stderr);
}
