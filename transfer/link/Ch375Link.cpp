/*
 * Forwards UsbLink calls to CH375WriteData and CH375ReadData, unless the abandon flag is set.
 */
#include "Ch375Link.h"

bool Ch375Link::write(const uint8_t* data, uint32_t length)
{
    if (m_abandoned.load())
        return false;
    unsigned long n = length;
    return CH375WriteData(m_write, data, &n);
}

bool Ch375Link::read(uint8_t* data, uint32_t& length)
{
    if (m_abandoned.load())
        return false;
    unsigned long n = length;
    const bool ok = CH375ReadData(m_read, data, &n);
    // A failed read reports length 0, so the caller never uses the count it asked for.
    length = ok ? uint32_t(n) : 0;
    return ok;
}
