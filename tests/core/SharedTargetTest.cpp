// Saving where others are: links planted by another user in a shared folder,
// outputs that would replace their own input, files written in place while
// another writer is at them or while the save is killed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include "ShellRun.h"
#include "TempDir.h"
#include "document/AtomicFileWriter.h"
#include "document/SaveBackup.h"
#include "document/SaveError.h"
#include "platform/files/FileLock.h"

namespace {

namespace fs = std::filesystem;
using Cause = SaveError::Cause;
using Bytes = std::vector<unsigned char>;

// Byte i is seed + 7*i modulo 256, as in the other save tests.
Bytes pattern(std::size_t size, unsigned char seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return bytes;
}

// ASSERT_NE returns only from put, so after a failed open the calling test goes on with the
// failure recorded.
void put(const fs::path& path, const Bytes& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// TempDir::read takes the path as a string.
Bytes get(const fs::path& path)
{
    return TempDir::read(path.string());
}

struct Saved {
    bool ok = false;
    std::string error;
};

// Passes nullptr for the failure kind, which these tests do not check. sources lists files the
// save must not replace.
Saved save(const fs::path& path, const Bytes& bytes, const AtomicFileWriter::Sources& sources = {})
{
    Saved r;
    r.ok = AtomicFileWriter::write(
        path.string(), [&](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); }, &r.error, nullptr,
        sources);
    return r;
}

// Points the user's data folder (where in-place saves keep old contents)
// into the test's folder while it lives.
class DataHome {
public:
    // Remembers whether XDG_DATA_HOME was set and to what, so the destructor restores or unsets
    // it. Scoped instances undo their changes in reverse order.
    explicit DataHome(const fs::path& at)
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        ::setenv("XDG_DATA_HOME", at.c_str(), 1);
    }
    ~DataHome()
    {
        if (m_had)
            ::setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

private:
    bool m_had = false;
    std::string m_old;
};

const Bytes kOld = pattern(1000, 1);
const Bytes kNew = pattern(300000, 9);

// ---------------------------------------------------------------- links

constexpr uid_t kVictim = 4001;
// Two user ids for the link cases, the saving user and another one; they only need to differ from
// each other and from root.
constexpr uid_t kOther = 4002;

// Saves as `uid` in a child process (the caller must be root).
Saved saveAs(uid_t uid, const fs::path& path, const Bytes& bytes)
{
    // Runs in a child process, so the identity change never reaches the test process.
    int fds[2];
    if (::pipe(fds) != 0)
        return {false, "pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Groups and gid are changed first, because once the uid is no longer root the process may
        // not change them. Exit code 2 means the switch failed.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(2);
        const Saved r = save(path, bytes);
        // The result goes back as "1" or "0" followed by the error text. The child leaves with
        // _exit, skipping the test framework's exit handlers in its forked copy.
        const std::string text = (r.ok ? "1" : "0") + r.error;
        (void)!::write(fds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its write end, so the read loop ends at EOF once the child exits.
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Empty text means the child never reported, for example when it exited with 2.
    if (text.empty())
        return {false, "child failed"};
    return {text[0] == '1', text.substr(1)};
}

struct LinkCase {
    const char* name;
    mode_t folderMode;   // of the shared folder (owned by root)
    uid_t linkOwner;
    const char* linkTo;  // relative to the test folder
    bool followed;
};

// The cases follow the Linux protected_symlinks rule. In a sticky folder writable by all, a link
// is followed only when its owner is the follower or the folder's owner. Without the sticky bit,
// or without write for others (01775), the link is followed.
const LinkCase kLinks[] = {
    {"another user's link in a sticky folder open to all", 01777, kOther, "home/bashrc", false},
    {"another user's dangling link there", 01777, kOther, "home/planted", false},
    {"another user's link into the shared folder itself", 01777, kOther, "shared/victims.lby", false},
    {"the user's own link there", 01777, kVictim, "home/bashrc", true},
    {"the folder owner's link there", 01777, 0, "home/bashrc", true},
    {"another user's link in a folder open to all, not sticky", 0777, kOther, "home/bashrc", true},
    {"another user's link in a sticky folder others cannot write", 01775, kOther, "home/bashrc", true},
};

class SharedFolderLinks : public ::testing::TestWithParam<LinkCase> {};

} // namespace

TEST_P(SharedFolderLinks, FollowedOnlyWhereTheSystemWould)
{
    const LinkCase& c = GetParam();
    // Changing to another user and lchown to other owners need root, so the test skips otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second user needs root";
    TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(home);
    fs::create_directory(shared);
    ::chmod(dir.path().c_str(), 0755);
    // home is 0700 and owned by the saving user. The test folder at 0755 lets that user reach both
    // subfolders.
    ASSERT_EQ(::chown(home.c_str(), kVictim, kVictim), 0);
    ::chmod(home.c_str(), 0700);
    ::chmod(shared.c_str(), c.folderMode);
    // shared stays owned by root, which the folder-owner case relies on.
    put(home / "bashrc", kOld);
    ASSERT_EQ(::chown((home / "bashrc").c_str(), kVictim, kVictim), 0);
    put(shared / "victims.lby", kOld);
    ASSERT_EQ(::chown((shared / "victims.lby").c_str(), kVictim, kVictim), 0);
    const fs::path link = shared / "report.docx";
    // The link target is absolute. lchown sets the owner of the link itself, not of its target.
    fs::create_symlink(dir.path() / c.linkTo, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    const Saved r = saveAs(kVictim, link, kNew);
    EXPECT_EQ(r.ok, c.followed) << r.error;
    const fs::path target = dir.path() / c.linkTo;
    if (c.followed) {
        // A followed link writes through to its target.
        EXPECT_EQ(get(target), kNew);
    } else {
        EXPECT_EQ(r.error, SaveError::text(Cause::ForeignLink));
        // The dangling link's target must not be created. The other targets keep kOld.
        if (c.linkTo == std::string("home/planted"))
            EXPECT_FALSE(fs::exists(target));
        else
            EXPECT_EQ(get(target), kOld);
    }
    // The link itself stays a link whether it was followed or not.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
}

// The case text becomes the test name, with every non-alphanumeric character turned into '_',
// because gtest names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Links, SharedFolderLinks, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// ---------------------------------------------------------------- identity

namespace {

// target builds the path under the given folder and may create files there first.
struct SourceCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> target;  // the source is dir/in.lby
    bool refused;
};

const SourceCase kSources[] = {
    {"same name", [](const fs::path& d) { return d / "in.lby"; }, true},
    {"same file by another spelling", [](const fs::path& d) { return d / "sub" / ".." / "in.lby"; }, true},
    {"hard link",
     [](const fs::path& d) {
         // The name differs but the file is the same one under two names, so the save is refused.
         fs::create_hard_link(d / "in.lby", d / "also.lby");
         return d / "also.lby";
     },
     true},
    {"symbolic link",
     [](const fs::path& d) {
         fs::create_symlink("in.lby", d / "link.lby");
         return d / "link.lby";
     },
     true},
    {"a copy with the same content",
     [](const fs::path& d) {
         // Same bytes in a different file are allowed, so sameness is judged by file, not by
         // content.
         fs::copy_file(d / "in.lby", d / "copy.lby");
         return d / "copy.lby";
     },
     false},
    {"a new file", [](const fs::path& d) { return d / "new.lby"; }, false},
};

} // namespace

TEST(SharedTargetTest, OutputNeverReplacesItsSource)
{
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // `sub/../in.lby` resolves only if sub exists, so it is made before target is called.
        fs::create_directory(dir.path() / "sub");
        put(dir.path() / "in.lby", kOld);
        const fs::path target = c.target(dir.path());
        // in.lby and absent.docx are both sources. A missing source must not cause a refusal,
        // which the new-file case checks.
        const Saved r = save(target, kNew, {(dir.path() / "in.lby").string(), (dir.path() / "absent.docx").string()});
        EXPECT_EQ(r.ok, !c.refused) << r.error;
        // The source keeps kOld in every case, refused or not.
        EXPECT_EQ(get(dir.path() / "in.lby"), kOld);
        if (c.refused)
            EXPECT_EQ(r.error, SaveError::text(Cause::OwnSource));
        else
            EXPECT_EQ(get(target), kNew);
    }
}

// ---------------------------------------------------------------- in place

namespace {

// A writable file in a folder that takes no new file.
struct InPlaceFile {
    // dir is declared first because folder, file and home are built from it in declaration order.
    TempDir dir;
    fs::path folder = dir.path() / "fixed";
    fs::path file = folder / "f.lby";
    DataHome home{dir.path() / "data"};

