/*
 * Lists one folder and deletes staging files whose names say they were made on this host by a
 * process that no longer runs. The operating system is asked about each process. Errors while
 * listing or removing are ignored.
 */
#include "LeftoverSweep.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "StagingFile.h"
#include "platform/files/NativeFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool processEnded(long long pid)
{
#ifdef _WIN32
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
#else
    // Signal 0 only probes: ESRCH means no such process, while EPERM means it exists. The range
    // check keeps the pid from wrapping in pid_t or naming a process group.
    return pid > 0 && pid <= 0x7fffffff && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#endif
}

} // namespace

bool LeftoverSweep::isLeftoverOfThisHost(const std::string& name)
{
    const auto parts = StagingFile::nameParts(name);
    return parts && parts->host == StagingFile::hostTag() && processEnded(parts->process);
}

void LeftoverSweep::sweep(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(NativeFile::toPath(folder), ec)) {
        if (!isLeftoverOfThisHost(NativeFile::toUtf8(entry.path().filename())))
            continue;
#ifndef _WIN32
        struct stat st;
        // lstat does not follow links, so a symlink is not S_ISREG and is skipped. The file must
        // also belong to the effective user.
        if (lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
#else
        if (!entry.is_regular_file(ec))
            continue;
#endif
        std::filesystem::remove(entry.path(), ec);
    }
}
