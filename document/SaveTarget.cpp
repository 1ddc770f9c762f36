/*
 * Decides how a save reaches a path: replace the file, write into it in place, or refuse. On
 * Windows only the named path is checked, and the outcome is Replace or Refuse. On POSIX, symbolic
 * links are followed first, refusing links that another user left in a shared sticky folder. Then
 * the folder and any existing file are examined, and the existing file's permission bits, owner
 * and group are recorded for its replacement. Whether the folder accepts a new file chooses
 * Replace, InPlace or Refuse. Each refusal made here carries a reason text from SaveError.
 */
#include "SaveTarget.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/FileIdentity.h"
#include "platform/files/NativeFile.h"
#include "SaveError.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Beyond this many hops the chain counts as a loop (ELOOP).
constexpr int kMaxLinks = 40;

using Cause = SaveError::Cause;

// The target is taken by value, so fields already filled in, such as path and folder, stay in the
// refused result.
SaveTarget refuse(SaveTarget target, Cause cause)
{
    target.mode = SaveTarget::Mode::Refuse;
    target.reason = SaveError::text(cause);
    return target;
}

#ifndef _WIN32
SaveTarget refuse(SaveTarget target, int error)
{
    target.mode = SaveTarget::Mode::Refuse;
    target.reason = SaveError::describe(error);
    return target;
}
#endif

bool isOneOf(const std::string& utf8Path, const std::vector<std::string>& sources)
{
    // Most saves name no sources: the target is not asked again.
    if (sources.empty())
        return false;
    // Comparing identities catches a source reached through another name or a link.
    const FileIdentity target = FileIdentity::ofPath(utf8Path);
    for (const std::string& source : sources)
        if (target.sameFileAs(FileIdentity::ofPath(source)))
            return true;
    return false;
}

#ifndef _WIN32

bool inGroup(gid_t group)
{
    // The effective group is checked first, then the supplementary groups. getgroups(0, nullptr)
    // only returns their count, and the loop uses the count the second call actually filled.
    if (getegid() == group)
        return true;
    const int n = getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int got = getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[std::size_t(i)] == group)
            return true;
    return false;
}

// The system's rule for protected links: in a folder that is sticky and
// writable by everyone, only a link of the follower's own or of the
// folder's owner is followed, so that nobody can make another user's
// program write where that user did not mean to.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkStat)
{
    // A bare name has an empty parent, which means the current folder.
    const std::filesystem::path parent = link.parent_path().empty() ? std::filesystem::path(".") : link.parent_path();
    struct stat folder;
    // A folder that cannot be examined is treated as one whose links are not followed.
    if (stat(parent.c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    // For example, in /tmp (owned by root, mode 1777) a link owned by uid 1001 is not followed for
    // uid 1000.
    return !shared || linkStat.st_uid == geteuid() || linkStat.st_uid == folder.st_uid;
}

// Follows symbolic links to the file they finally name (which need not exist).
bool followLinks(std::filesystem::path& path, Cause& cause, int& error)
{
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st;
        // The walk ends at the first name that is not a link, including one that does not exist,
        // so a new target file is allowed.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        if (!mayFollow(path, st)) {
            cause = Cause::ForeignLink;
            return false;
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return false;
        }
        // A relative link target resolves against the link's own folder: link /a/b pointing to c
        // gives /a/c.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = ELOOP;
    return false;
}

SaveTarget::Mode folderMode(const SaveTarget& t, const struct stat& folder)
{
    const bool bits = SaveTarget::bitsPermitWriting(folder.st_mode, folder.st_uid, folder.st_gid)
                   && (folder.st_mode & S_IXUSR) != 0;
    // The system's own verdict must agree with the bit check.
    const bool system = access(t.folder.c_str(), W_OK | X_OK) == 0;
    // In a sticky folder (such as /tmp) only the owner may replace a file.
    const bool sticky = (folder.st_mode & S_ISVTX) != 0 && t.exists && t.owner != geteuid() && geteuid() != 0;
    if (bits && system && !sticky)
        return SaveTarget::Mode::Replace;
    // A folder that takes no new file still lets an existing file be rewritten in place; without a
    // file there is nothing to write.
    return t.exists ? SaveTarget::Mode::InPlace : SaveTarget::Mode::Refuse;
}

#endif

} // namespace

