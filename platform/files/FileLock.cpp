/*
 * Takes an exclusive lock on a whole open file without blocking, retrying every 20 ms until the
 * patience runs out. Each try ends one of three ways: taken, held by another (busy), or refused
 * for some other reason, which ends the wait at once as unsupported. Where open-file-description
 * locks exist they are used, so the lock belongs to the descriptor.
 */
#include "FileLock.h"

#include <cerrno>
#include <thread>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

#ifdef _WIN32
bool tryLock(int fd, int& error, bool& busy)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED whole{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
        return true;
    const DWORD code = GetLastError();
    // Only a lock held elsewhere counts as busy; any other failure is reported with the POSIX code
    // EINVAL.
    busy = code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING;
    error = busy ? 0 : EINVAL;
    return false;
}
#else
bool tryLock(int fd, int& error, bool& busy)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however far the file grows
#ifdef F_OFD_SETLK
    const int command = F_OFD_SETLK;
#else
    const int command = F_SETLK;
#endif
    // An interrupted call is retried at once; systems report a lock held elsewhere as either
    // EAGAIN or EACCES.
    while (fcntl(fd, command, &whole) != 0) {
        if (errno == EINTR)
            continue;
        busy = errno == EAGAIN || errno == EACCES;
        error = busy ? 0 : errno;
        return false;
    }
    return true;
}
#endif

} // namespace

FileLock::Result FileLock::lockForWriting(int fd, std::chrono::milliseconds patience, int& error)
{
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        bool busy = false;
        if (tryLock(fd, error, busy))
            return Result::Locked;
        if (!busy)
            return Result::Unsupported;
        // Checked only after a failed try, so zero patience still makes one attempt.
        if (std::chrono::steady_clock::now() >= until)
            return Result::Busy;
        std::this_thread::sleep_for(kPoll);
    }
}

void FileLock::unlock(int fd)
{
#ifdef _WIN32
    OVERLAPPED whole{};
    UnlockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), 0, MAXDWORD, MAXDWORD, &whole);
#else
    struct flock whole {};
    whole.l_type = F_UNLCK;
    whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    fcntl(fd, F_OFD_SETLK, &whole);
#else
    fcntl(fd, F_SETLK, &whole);
#endif
#endif
}
