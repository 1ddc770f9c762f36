#pragma once
// The serial link's reply framing, byte by byte: a reply starts with 'P',
// 'Q' (a 'P' where the 'Q' was awaited starts the search again from itself); bytes 7 and 8 give its total length big-endian; it is complete with
// its last byte (at least the ninth). No I/O here: each byte yields what the
// caller has to do with its file and its reply timer.
#include <cstdint>

class SerialReceiver {
public:
    static constexpr int32_t kLengthPlaceholder = 20;
    static constexpr int32_t kMinimumReply = 9;
    static constexpr int kFirstTimeoutMs = 5000;
    static constexpr int kMsPerAnnouncedByte = 2;

    struct Step {
        bool ignored = false;      // not from our port, or no transfer running
        bool rewind = false;       // the stored 'P' was no reply start: write from the file's start again
        bool store = false;        // append the byte to the file
        bool lengthKnown = false;  // restart the reply timer with replyTimeoutMs()
        bool complete = false;     // the reply's last byte: acknowledge and end
    };

    // Begins a transfer on `port`: count 0, length placeholder.
    void start(int32_t port);
    // Stops accepting bytes (the transfer ended or was abandoned).
    void stop() { m_active = false; }
    Step onByte(uint8_t byte, int32_t port);

    bool active() const { return m_active; }
    int32_t rxCount() const { return m_rxCount; }
    int32_t rxLength() const { return m_rxLength; }
    // The announced length once bytes 7 and 8 arrived, else -1.
    int32_t announcedLength() const { return m_lengthKnown ? m_announced : -1; }
    int replyTimeoutMs() const { return m_announced * kMsPerAnnouncedByte; }

private:
    int32_t m_port = 0;
    int32_t m_rxCount = 0;
    int32_t m_rxLength = kLengthPlaceholder;
    int32_t m_announced = 0;
    bool m_lengthKnown = false;
    bool m_active = false;
};
