/*
 * Reads a regular file through a 256 KiB buffer of its own, with stdio buffering turned off. Small
 * reads are served by memcpy from that buffer, and large ones go straight from the file into the
 * caller's memory. read returns nothing until open has succeeded. remaining counts down from the
 * size taken at open.
 */
#include "FileByteSource.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/files/NativeFile.h"

FileByteSource::~FileByteSource()
{
    if (m_file)
        std::fclose(m_file);
}

bool FileByteSource::open(const std::string& utf8Path)
{
    std::error_code ec;
    const auto path = NativeFile::toPath(utf8Path);
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    m_size = std::filesystem::file_size(path, ec);
    if (ec)
        return false;
    m_file = NativeFile::open(utf8Path, "rb");
    if (!m_file)
        return false;
    // The object's own buffer replaces stdio's, so stdio buffering is turned off; otherwise each
    // byte would be copied twice.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    // 2^18 = 262144 bytes.
    m_capacity = std::size_t(1) << 18;
    m_buffer = std::make_unique_for_overwrite<unsigned char[]>(m_capacity);
    m_pos = 0;
    return true;
}

bool FileByteSource::refill()
{
    m_begin = 0;
    // A short or failed fread leaves m_end at what it got. A result of 0 (end of file or error)
    // makes read stop.
    m_end = std::fread(m_buffer.get(), 1, m_capacity, m_file);
    return m_end > 0;
}

std::size_t FileByteSource::read(void* buffer, std::size_t size)
{
    if (!m_file)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        if (m_begin == m_end) {
            // A block at least as large as the buffer skips it.
            if (size - done >= m_capacity) {
                // The buffer is empty here, so no byte is skipped or reordered by reading
                // directly. Whatever fread returns ends the call, even a short count.
                const std::size_t n = std::fread(out + done, 1, size - done, m_file);
                done += n;
                break;
            }
            if (!refill())
                break;
        }
        const std::size_t n = std::min(size - done, m_end - m_begin);
        std::memcpy(out + done, m_buffer.get() + m_begin, n);
        m_begin += n;
        done += n;
    }
    m_pos += done;
    return done;
}
