#include "StagingFile.h"

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <regex>
#include <system_error>

#include "DescriptorIo.h"
#include "platform/files/NativeFile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#ifdef __linux__
#include <sys/mman.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::atomic<bool> g_unnamedAllowed{true};
std::atomic<unsigned> g_counter{0};
constexpr const char* kPrefix = ".sondrel.";
constexpr std::size_t kHostLength = 40;
constexpr std::size_t kMachineLength = 8;
// The host tag at its longest: the host name, a dash, the machine id.
constexpr std::size_t kTagLength = kHostLength + 1 + kMachineLength;
// <prefix><host>.<process>.<n>.tmp, exactly as stagingName() writes it;
// <host> is the host name and, where the system has one, a short machine id.
const std::regex& namePattern()
{
    static const std::regex pattern = [] {
        std::string prefix;
        for (const char* c = kPrefix; *c; ++c)
            prefix += *c == '.' ? std::string("\\.") : std::string(1, *c);
        return std::regex("^" + prefix + "([a-z0-9-]{1," + std::to_string(kTagLength) +
                          R"(})\.([1-9][0-9]{0,9})\.(0|[1-9][0-9]{0,9})\.tmp$)");
    }();
    return pattern;
}

#ifdef _WIN32
int processId() { return _getpid(); }
#else
int processId() { return int(getpid()); }
#endif

std::string joinName(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string rawHostName()
{
#ifdef _WIN32
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
#else
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
#endif
}

// The start of the system's machine id: two computers given one host name
// (cloned installations) still differ in it.
std::string machineTag()
{
#ifdef _WIN32
    return {};
#else
    std::string id;
    if (std::FILE* f = std::fopen("/etc/machine-id", "r")) {
        char text[kMachineLength + 1] = {};
        if (std::fread(text, 1, kMachineLength, f) == kMachineLength)
            id.assign(text, kMachineLength);
        std::fclose(f);
    }
    for (const char c : id)
        if (!((c >= 'a' && c <= 'f') || (c >= '0' && c <= '9')))
            return {};
    return id;
#endif
}

std::string stagingName()
{
    return std::string(kPrefix) + StagingFile::hostTag() + "." + std::to_string(processId()) + "." +
           std::to_string(g_counter++) + ".tmp";
}

#ifdef _WIN32
bool seekTo(HANDLE file, long long offset)
{
    LARGE_INTEGER at;
    at.QuadPart = offset;
    return ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
}
#else
std::string descriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

bool descriptorPathsWork()
{
    return access("/proc/self/fd", X_OK) == 0;
}

void syncFolder(const std::string& folder)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
#endif

} // namespace

StagingFile::UnnamedOverride::UnnamedOverride(bool allowed) : m_previous(g_unnamedAllowed.exchange(allowed))
{
}

StagingFile::UnnamedOverride::~UnnamedOverride()
{
    g_unnamedAllowed = m_previous;
}

std::string StagingFile::hostTag()
{
    // Asked once: every staging name and every leftover a sweep meets uses it.
    static const std::string tag = [] {
        std::string host;
        for (const char c : rawHostName()) {
            if (host.size() == kHostLength)
                break;
            if (c >= 'A' && c <= 'Z')
                host += char(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                host += c;
            else
                host += '-';
        }
        if (host.empty())
            host = "localhost";
        const std::string machine = machineTag();
        return machine.empty() ? host : host + "-" + machine;
    }();
    return tag;
}

bool StagingFile::isStagingName(const std::string& name)
{
    return nameParts(name).has_value();
}

std::optional<StagingFile::NameParts> StagingFile::nameParts(const std::string& name)
{
    std::smatch parts;
    if (name.rfind(kPrefix, 0) != 0 || !std::regex_match(name, parts, namePattern()))
        return std::nullopt;
    return NameParts{parts[1].str(), std::stoll(parts[2].str())};
}

StagingFile::~StagingFile()
{
    if (m_fd >= 0)
        NativeFile::closeDescriptor(m_fd);
    if (!m_namedPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(NativeFile::toPath(m_namedPath), ec);
    }
}

bool StagingFile::fail(int error)
{
    m_error = error != 0 ? error : EIO;
    return false;
}

bool StagingFile::createNamed(const std::string& folder)
{
    const std::string path = joinName(folder, stagingName());
#ifdef _WIN32
    // Read back as well when it is copied into a file written in place.
    m_fd = _wopen(NativeFile::toPath(path).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
#else
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
    if (m_fd < 0)
        return fail(errno);
    m_namedPath = path;
    return true;
}

bool StagingFile::createIn(const std::string& folder, bool needsPath)
{
#ifdef O_TMPFILE
    if (g_unnamedAllowed && (!needsPath || descriptorPathsWork())) {
        m_fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_unnamedInFolder = true;
            return true;
        }
        // Filesystems without unnamed files answer these; anything else is a real failure.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(errno);
    }
#else
    (void)needsPath;
#endif
    return createNamed(folder);
}

bool StagingFile::createDetached(bool needsPath)
{
#if defined(__linux__)
    if (!needsPath || descriptorPathsWork()) {
        m_fd = memfd_create("sondrel-staging", MFD_CLOEXEC);
        if (m_fd >= 0)
            return true;
    }
#else
    (void)needsPath;
#endif
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec)
        return fail(ec.value());
    return createNamed(NativeFile::toUtf8(temp));
}

std::string StagingFile::pathForLibraries() const
{
#ifdef _WIN32
    return m_namedPath;
#else
    return m_namedPath.empty() ? descriptorPath(m_fd) : m_namedPath;
#endif
}

bool StagingFile::writeAll(const void* data, std::size_t size)
{
    const int error = DescriptorIo::writeAll(m_fd, data, size);
    return error == 0 || fail(error);
}