    explicit InPlaceFile(const Bytes& content)
    {
        // The folder is then set to 0555: the file stays writable, but nothing can be created or
        // renamed in the folder, so the save must write in place.
        fs::create_directory(folder);
        put(file, content);
        ::chmod(folder.c_str(), 0555);
    }
    // Gives the folder write permission back so its contents can be removed.
    ~InPlaceFile() { ::chmod(folder.c_str(), 0755); }
    // dir/data is where home points XDG_DATA_HOME.
    fs::path backups() const { return dir.path() / "data" / "Sondrel" / SaveBackup::kFolderName; }
};

Bytes fixture(const char* name)
{
    // Reads a file from the folder the SONDREL_FIXTURES macro names.
    return TempDir::read(std::string(SONDREL_FIXTURES) + "/" + name);
}

} // namespace

// Killed while the new content goes over the old one: the old content is
// kept whole in the user's data folder, and the next opening says where.
TEST(SharedTargetTest, InPlaceSaveKilledHalfWayLeavesTheOldContent)
{
    // A real measurement file, so the command-line tool can read the kept copy back.
    const Bytes old = fixture("example.lby");
    // 96 << 20 is 100663296 bytes, long enough that the write is likely still going when the kill
    // lands.
    const Bytes big = pattern(std::size_t(96) << 20, 5);
    bool caught = false;
    // Up to eight tries, since a save may finish before the poll sees its first bytes.
    for (int attempt = 0; attempt < 8 && !caught; ++attempt) {
        InPlaceFile f(old);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const Saved r = save(f.file, big);
            ::_exit(r.ok ? 0 : 1);
        }
        // Kill as soon as the first new bytes are over the old ones.
        const int fd = ::open(f.file.c_str(), O_RDONLY);
        unsigned char head[16] = {};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            // Polls the first 16 bytes by position. Once they equal the start of the new content,
            // the overwrite has begun and the child is killed. If nothing matches within 30
            // seconds, the child is left to finish.
            if (::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head) && std::equal(head, head + 16, big.begin())) {
                ::kill(child, SIGKILL);
                break;
            }
        }
        ::close(fd);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that exited normally was never killed mid-write, so the attempt does not count.
        if (!WIFSIGNALED(status))
            continue;  // finished before the kill: try again
        caught = true;
        // Expects exactly one kept copy, byte-equal to the old content and with the target's
        // extension.
        const std::vector<std::string> copies = SaveBackup::leftFor(f.file.string());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(TempDir::read(copies[0]), old);
        EXPECT_EQ(fs::path(copies[0]).extension(), ".lby");
        const std::string notice = SaveBackup::noticeFor(f.file.string());
        EXPECT_NE(notice.find(copies[0]), std::string::npos) << notice;
        // The command-line tool says so when it opens the file.
        const ShellRun run = runShell(std::string(SONDREL_CLI) + " dump '" + f.file.string() + "' 2>&1 >/dev/null");
        EXPECT_NE(run.out.find(notice), std::string::npos) << run.out;
        // The kept copy is a complete measurement file again.
        const ShellRun restored = runShell(std::string(SONDREL_CLI) + " dump '" + copies[0] + "'");
        EXPECT_EQ(restored.status, 0);
    }
    EXPECT_TRUE(caught) << "every save finished before it could be killed";
}

