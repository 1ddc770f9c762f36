// Feeds arbitrary byte streams, some bytes from another port, to the serial
// reply framing and checks the file it would write: when a reply completes
// the file holds exactly that reply, from its 'P', 'Q', and is as long as
// announced (at least nine bytes); nothing from another port counts.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "transfer/SerialReceiver.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses which stream positions come from port 2.
    const uint8_t portPattern = data[0];
    SerialReceiver rx;
    rx.start(1);
    std::vector<uint8_t> file;
    std::size_t writeAt = 0;
    std::vector<uint8_t> accepted;  // the bytes from port 1 since the last completion
    for (std::size_t i = 1; i < size; ++i) {
        const int port = (portPattern >> (i % 8)) & 1 ? 2 : 1;
        const SerialReceiver::Step step = rx.onByte(data[i], port);
        if (port == 2) {
            check(step.ignored && !step.store && !step.rewind && !step.complete);
            continue;
        }
        check(!step.ignored);
        check(rx.rxCount() >= 0);
        if (step.rewind) {
            check(writeAt == 1 && file[0] == 'P');
            writeAt = 0;
        }
        if (step.store) {
            if (writeAt == file.size())
                file.push_back(data[i]);
            else
                file[writeAt] = data[i];
            ++writeAt;
        }
        if (step.lengthKnown)
            check(writeAt == 8 && rx.replyTimeoutMs() == rx.announcedLength() * 2);
        if (step.complete) {
            check(writeAt == file.size());
            check(file.size() >= 9 && file[0] == 'P' && file[1] == 'Q');
            const std::size_t announced = std::size_t(file[6] << 8 | file[7]);
            check(file.size() == (announced < 9 ? 9 : announced));
            check(rx.rxLength() == -1 && rx.rxCount() == 0 && !rx.active());
            // Once complete nothing more is taken until the next start.
            check(rx.onByte('P', 1).ignored);
            rx.start(1);
            file.clear();
            writeAt = 0;
        }
    }
    return 0;
}