bool StagingFile::sync()
{
#ifdef _WIN32
    return _commit(m_fd) == 0 || fail(errno);
#else
    return fsync(m_fd) == 0 || fail(errno);
#endif
}

void StagingFile::takeAttributes(uint32_t permissions, uint32_t owner, uint32_t group)
{
#ifdef _WIN32
    (void)permissions;
    (void)owner;
    (void)group;
#else
    // Group where the user may set it, owner only where the system lets us.
    if (fchown(m_fd, uid_t(owner), gid_t(group)) != 0 && fchown(m_fd, uid_t(-1), gid_t(group)) != 0) {
        // Keeping the file's group is best effort.
    }
    (void)fchmod(m_fd, mode_t(permissions & 07777));
#endif
}

bool StagingFile::commit(const std::string& folder, const std::string& name)
{
    const std::string target = joinName(folder, name);
#ifndef _WIN32
    if (m_unnamedInFolder) {
        // An unnamed file cannot replace a name directly: it gets a short
        // name of ours first, which the rename then moves over the target.
        const std::string linked = joinName(folder, stagingName());
        if (linkat(AT_FDCWD, descriptorPath(m_fd).c_str(), AT_FDCWD, linked.c_str(), AT_SYMLINK_FOLLOW) != 0
            && linkat(m_fd, "", AT_FDCWD, linked.c_str(), AT_EMPTY_PATH) != 0)
            return fail(errno);
        m_namedPath = linked;
    }
    if (rename(m_namedPath.c_str(), target.c_str()) != 0)
        return fail(errno);
    m_namedPath.clear();
    syncFolder(folder);
    return true;
#else
    // An open file cannot be moved on Windows; its content is on disk (sync).
    NativeFile::closeDescriptor(m_fd);
    m_fd = -1;
    const std::wstring from = NativeFile::toPath(m_namedPath).wstring();
    const std::wstring to = NativeFile::toPath(target).wstring();
    // Replacing keeps the old file's attributes and security, as its
    // permissions are kept elsewhere. Where the filesystem cannot replace
    // (or for a new name) the file is moved, the move flushed before it returns.
    bool moved = false;
    DWORD replaceError = 0;
    if (::GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES) {
        moved = ::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        replaceError = moved ? 0 : ::GetLastError();
    }
    // This failure has removed the old file: ours is the only copy left.
    const bool oldRemoved = replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
    if (!moved)
        moved = ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved) {
        // A file open in another program makes the move fail as "access
        // denied"; the replace's sharing violation names the cause.
        const int error = DescriptorIo::errnoOf(replaceError == ERROR_SHARING_VIOLATION ? replaceError : ::GetLastError());
        if (oldRemoved)
            m_namedPath.clear();  // kept for the user: nothing else holds the content
        return fail(error);
    }
    m_namedPath.clear();
    return true;
#endif
}

bool StagingFile::copyInto(int out, bool& touched)
{
    touched = false;
#ifdef _WIN32
    const long long size = _lseeki64(m_fd, 0, SEEK_END);
    if (size < 0 || _lseeki64(m_fd, 0, SEEK_SET) != 0)
        return fail(errno);
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(out));
    if (file == INVALID_HANDLE_VALUE)
        return fail(EBADF);
    // Claims the room first, so that a full disk fails before the old
    // content is touched.
    LARGE_INTEGER old;
    if (!::GetFileSizeEx(file, &old))
        return fail(DescriptorIo::errnoOf(::GetLastError()));
    if (size > old.QuadPart && (!seekTo(file, size) || !::SetEndOfFile(file)))
        return fail(DescriptorIo::errnoOf(::GetLastError()));
    if (!seekTo(file, 0))
        return fail(DescriptorIo::errnoOf(::GetLastError()));
    if (const int error = DescriptorIo::copyRest(m_fd, out, touched); error != 0)
        return fail(error);
    touched = true;
    if (!seekTo(file, size) || !::SetEndOfFile(file) || !::FlushFileBuffers(file))
        return fail(DescriptorIo::errnoOf(::GetLastError()));
    return true;
#else
    const off_t size = lseek(m_fd, 0, SEEK_END);
    if (size < 0 || lseek(m_fd, 0, SEEK_SET) != 0 || lseek(out, 0, SEEK_SET) != 0)
        return fail(errno);
#if defined(__linux__)
    // Claims the room first, so that a full disk fails before the old
    // content is touched (where the filesystem can claim room).
    struct stat st;
    if (fstat(out, &st) == 0 && size > st.st_size && fallocate(out, 0, 0, size) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS)
        return fail(errno);
#endif
    if (const int error = DescriptorIo::copyRest(m_fd, out, touched); error != 0)
        return fail(error);
    touched = true;
    if (ftruncate(out, size) != 0 || fsync(out) != 0)
        return fail(errno);
    return true;
#endif
}

int StagingFile::probeRoom()
{
#ifdef _WIN32
    const long long size = _lseeki64(m_fd, 0, SEEK_END);
    if (size < 0)
        return 0;
    static const char block[1 << 16] = {};
    const int n = _write(m_fd, block, sizeof block);
    const int error = n < 0 ? errno : (_commit(m_fd) != 0 ? errno : 0);
    _chsize_s(m_fd, size);
    return error;
#else
    struct stat st;
    if (fstat(m_fd, &st) != 0)
        return 0;
    static const unsigned char block[1 << 16] = {};
    int error = 0;
    // A size limit or a full disk stops this write as it stopped the library.
    const ssize_t n = pwrite(m_fd, block, sizeof block, st.st_size);
    if (n < 0)
        error = errno;
    else if (fsync(m_fd) != 0)
        error = errno;
    (void)ftruncate(m_fd, st.st_size);
    return error == EINVAL ? 0 : error;
#endif
}
