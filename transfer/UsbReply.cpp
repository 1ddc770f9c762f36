#include "UsbReply.h"

#include <algorithm>

UsbReply::Outcome UsbReply::receive(UsbLink& link, const Sink& sink, const Progress& progress)
{
    if (!link.write(reinterpret_cast<const uint8_t*>(kRequest), sizeof kRequest - 1))
        return Outcome::RequestFailed;
    uint8_t block[kBlockSize];
    uint32_t got = kBlockSize;
    if (!link.read(block, got) || got < 2)
        return Outcome::ReadFailed;
    const uint32_t total = uint32_t(block[0]) << 8 | block[1];
    uint32_t remaining = total;
    if (progress)
        progress(0, total);
    while (remaining > 0) {
        // Only what the link delivered is stored; a short read is followed
        // by a read of the rest instead of storing stale buffer bytes.
        got = std::min(remaining, kBlockSize);
        if (!link.read(block, got) || got == 0)
            return Outcome::ReadFailed;
        got = std::min(got, remaining);
        sink(block, got);
        remaining -= got;
        if (progress)
            progress(total - remaining, total);
    }
    return Outcome::Received;
}

bool UsbReply::acknowledge(UsbLink& link)
{
    return link.write(reinterpret_cast<const uint8_t*>(kAcknowledge), sizeof kAcknowledge - 1);
}
