#pragma once
// The USB link's reply: after the six request bytes the instrument sends one
// 32-byte block whose first two bytes (big-endian) count the bytes that
// follow, then those bytes in reads of at most 32. No I/O of its own: the
// link and the sink are the caller's.
#include <cstdint>
#include <functional>

class UsbLink {
public:
    virtual ~UsbLink() = default;
    // Both return false on failure. read() may deliver fewer bytes than asked
    // and reports how many in `length`.
    virtual bool write(const uint8_t* data, uint32_t length) = 0;
    virtual bool read(uint8_t* data, uint32_t& length) = 0;
};

class UsbReply {
public:
    static constexpr uint32_t kBlockSize = 32;
    static constexpr const char kRequest[] = "PQN1.0";  // sent without its NUL
    static constexpr const char kAcknowledge[] = "OK";

    enum class Outcome { RequestFailed, ReadFailed, Received };

    using Sink = std::function<void(const uint8_t* data, uint32_t length)>;
    // Called with the announced length once known, then with each chunk's running total.
    using Progress = std::function<void(uint32_t done, uint32_t total)>;

    // Sends the request and receives the reply into `sink`.
    static Outcome receive(UsbLink& link, const Sink& sink, const Progress& progress = {});
    static bool acknowledge(UsbLink& link);
};