bool SaveTarget::bitsPermitWriting(uint32_t permissions, uint32_t owner, uint32_t group)
{
#ifdef _WIN32
    (void)owner;
    (void)group;
    // On Windows only the write bit 0200 is consulted; owner and group play no part.
    return (permissions & 0200) != 0;
#else
    // Exactly one class counts, as in the system's rule. An owner whose owner write bit is clear
    // is denied even when the group or other bits allow writing: mode 0466 owned by the caller
    // gives false.
    if (geteuid() == owner)
        return (permissions & S_IWUSR) != 0;
    if (inGroup(gid_t(group)))
        return (permissions & S_IWGRP) != 0;
    return (permissions & S_IWOTH) != 0;
#endif
}

SaveTarget SaveTarget::resolve(const std::string& utf8Path, const std::vector<std::string>& sources)
{
    SaveTarget t;
    std::filesystem::path path = NativeFile::toPath(utf8Path);
#ifdef _WIN32
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    t.path = utf8Path;
    t.folder = NativeFile::toUtf8(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    t.name = NativeFile::toUtf8(path.filename());
    t.exists = std::filesystem::exists(status);
    // A path ending in a separator has no file name and is refused like a folder.
    if (t.name.empty() || std::filesystem::is_directory(status))
        return refuse(t, Cause::Folder);
    if (t.exists && !std::filesystem::is_regular_file(status))
        return refuse(t, Cause::NotRegular);
    if (t.exists && isOneOf(t.path, sources))
        return refuse(t, Cause::OwnSource);
    if (t.exists && (uint32_t(status.permissions()) & 0200) == 0)
        return refuse(t, Cause::ReadOnlyFile);
    if (!std::filesystem::is_directory(NativeFile::toPath(t.folder), ec))
        return refuse(t, Cause::NoFolder);
    // Names hold at most 255 UTF-16 units.
    if (!t.exists && path.filename().wstring().size() > 255)
        return refuse(t, Cause::NameTooLong);
    // Windows never chooses InPlace.
    t.mode = Mode::Replace;
    return t;
#else
    int error = 0;
    Cause cause = Cause::Other;
    // A system error is described from its number; otherwise the cause (a foreign link) is used.
    if (!followLinks(path, cause, error))
        return error != 0 ? refuse(t, error) : refuse(t, cause);
    // From here on, path, folder and name refer to the final target of any links.
    t.path = NativeFile::toUtf8(path);
    t.folder = NativeFile::toUtf8(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    t.name = NativeFile::toUtf8(path.filename());
    if (t.name.empty())
        return refuse(t, Cause::Folder);
    struct stat folder;
    // For example, a missing folder gives ENOENT, which describe turns into the missing-folder
    // text.
    if (stat(t.folder.c_str(), &folder) != 0)
        return refuse(t, errno);
    if (!S_ISDIR(folder.st_mode))
        return refuse(t, Cause::PathNotFolder);
    struct stat st;
    if (stat(t.path.c_str(), &st) == 0) {
        t.exists = true;
        if (S_ISDIR(st.st_mode))
            return refuse(t, Cause::Folder);
        if (!S_ISREG(st.st_mode))
            return refuse(t, Cause::NotRegular);
        if (isOneOf(t.path, sources))
            return refuse(t, Cause::OwnSource);
        // The low 12 bits are kept, so the setuid, setgid and sticky bits carry over too.
        t.permissions = st.st_mode & 07777;
        t.owner = st.st_uid;
        t.group = st.st_gid;
        // Both the bits and the system must allow writing, so a caller the system would let write
        // (such as root) is still refused a file with mode 0444.
        if (!bitsPermitWriting(st.st_mode, st.st_uid, st.st_gid) || access(t.path.c_str(), W_OK) != 0)
            return refuse(t, Cause::ReadOnlyFile);
    } else if (errno != ENOENT) {
        // Any failure other than a missing file, such as EACCES on the path, refuses with that
        // error.
        return refuse(t, errno);
    } else if (t.name.size() > std::size_t(NAME_MAX)) {
        // NAME_MAX counts bytes, so a name of UTF-8 multibyte characters reaches it in fewer
        // characters.
        return refuse(t, Cause::NameTooLong);
    }
    t.mode = folderMode(t, folder);
    if (t.mode == Mode::Refuse)
        t.reason = SaveError::text(Cause::NoNewFile);
    return t;
#endif
}
