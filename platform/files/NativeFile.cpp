/*
 * Converts between UTF-8 strings and filesystem paths through u8string, and opens files by such
 * paths: on Windows through the wide C runtime calls, elsewhere passing the bytes unchanged.
 */
#include "NativeFile.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

std::filesystem::path NativeFile::toPath(const std::string& utf8Path)
{
    return std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end()));
}

std::string NativeFile::toUtf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::FILE* NativeFile::open(const std::string& utf8Path, const char* mode)
{
#ifdef _WIN32
    // The mode is plain ASCII, so widening each char is enough.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(toPath(utf8Path).c_str(), wideMode.c_str());
#else
    return std::fopen(utf8Path.c_str(), mode);
#endif
}

void NativeFile::closeDescriptor(int fd)
{
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}
