#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/files/NativeFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The folder is looked up on every use, from the window and from report
// and sheet workers alike; the remembered test base and fallback folder are
// shared between them.
std::mutex& folderLock()
{
    static std::mutex lock;
    return lock;
}

std::string& testBase()
{
    static std::string base;
    return base;
}

#ifndef _WIN32
// A folder of our own made for this run when the usual one cannot be used
// (another user owns that name): remembered per base so that every file of
// the run lands in the same place.
struct Fallback {
    std::string base;
    std::string dir;
};

Fallback& fallback()
{
    static Fallback f;
    return f;
}

// The file is ours, plain, and has no other name through which someone
// could have placed it here.
bool trustedEntry(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::getuid() && st.st_nlink == 1;
}

// While others could write into the folder they could plant anything in
// it: a link, a FIFO, a file of theirs under one of our names, a second
// name of a file of ours. All of that goes; our own plain files stay.
void removeUntrusted(int dirFd)
{
    const int scanFd = ::dup(dirFd);
    if (scanFd < 0)
        return;
    DIR* dir = ::fdopendir(scanFd);
    if (!dir) {
        ::close(scanFd);
        return;
    }
    std::vector<std::string> doomed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !trustedEntry(st))
            doomed.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : doomed)
        if (::unlinkat(dirFd, name.c_str(), 0) != 0)
            ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);  // an empty planted folder; others stay, harmless
}

// The folder must be ours, a real directory, and closed to others. A folder
// that others could write into is closed again and its contents sifted.
bool ensurePrivateFolder(const std::string& dir)
{
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    if (ok && (st.st_mode & 077) != 0) {
        ok = ::fchmod(fd, 0700) == 0;
        if (ok && (st.st_mode & 022) != 0)
            removeUntrusted(fd);
    }
    ::close(fd);
    return ok;
}

std::string fallbackFolder(const std::string& base)
{
    Fallback& f = fallback();
    if (f.base == base && !f.dir.empty() && ensurePrivateFolder(f.dir))
        return f.dir;
    std::string pattern = base + "/sondrel-" + std::to_string(::getuid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    f = {base, pattern};
    return pattern;
}

// Opens `path` for `flags` without following a link at its last component
// and without waiting on a FIFO or device found there; only a plain file of
// ours with a single name is kept.
int openPlainFile(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !trustedEntry(st)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* streamOf(int fd, const char* mode)
{
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    if (!f)
        ::close(fd);
    return f;
}
#endif

} // namespace

TempFolder::BaseOverride::BaseOverride(const std::string& base) : m_previous(exchangeBase(base)) {}

TempFolder::BaseOverride::~BaseOverride()
{
    exchangeBase(m_previous);
}

std::string TempFolder::exchangeBase(const std::string& base)
{
    const std::lock_guard<std::mutex> hold(folderLock());
    std::string previous = testBase();
    testBase() = base;
    return previous;
}

std::string TempFolder::path()
{
    const std::lock_guard<std::mutex> hold(folderLock());
#ifdef _WIN32
    // GetTempPath: already per user.
    std::string dir = testBase();
    if (dir.empty()) {
        wchar_t wide[MAX_PATH + 1];
        const DWORD length = ::GetTempPathW(MAX_PATH + 1, wide);
        if (length == 0 || length > MAX_PATH)
            return {};
        dir = NativeFile::toUtf8(std::filesystem::path(std::wstring(wide, length)));
    }
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    return dir;
#else
    std::string base = testBase().empty() ? QDir::tempPath().toStdString() : testBase();
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string dir = base + "/sondrel-" + std::to_string(::getuid());
    if (ensurePrivateFolder(dir))
        return dir + "/";
    const std::string other = fallbackFolder(base);
    return other.empty() ? other : other + "/";
#endif
}

std::string TempFolder::receivedDataPath()
{
    const std::string dir = path();
    return dir.empty() ? dir : dir + kReceivedDataName;
}

std::FILE* TempFolder::createPrivateFile(const char* name)
{
    const std::string dir = path();
    if (dir.empty())
        return nullptr;
    const std::string file = dir + name;
#ifdef _WIN32
    return NativeFile::open(file, "wb");
#else
    const int fd = openPlainFile(file, O_WRONLY | O_CREAT);
    if (fd >= 0 && (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return nullptr;
    }
    return streamOf(fd, "wb");
#endif
}

std::FILE* TempFolder::openPrivateFileForReading(const std::string& path)
{
#ifdef _WIN32
    return NativeFile::open(path, "rb");
#else
    return streamOf(openPlainFile(path, O_RDONLY), "rb");
#endif
}
