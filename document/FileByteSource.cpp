#include "FileByteSource.h"

#include <system_error>

#include "NativeFile.h"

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
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    m_pos = 0;
    return true;
}

std::size_t FileByteSource::read(void* buffer, std::size_t size)
{
    if (!m_file)
        return 0;
    const std::size_t n = std::fread(buffer, 1, size, m_file);
    m_pos += n;
    return n;
}
