/*
 * Serves reads from caller-owned memory without copying it, so the bytes must outlive the source.
 */
#pragma once
#include <cstring>

#include "ByteSource.h"

class MemoryByteSource : public ByteSource {
public:
    MemoryByteSource(const void* data, std::size_t size)
        : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}

    std::size_t read(void* buffer, std::size_t size) override
    {
        /* Reads past the end return fewer bytes, down to 0. */
        const std::size_t n = size < m_size - m_pos ? size : m_size - m_pos;
        if (n > 0)
            std::memcpy(buffer, m_data + m_pos, n);
        m_pos += n;
        return n;
    }
    uint64_t remaining() const override { return m_size - m_pos; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
