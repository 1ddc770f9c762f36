/*
 * Keeps a flushed copy of a file's old content in a user-data subfolder before the file is
 * rewritten in place. Each copy is named so that later opens can find leftovers by the file's
 * identity. keep builds a unique name and creates it exclusively, then copies and flushes. discard
 * removes the copy once the new content is complete. leftFor and noticeFor scan the folder for
 * names that start with the identity prefix. An object remembers only its last successful copy, in
 * m_path.
 */
#include "SaveBackup.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "DescriptorIo.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/NativeFile.h"
#include "platform/files/UserDataFolder.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Separates copies that one process makes within the same second. Being atomic, two concurrent
// saves never draw the same value.
std::atomic<unsigned> g_counter{0};

// "<volume>-<index>-": every copy of one file starts with it.
std::string identityPrefix(const FileIdentity& id)
{
    return std::to_string(id.volume) + "-" + std::to_string(id.index) + "-";
}

std::string extensionOf(const std::string& name)
{
    const std::string ext = NativeFile::toPath(name).extension().string();
    // An extension longer than 16 bytes is dropped, and the copy then has none, which keeps the
    // name's length bounded.
    return ext.size() <= 16 ? ext : std::string();
}

#ifdef _WIN32
int processId() { return _getpid(); }
int openNew(const std::string& path) { return _wopen(NativeFile::toPath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE); }
bool rewind(int fd) { return _lseeki64(fd, 0, SEEK_SET) == 0; }
bool flushFile(int fd) { return _commit(fd) == 0; }
#else
int processId() { return int(getpid()); }
// O_EXCL makes the open fail when the name already exists instead of reusing that file. O_NOFOLLOW
// refuses a symbolic link at the name, and mode 0600 keeps the copy to its owner.
int openNew(const std::string& path) { return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); }
bool rewind(int fd) { return lseek(fd, 0, SEEK_SET) == 0; }
bool flushFile(int fd) { return fsync(fd) == 0; }
#endif

// Copies all of `in` into `out`, flushed to disk; the system error or 0.
int copyAll(int in, int out)
{
    // The descriptor may sit anywhere in the file, so the copy must start from offset 0 to hold
    // the whole old content.
    if (!rewind(in))
        return errno;
    bool touched = false;
    // The touched flag that copyRest reports is not needed here.
    if (const int error = DescriptorIo::copyRest(in, out, touched); error != 0)
        return error;
    return flushFile(out) ? 0 : errno;
}

} // namespace

bool SaveBackup::keep(int fd, const std::string& targetName, int& error)
{
    const std::string folder = UserDataFolder::subfolder(kFolderName);
    const FileIdentity id = FileIdentity::ofDescriptor(fd);
    if (folder.empty() || !id.known) {
        // A missing data folder reports ENOENT; otherwise the errno left by the identity lookup is
        // reported.
        error = folder.empty() ? ENOENT : errno;
        return false;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
    // For example, volume 5, index 12, seconds S, process 300, counter 0 and target "a.dat" give
    // "5-12-S-300-0.dat".
    const std::string name = identityPrefix(id) + std::to_string(seconds) + "-" + std::to_string(processId()) + "-" +
                             std::to_string(g_counter++) + extensionOf(targetName);
    const std::string path = NativeFile::toUtf8(NativeFile::toPath(folder) / NativeFile::toPath(name));
    const int out = openNew(path);
    if (out < 0) {
        error = errno;
        return false;
    }
    error = copyAll(fd, out);
    NativeFile::closeDescriptor(out);
    // A partial copy is deleted so that leftFor never reports it as a backup. m_path keeps its
    // earlier value.
    if (error != 0) {
        std::error_code ec;
        std::filesystem::remove(NativeFile::toPath(path), ec);
        return false;
    }
    m_path = path;
    return true;
}

void SaveBackup::discard()
{
    // Clearing m_path after removal makes a second discard a no-op.
    if (m_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(NativeFile::toPath(m_path), ec);
    m_path.clear();
}

std::vector<std::string> SaveBackup::leftFor(const std::string& utf8Path)
{
    std::vector<std::string> copies;
    const FileIdentity id = FileIdentity::ofPath(utf8Path);
    if (!id.known)
        return copies;
    const std::string folder = UserDataFolder::subfolder(kFolderName);
    if (folder.empty())
        return copies;
    const std::string prefix = identityPrefix(id);
    std::error_code ec;
    // The error_code form turns a missing or unreadable folder into an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(NativeFile::toPath(folder), ec)) {
        const std::string name = NativeFile::toUtf8(entry.path().filename());
        // The prefix ends in "-", so index 1 ("5-1-") does not match a copy of index 12 ("5-12-").
        if (name.rfind(prefix, 0) == 0)
            copies.push_back(NativeFile::toUtf8(entry.path()));
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::string SaveBackup::noticeFor(const std::string& utf8Path)
{
    const std::vector<std::string> copies = leftFor(utf8Path);
    if (copies.empty())
        return {};
    // Each copy's full path goes on its own line after the notice.
    std::string text = "上次保存该文件时被中断，文件可能不完整。保存前的内容已备份在：";
    for (const std::string& copy : copies)
        text += "\n" + copy;
    return text;
}
