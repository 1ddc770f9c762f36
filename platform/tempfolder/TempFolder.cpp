#include "TempFolder.h"

#include <cerrno>

#include <QDir>
#include <QString>

#include "document/NativeFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string& testBase()
{
    static std::string base;
    return base;
}

#ifndef _WIN32
// The folder must be ours, a real directory, and closed to others.
bool ensurePrivateFolder(const std::string& dir)
{
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
        return false;
    return true;
}
#endif

} // namespace

std::string TempFolder::setBaseForTesting(const std::string& base)
{
    std::string previous = testBase();
    testBase() = base;
    return previous;
}

std::string TempFolder::path()
{
#ifdef _WIN32
    // GetTempPath: already per user.
    std::string dir = QDir::toNativeSeparators(QDir::tempPath()).toStdString();
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    return dir;
#else
    std::string base = testBase().empty() ? QDir::tempPath().toStdString() : testBase();
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string dir = base + "/sondrel-" + std::to_string(::getuid());
    return ensurePrivateFolder(dir) ? dir + "/" : std::string();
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
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() || ::fchmod(fd, 0600) != 0
        || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f)
        ::close(fd);
    return f;
#endif
}
