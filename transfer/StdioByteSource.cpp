/*
 * Wraps an open stdio file as a ByteSource: the constructor measures what is left, read() counts
 * it down, and the destructor closes the file.
 */
#include "StdioByteSource.h"

StdioByteSource::StdioByteSource(std::FILE* file) : m_file(file)
{
    if (!m_file)
        return;
    m_buffer = std::make_unique<char[]>(kBufferSize);
    std::setvbuf(m_file, m_buffer.get(), _IOFBF, kBufferSize);
    const long start = std::ftell(m_file);
    // Measured by seeking to the end and back; if ftell or fseek fails, remaining stays 0.
    if (start >= 0 && std::fseek(m_file, 0, SEEK_END) == 0) {
        const long end = std::ftell(m_file);
        if (end >= start)
            m_remaining = uint64_t(end - start);
        std::fseek(m_file, start, SEEK_SET);
    }
}

StdioByteSource::~StdioByteSource()
{
    if (m_file)
        std::fclose(m_file);
}

std::size_t StdioByteSource::read(void* buffer, std::size_t size)
{
    if (!m_file || size == 0)
        return 0;
    const std::size_t n = std::fread(buffer, 1, size, m_file);
    // Clamped so remaining stops at 0 and never wraps around.
    m_remaining -= n <= m_remaining ? n : m_remaining;
    return n;
}