// Two programs saving one in-place file at the same moment: each save is
// whole, one after the other, and no copy is left behind.
TEST(SharedTargetTest, ConcurrentInPlaceWritersNeverInterleave)
{
    InPlaceFile f(kOld);
    // 32 MiB each with different seeds, so any mix of the two shows in the result.
    const Bytes first = pattern(std::size_t(32) << 20, 11);
    const Bytes second = pattern(std::size_t(32) << 20, 77);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // The pipe is a start gate: each child blocks in read until every write end is closed, and
        // then both see EOF together.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        auto writer = [&](const Bytes& content) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(start[1]);
                // The child has closed its own copy of the write end; otherwise its read would
                // never see EOF.
                char go;
                (void)!::read(start[0], &go, 1);  // both start when the pipe closes
                ::_exit(save(f.file, content).ok ? 0 : 1);
            }
            return child;
        };
        const pid_t a = writer(first);
        const pid_t b = writer(second);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        ::close(start[0]);
        ::close(start[1]);
        // The parent closed its ends just before, which releases both children.
        for (const pid_t child : {a, b}) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "a save was refused";
        }
        const Bytes result = get(f.file);
        // Byte equality with one of the two contents means no part of one save landed inside the
        // other.
        EXPECT_TRUE(result == first || result == second) << "the two saves are mixed";
        EXPECT_TRUE(SaveBackup::leftFor(f.file.string()).empty());
    }
}

