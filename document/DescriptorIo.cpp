/*
 * Writes a whole buffer and copies the rest of one file into another, reporting errno values on
 * both platforms. On Windows, writes go through the descriptor's underlying handle and Windows
 * errors are mapped to errno. Elsewhere, POSIX read and write are retried when a signal interrupts
 * them.
 */
#include "DescriptorIo.h"

#include <cerrno>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Each copy moves 64 KiB at a time.
constexpr std::size_t kBufferSize = 1 << 16;

#ifdef _WIN32
int writeFully(HANDLE file, const unsigned char* p, std::size_t size)
{
    while (size > 0) {
        // WriteFile takes a DWORD count, so chunks are capped at 1 GiB.
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : DWORD(size);
        DWORD written = 0;
        if (!::WriteFile(file, p, chunk, &written, nullptr))
            return DescriptorIo::errnoOf(::GetLastError());
        // A success that wrote nothing becomes EIO rather than looping forever.
        if (written == 0)
            return EIO;
        p += written;
        size -= written;
    }
    return 0;
}

// Some bytes of `in`: their count, 0 at the end, -1 with errno set.
int readSome(int in, unsigned char* buffer, std::size_t size)
{
    // The count fits unsigned because the caller passes the 64 KiB buffer size.
    return _read(in, buffer, unsigned(size));
}
#else
int writeFully(int fd, const unsigned char* p, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        // An interruption before any byte was written is retried.
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write becomes EIO so the loop cannot spin.
        if (n <= 0)
            return n == 0 ? EIO : errno;
        p += n;
        size -= std::size_t(n);
    }
    return 0;
}

int readSome(int in, unsigned char* buffer, std::size_t size)
{
    ssize_t n;
    // Reads are retried only on EINTR. Other failures return -1 with errno left for copyRest.
    while ((n = ::read(in, buffer, size)) < 0 && errno == EINTR) {
    }
    return int(n);
}
#endif

} // namespace

#ifdef _WIN32
int DescriptorIo::errnoOf(unsigned long windowsError)
{
    switch (windowsError) {
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    // Any error not listed becomes EIO.
    default: return EIO;
    }
}
#endif

int DescriptorIo::writeAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
#ifdef _WIN32
    // A descriptor with no handle yields INVALID_HANDLE_VALUE and is reported as EBADF.
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (file == INVALID_HANDLE_VALUE)
        return EBADF;
    return writeFully(file, bytes, size);
#else
    return writeFully(fd, bytes, size);
#endif
}

int DescriptorIo::copyRest(int in, int out, bool& touched)
{
    std::vector<unsigned char> buffer(kBufferSize);
    for (;;) {
        const int n = readSome(in, buffer.data(), buffer.size());
        // errno still holds the failed read's error here.
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        // The flag is set before writing because even a failed write may have put bytes into
        // `out`.
        touched = true;
        const int error = writeAll(out, buffer.data(), std::size_t(n));
        if (error != 0)
            return error;
    }
}
