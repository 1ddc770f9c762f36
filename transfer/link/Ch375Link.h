#pragma once
// The USB reply's link over the CH375 functions: writes through one handle,
// reads through the other, and fails at once once the transfer is abandoned.
#include <atomic>

#include "platform/ch375/CH375.h"
#include "transfer/UsbReply.h"

class Ch375Link : public UsbLink {
public:
    Ch375Link(CH375Handle read, CH375Handle write, const std::atomic<bool>& abandoned)
        : m_read(read), m_write(write), m_abandoned(abandoned) {}

    bool write(const uint8_t* data, uint32_t length) override;
    bool read(uint8_t* data, uint32_t& length) override;

private:
    CH375Handle m_read;
    CH375Handle m_write;
    const std::atomic<bool>& m_abandoned;
};
