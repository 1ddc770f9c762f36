#pragma once
#include <cstdio>
#include <string>
#include <memory>

#include "ByteSource.h"

// Reads a file through a buffer of its own: the many small fields of a file
// cost a copy each, not a locked stdio call; big blocks go straight to the caller.
class FileByteSource : public ByteSource {
public:
    ~FileByteSource() override;
    bool open(const std::string& utf8Path);
    std::size_t read(void* buffer, std::size_t size) override;
    uint64_t remaining() const override { return m_size - m_pos; }

private:
    bool refill();

    std::FILE* m_file = nullptr;
    std::unique_ptr<unsigned char[]> m_buffer;  // not zero-filled: always written before read
    std::size_t m_capacity = 0;
    std::size_t m_begin = 0;  // unread bytes are m_buffer[m_begin, m_end)
    std::size_t m_end = 0;
    uint64_t m_size = 0;
    uint64_t m_pos = 0;
};
