// The serial reply framing, byte by byte, against a model of the file.
#include <gtest/gtest.h>

#include "transfer/SerialReceiver.h"

namespace {

// Holds what feed observed. file is rebuilt from the receiver's steps rather than read from the
// receiver.
struct Outcome {
    std::vector<uint8_t> file;
    int completedAtByte = 0;  // 1-based position in the stream, 0 = never
    int timerRestarts = 0;
    // The replyTimeoutMs read right after the latest lengthKnown step.
    int lastTimeoutMs = 0;
};

// Feeds the bytes one by one to a fresh receiver started on port 1. rewind sends the write
// position back to 0 and store overwrites or appends there, so stray bytes stored before a restart
// are replaced by the real reply. From index otherPortFrom on, bytes are reported from port + 1.
Outcome feed(const std::vector<uint8_t>& stream, int port = 1, int otherPortFrom = -1)
{
    SerialReceiver rx;
    rx.start(1);
    Outcome out;
    std::size_t writeAt = 0;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const int from = otherPortFrom >= 0 && int(i) >= otherPortFrom ? port + 1 : port;
        const auto step = rx.onByte(stream[i], from);
        if (step.rewind)
            writeAt = 0;
        if (step.lengthKnown) {
            ++out.timerRestarts;
            out.lastTimeoutMs = rx.replyTimeoutMs();
        }
        if (step.store) {
            if (writeAt == out.file.size())
                out.file.push_back(stream[i]);
            else
                out.file[writeAt] = stream[i];
            ++writeAt;
        }
        // Only the first completion is recorded, so a second reply after the first cannot move it.
        if (step.complete && out.completedAtByte == 0)
            out.completedAtByte = int(i + 1);
    }
    return out;
}

// Builds size bytes of 0x33 with 'P' and 'Q' at indexes 0 and 1 and the announced length
// big-endian at 6 and 7. For example, 300 gives 0x01 and 0x2C. size must be at least 8.
std::vector<uint8_t> reply(uint16_t announced, std::size_t size)
{
    std::vector<uint8_t> r(size, 0x33);
    r[0] = 'P';
    r[1] = 'Q';
    r[6] = uint8_t(announced >> 8);
    r[7] = uint8_t(announced);
    return r;
}

std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SerialReceiver, Framing)
{
    const auto r20 = reply(20, 20);
    const auto r300 = reply(300, 300);
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        int completedAt;
        std::vector<uint8_t> file;  // the file when complete
    } cases[] = {
        {"plain reply", r20, 20, r20},
        {"length above 255", r300, 300, r300},
        {"stray bytes first", concat({0x00, 0xFF, 'Q', 0x50 + 1}, r20), 24, r20},
        {"P followed by another byte", concat({'P', 'x'}, r20), 22, r20},
        {"a second P starts the reply", concat({'P'}, r20), 21, r20},
        {"P P P Q", concat({'P', 'P'}, r20), 22, r20},
        {"P P x restarts", concat({'P', 'P', 'x'}, r20), 23, r20},
        {"announced 0 ends with the ninth byte", concat(reply(0, 12), {}), 9, reply(0, 9)},
        {"announced 8 ends with the ninth byte", reply(8, 9), 9, reply(8, 9)},
        {"announced 9", reply(9, 9), 9, reply(9, 9)},
        {"bytes after the end are not stored", concat(r20, r20), 20, r20},
        {"cut reply never completes", reply(20, 19), 0, {}},
    };
    for (const Case& c : cases) {
        const Outcome out = feed(c.stream);
        EXPECT_EQ(out.completedAtByte, c.completedAt) << c.name;
        // The file is checked only where completion is expected. The cut reply, 19 of 20 bytes,
        // must never complete.
        if (c.completedAt > 0) {
            EXPECT_EQ(out.file, c.file) << c.name;
        }
    }
}

TEST(SerialReceiver, ReplyTimerFollowsTheAnnouncedLength)
{
    const Outcome out = feed(reply(300, 300));
    // The timer restarts once, when bytes 6 and 7 make the length known. For an announced 300 the
    // timeout is 600 ms.
    EXPECT_EQ(out.timerRestarts, 1);
    EXPECT_EQ(out.lastTimeoutMs, 600);
}

TEST(SerialReceiver, BytesFromAnotherPortAreIgnored)
{
    SerialReceiver rx;
    rx.start(3);
    // A byte from port 2 is ignored and leaves rxCount at 0, while the same byte from port 3, the
    // started port, counts.
    EXPECT_TRUE(rx.onByte('P', 2).ignored);
    EXPECT_EQ(rx.rxCount(), 0);
    EXPECT_FALSE(rx.onByte('P', 3).ignored);
    EXPECT_EQ(rx.rxCount(), 1);
    // A whole reply arriving on another port completes nothing.
    EXPECT_EQ(feed(reply(20, 20), 1, 0).completedAtByte, 0);
}

TEST(SerialReceiver, StateAfterCompletion)
{
    SerialReceiver rx;
    rx.start(1);
    for (uint8_t b : reply(10, 10))
        rx.onByte(b, 1);
    // After the tenth byte completes the reply, the receiver is back at rest: length -1, count 0
    // and inactive.
    EXPECT_EQ(rx.rxLength(), -1);
    EXPECT_EQ(rx.rxCount(), 0);
    EXPECT_FALSE(rx.active());
}

} // namespace
