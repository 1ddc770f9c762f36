// virtual-instrument: plays the thickness gauge on a pseudo-terminal.
// It prints the device path, waits for the request "PQN1.0", answers with a
// reply made from a measurement file's components (or generated ones) and
// waits for the acknowledgement "OK".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VirtualInstrument.h"
#include "document/SondrelDoc.h"
#include "transfer/ReplyBuilder.h"

namespace {

int usage()
{
    // Printed both for an unknown option and for a value that cannot be used; either way the
    // status is 2.
    std::fputs("usage: virtual-instrument [options]\n"
               "  --lby FILE          answer with the components of a measurement file\n"
               "  --components N      answer with N generated components (default 3)\n"
               "  --points N          points per generated component (default 5)\n"
               "  --stray HEX         send these bytes before the reply, e.g. 00a5505a\n"
               "  --cut K             send only the first K bytes of the reply\n"
               "  --length L          announce L as the reply's length\n"
               "  --size BYTES        pad the reply with zeros after its blocks to BYTES\n"
               "  --silent            never answer\n"
               "  --pace              send at the real 19200 baud (0.52 ms a byte)\n"
               "  --timeout S         seconds to wait for the request and for OK (default 60)\n",
               stderr);
    return 2;
}

// Parses each pair of characters on its own, so "0a5" fails at once for its odd length and "00zz"
// fails at its second pair.
bool parseHex(const char* text, std::vector<uint8_t>& out)
{
    const std::size_t n = std::strlen(text);
    if (n % 2 != 0)
        return false;
    for (std::size_t i = 0; i < n; i += 2) {
        char byte[3] = {text[i], text[i + 1], 0};
        char* end = nullptr;
        out.push_back(uint8_t(std::strtoul(byte, &end, 16)));
        if (*end != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    VirtualInstrument::Options options;
    std::string lby;
    long components = 3, points = 5, length = -1, padTo = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails this test, reaches the final else and
        // prints the usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--lby" && hasValue)
            lby = argv[++i];
        else if (arg == "--components" && hasValue)
            components = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--points" && hasValue)
            points = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--stray" && hasValue) {
            if (!parseHex(argv[++i], options.stray))
                return usage();
        } else if (arg == "--cut" && hasValue)
            options.cutAfter = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--length" && hasValue)
            length = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--size" && hasValue)
            padTo = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--timeout" && hasValue)
            options.timeoutSeconds = int(std::strtol(argv[++i], nullptr, 10));
        else if (arg == "--silent")
            options.silent = true;
        else if (arg == "--pace")
            options.paced = true;
        else
            return usage();
    }
    if (!lby.empty()) {
        CSondrelDoc doc;
        // Anything short of a full read ends with status 2, the same as a usage error.
        if (doc.readFile(lby) != CSondrelDoc::OpenResult::Read) {
            std::fprintf(stderr, "virtual-instrument: cannot read %s\n", lby.c_str());
            return 2;
        }
        std::vector<ComponentRecord> records;
        // Every component of the file is put into the reply, in file order.
        for (int32_t c = 0; c < doc.componentCount(); ++c)
            records.push_back(doc.component(c));
        options.reply = ReplyBuilder::build(records);
    } else {
        options.reply = ReplyBuilder::build(ReplyBuilder::generate(int32_t(components), int32_t(points)));
    }
    // Padding only ever grows the reply and never beyond kMaxReply, so a --size at or below the
    // current size is ignored.
    if (padTo > long(options.reply.size()) && padTo <= long(ReplyBuilder::kMaxReply)) {
        // The import reads nothing after the last block; the length counts the padding.
        options.reply.resize(std::size_t(padTo), 0);
        // Bytes 6 and 7 hold the announced length, high byte first: a padTo of 300 writes 0x01 and
        // then 0x2C.
        options.reply[6] = uint8_t(padTo >> 8);
        options.reply[7] = uint8_t(padTo);
    }
    // Applied after the padding, so --length overrides the length that --size wrote.
    if (length >= 0) {
        options.reply[6] = uint8_t(length >> 8);
        options.reply[7] = uint8_t(length);
    }
    VirtualInstrument instrument;
    if (!instrument.open()) {
        std::perror("virtual-instrument: openpty");
        return 2;
    }
    // The path is printed and flushed before run blocks on the request, so whoever reads stdout
    // can open the port in time.
    std::printf("%s\n", instrument.devicePath().c_str());
    std::fflush(stdout);
    // The exit status is run's 0, 3 or 4; the setup failures above return 2.
    return instrument.run(options);
}