// Where the file cannot be locked for the write, or its old content cannot
// be kept first, nothing is written and the reason says which.
TEST(SharedTargetTest, InPlaceSaveWithoutLockOrCopyIsRefused)
{
    {
        SCOPED_TRACE("another writer holds the file");
        InPlaceFile f(kOld);
        // A second descriptor takes the write lock without waiting. The save runs while the lock
        // is held, and the descriptor is closed only afterwards.
        const int held = ::open(f.file.c_str(), O_RDWR);
        int error = 0;
        ASSERT_EQ(FileLock::lockForWriting(held, std::chrono::milliseconds(0), error), FileLock::Result::Locked);
        const Saved r = save(f.file, kNew);
        ::close(held);
        EXPECT_FALSE(r.ok);
        // The message is the Locked cause followed by the kept-old note, and the file still holds
        // kOld.
        EXPECT_EQ(r.error, SaveError::text(Cause::Locked) + std::string(SaveError::kKeptOld));
        EXPECT_EQ(get(f.file), kOld);
    }
    {
        SCOPED_TRACE("no data folder for the copy");
        InPlaceFile f(kOld);
        // blocked is a regular file, so no data folder can be made under it.
        put(f.dir.path() / "blocked", kOld);
        // Constructed after the DataHome inside f, so it is destroyed first and f's setting comes
        // back in order.
        const DataHome blocked(f.dir.path() / "blocked");
        const Saved r = save(f.file, kNew);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, SaveError::text(Cause::NoBackup) + std::string(SaveError::kKeptOld));
        EXPECT_EQ(get(f.file), kOld);
    }
    {
        SCOPED_TRACE("both there: written, no copy left");
        InPlaceFile f(kOld);
        EXPECT_TRUE(save(f.file, kNew).ok);
        EXPECT_EQ(get(f.file), kNew);
        // fs::is_empty throws for a missing path, so this also requires the backup folder to
        // exist. Empty means no copy is left after the successful save.
        EXPECT_TRUE(fs::is_empty(f.backups()));
        // No notice is left for the file either.
        EXPECT_TRUE(SaveBackup::noticeFor(f.file.string()).empty());
    }
}
