/*
 * Reads a file's identity from the system: on Windows by opening a handle and asking for its
 * volume serial number and file index, elsewhere by stat or fstat for the device and inode. Any
 * failure returns a default identity whose known is false, so sameFileAs never matches it.
 */
#include "FileIdentity.h"

#include "NativeFile.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

#ifdef _WIN32
FileIdentity ofHandle(HANDLE handle)
{
    FileIdentity id;
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info))
        return id;
    id.volume = info.dwVolumeSerialNumber;
    // The index comes in two 32-bit halves; the high half moves into the upper word, so high 1 and
    // low 2 give 0x100000002.
    id.index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.known = true;
    return id;
}
#else
FileIdentity ofStat(const struct stat& st)
{
    FileIdentity id;
    id.volume = uint64_t(st.st_dev);
    id.index = uint64_t(st.st_ino);
    id.known = true;
    return id;
}
#endif

} // namespace

FileIdentity FileIdentity::ofPath(const std::string& utf8Path)
{
#ifdef _WIN32
    // Backup semantics let a folder be opened too; no access is asked for.
    const HANDLE handle = CreateFileW(NativeFile::toPath(utf8Path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    const FileIdentity id = ofHandle(handle);
    CloseHandle(handle);
    return id;
#else
    struct stat st;
    return stat(utf8Path.c_str(), &st) == 0 ? ofStat(st) : FileIdentity{};
#endif
}

FileIdentity FileIdentity::ofDescriptor(int fd)
{
#ifdef _WIN32
    return ofHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
#else
    struct stat st;
    return fstat(fd, &st) == 0 ? ofStat(st) : FileIdentity{};
#endif
}
