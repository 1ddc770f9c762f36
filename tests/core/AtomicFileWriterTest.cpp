// Saving onto every kind of target: what is written, what is refused, what
// is kept, and that nothing of ours is left beside the target.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>

#include <QFile>

#include "TempDir.h"
#include "document/AtomicFileWriter.h"
#include "document/SaveError.h"
#include "document/StagingFile.h"

namespace {

namespace fs = std::filesystem;
using Failure = AtomicFileWriter::Failure;
using Cause = SaveError::Cause;

// Deterministic bytes, seed + 7·i truncated to 8 bits. Different seeds and sizes keep old and new
// contents from ever comparing equal.
std::vector<unsigned char> pattern(std::size_t size, unsigned char seed)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return bytes;
}

// Writes the bytes first and sets the mode afterwards, so even a 0444 file can be created with
// content. A failed ASSERT here returns only from this helper.
void put(const fs::path& path, const std::vector<unsigned char>& bytes, mode_t mode = 0644)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ::chmod(path.c_str(), mode);
}

std::vector<unsigned char> get(const fs::path& path)
{
    return TempDir::read(path.string());
}

// Names only, sorted; used to prove that nothing but the expected files remains in a folder.
std::set<std::string> entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// What one save reports: success, the user's error text and the stage that failed.
struct Result {
    bool ok = false;
    std::string error;
    Failure failure = Failure::None;
};

// Saves through the ByteSink callback in one write of all the bytes.
Result save(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    Result r;
    r.ok = AtomicFileWriter::write(
        path.string(), [&](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); }, &r.error, &r.failure);
    return r;
}

// A filesystem of 64 KiB for full-disk cases (needs the right to mount).
class SmallFilesystem {
public:
    // Mounting tmpfs needs privilege. When the mount fails, mounted() is false and the full-disk
    // cases skip instead of failing.
    explicit SmallFilesystem(const fs::path& at) : m_at(at)
    {
        fs::create_directories(at);
        m_mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    // A lazy detach, so the unmount still succeeds if something inside is open.
    ~SmallFilesystem()
    {
        if (m_mounted)
            ::umount2(m_at.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    fs::path m_at;
    bool m_mounted = false;
};

// One kind of save target: how to set it up, the expected outcome and stage, a fragment of the
// error text, and checks on the folder afterwards.
struct TargetCase {
    const char* name;
    // Prepares the folder and returns the path to save to; may skip.
    std::function<fs::path(const fs::path& dir, std::string& skip)> prepare;
    bool ok;
    Failure failure;
    const char* message;  // part of the failure text
    // Checks after the save (path, dir).
    std::function<void(const fs::path&, const fs::path&)> check;
};

const std::vector<unsigned char> kOld = pattern(100, 1);
// 200000 bytes is more than the 64 KiB filesystem can take, which is what makes the full-disk
// cases fail.
const std::vector<unsigned char> kNew = pattern(200000, 9);

// Each "板" is 3 bytes, so 80 of them plus ".lby" make 244 bytes, still under the 255-byte name
// limit.
std::string longName(int chineseCharacters)
{
    std::string name;
    for (int i = 0; i < chineseCharacters; ++i)
        name += "板";  // 3 bytes in UTF-8
    return name + ".lby";
}

const TargetCase kTargets[] = {
    {"new file", [](const fs::path& d, std::string&) { return d / "new.lby"; }, true, Failure::None, "",
     [](const fs::path& p, const fs::path&) { EXPECT_EQ(get(p), kNew); }},
    {"existing file keeps its bits and group",
     [](const fs::path& d, std::string&) {
         // 0640 and, when running as root, group 4321: the replacement must keep both, not take on
         // the defaults of a newly created file.
         put(d / "old.lby", kOld, 0640);
         if (geteuid() == 0) {
             EXPECT_EQ(::chown((d / "old.lby").c_str(), 0, 4321), 0);
         }
         return d / "old.lby";
     },
     true, Failure::None, "",
     [](const fs::path& p, const fs::path&) {
         EXPECT_EQ(get(p), kNew);
         struct stat st;
         ASSERT_EQ(::stat(p.c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         if (geteuid() == 0) {
             EXPECT_EQ(st.st_gid, 4321u);
         }
     }},
    {"read-only file",
     [](const fs::path& d, std::string&) {
         // Mode 0444 must be refused at open, with the read-only text and the old bytes kept.
         put(d / "ro.lby", kOld, 0444);
         return d / "ro.lby";
     },
     false, Failure::Open, SaveError::text(Cause::ReadOnlyFile), [](const fs::path& p, const fs::path&) { EXPECT_EQ(get(p), kOld); }},
    {"another owner's file",
     [](const fs::path& d, std::string& skip) {
         put(d / "theirs.lby", kOld, 0644);
         // Handing the file to user 4321 needs root; otherwise the case skips.
         if (::chown((d / "theirs.lby").c_str(), 4321, 4321) != 0)
             skip = "giving a file away needs root";
         return d / "theirs.lby";
     },
     false, Failure::Open, SaveError::text(Cause::ReadOnlyFile), [](const fs::path& p, const fs::path&) { EXPECT_EQ(get(p), kOld); }},
    {"symbolic link",
     [](const fs::path& d, std::string&) {
         // Saving through a link must write the file it points to, keep the link itself, and keep
         // that file's 0600 mode.
         fs::create_directory(d / "real");
         put(d / "real" / "data.lby", kOld, 0600);
         fs::create_symlink("real/data.lby", d / "link.lby");
         return d / "link.lby";
     },
     true, Failure::None, "",
     [](const fs::path& p, const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(p)));
         EXPECT_EQ(get(d / "real" / "data.lby"), kNew);
         EXPECT_EQ(fs::status(d / "real" / "data.lby").permissions(), fs::perms::owner_read | fs::perms::owner_write);
     }},
    {"link to a file not yet there",
     [](const fs::path& d, std::string&) {
         // A link whose target does not exist yet: the save creates later.lby through it.
         fs::create_symlink("later.lby", d / "dangling.lby");
         return d / "dangling.lby";
     },
     true, Failure::None, "",
     [](const fs::path& p, const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(p)));
         EXPECT_EQ(get(d / "later.lby"), kNew);
     }},
    {"writable file in a read-only folder is written in place",
     [](const fs::path& d, std::string&) {
         // A staging file cannot be created in a 0555 folder, so an existing writable file there
         // is written in place, and no other entry may appear.
         fs::create_directory(d / "locked");
         put(d / "locked" / "f.lby", kOld, 0644);
         ::chmod((d / "locked").c_str(), 0555);
         return d / "locked" / "f.lby";
     },
     true, Failure::None, "",
     [](const fs::path& p, const fs::path& d) {
         EXPECT_EQ(get(p), kNew);
         EXPECT_EQ(entries(d / "locked"), std::set<std::string>{"f.lby"});
         ::chmod((d / "locked").c_str(), 0755);
     }},
    {"new file in a read-only folder",
     [](const fs::path& d, std::string&) {
         // Without an existing file there is nothing to write in place, so the save fails at open
         // with the no-new-file text. The check restores 0755 so the folder can be removed.
         fs::create_directory(d / "locked");
         ::chmod((d / "locked").c_str(), 0555);
         return d / "locked" / "f.lby";
     },
     false, Failure::Open, SaveError::text(Cause::NoNewFile),
     [](const fs::path& p, const fs::path& d) {
         EXPECT_FALSE(fs::exists(p));
         ::chmod((d / "locked").c_str(), 0755);
     }},
    {"folder", [](const fs::path& d, std::string&) { fs::create_directory(d / "sub.lby"); return d / "sub.lby"; },
     false, Failure::Open, SaveError::text(Cause::Folder), [](const fs::path& p, const fs::path&) { EXPECT_TRUE(fs::is_directory(p)); }},
    {"missing folder", [](const fs::path& d, std::string&) { return d / "absent" / "x.lby"; }, false, Failure::Open,
     SaveError::text(Cause::NoFolder), [](const fs::path& p, const fs::path&) { EXPECT_FALSE(fs::exists(p)); }},
    {"eighty Chinese characters", [](const fs::path& d, std::string&) { return d / longName(80); }, true,
     Failure::None, "", [](const fs::path& p, const fs::path&) { EXPECT_EQ(get(p), kNew); }},
    {"name of 255 bytes over an old file",
     [](const fs::path& d, std::string&) {
         // 251 + 4 = 255 bytes, the longest name a single path component can usually have; saving
         // over it must still work.
         const fs::path p = d / (std::string(251, 'n') + ".lby");
         put(p, kOld);
         return p;
     },
     true, Failure::None, "", [](const fs::path& p, const fs::path&) { EXPECT_EQ(get(p), kNew); }},
    {"name of 256 bytes", [](const fs::path& d, std::string&) { return d / (std::string(252, 'n') + ".lby"); },
     false, Failure::Open, "文件名太长", [](const fs::path&, const fs::path&) {}},
    {"full disk keeps the old file",
     [](const fs::path& d, std::string& skip) {
         // The static pointer keeps the mount alive from prepare until check. Reassigning it on
         // the second loop pass destroys the previous instance, which detaches its mount.
         static std::unique_ptr<SmallFilesystem> small;
         small = std::make_unique<SmallFilesystem>(d / "small");
         if (!small->mounted())
             skip = "mounting a small filesystem is not permitted here";
         else
             put(d / "small" / "f.lby", kOld);
         return d / "small" / "f.lby";
     },
     false, Failure::Write, "磁盘空间不足。原文件未改动。",
     [](const fs::path& p, const fs::path& d) {
         EXPECT_EQ(get(p), kOld);
         EXPECT_EQ(entries(d / "small"), std::set<std::string>{"f.lby"});
         ::umount2((d / "small").c_str(), MNT_DETACH);
     }},
    {"full disk in place fails before touching the file",
     [](const fs::path& d, std::string& skip) {
         // With the folder at 0555 the save goes in place, and it must still fail without changing
         // the old bytes.
         static std::unique_ptr<SmallFilesystem> small;
         small = std::make_unique<SmallFilesystem>(d / "small");
         if (!small->mounted()) {
             skip = "mounting a small filesystem is not permitted here";
         } else {
             put(d / "small" / "f.lby", kOld);
             ::chmod((d / "small").c_str(), 0555);
         }
         return d / "small" / "f.lby";
     },
     false, Failure::Write, "磁盘空间不足。原文件未改动。",
     [](const fs::path& p, const fs::path& d) {
         EXPECT_EQ(get(p), kOld);
         ::umount2((d / "small").c_str(), MNT_DETACH);
     }},
};

// Makes gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.name;
}

class TargetTable : public ::testing::TestWithParam<TargetCase> {};

// Texts shown to the user must be Chinese; any Latin letter means an untranslated system message
// slipped through.
bool hasLatinLetters(const std::string& text)
{
    return std::regex_search(text, std::regex("[A-Za-z]"));
}

} // namespace

// Runs every target with both unnamed and named staging, each time in a fresh folder. A skip set
// by prepare ends the whole test, both passes included.
TEST_P(TargetTable, SavesRefusesAndKeeps)
{
    const TargetCase& c = GetParam();
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed staging file" : "named staging file");
        // The override fixes the staging mode for this pass of the loop only.
        const StagingFile::UnnamedOverride staging(unnamed);
        TempDir dir;
        std::string skip;
        const fs::path path = c.prepare(dir.path(), skip);
        if (!skip.empty()) {
            GTEST_SKIP() << skip;
        }
        const Result r = save(path, kNew);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.failure, c.failure);
        if (!c.ok) {
            EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
            EXPECT_FALSE(hasLatinLetters(r.error)) << r.error;
        }
        c.check(path, dir.path());
        // Only the top level of the folder is listed; no staging name may remain there after
        // success or failure.
        for (const std::string& name : entries(dir.path()))
            EXPECT_FALSE(StagingFile::isStagingName(name)) << name;
    }
}

// Test names allow only letters, digits and underscores, so every other character of a case name
// becomes '_'.
INSTANTIATE_TEST_SUITE_P(Targets, TargetTable, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A save killed while writing: with unnamed staging nothing is left; with
// named staging the leftover goes at the next save in that folder.
TEST(AtomicFileWriterTest, KilledSaveLeavesNothingBehind)
{
    // The child writes 4 MiB (4 << 20) and then kills itself with SIGKILL inside the write
    // callback, so no cleanup code in the process can run. The _exit is reached only if the kill
    // fails.
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        TempDir dir;
        const fs::path target = dir.path() / "t.lby";
        put(target, kOld);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const StagingFile::UnnamedOverride staging(unnamed);
            const auto big = pattern(4 << 20, 3);
            AtomicFileWriter::write(target.string(), [&](ByteSink& sink) {
                sink.write(big.data(), big.size());
                ::raise(SIGKILL);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(get(target), kOld);
        // Named staging leaves its file beside the target, two entries in all; unnamed staging
        // leaves only the target.
        const std::size_t expected = unnamed ? 1 : 2;
        EXPECT_EQ(entries(dir.path()).size(), expected);
        // The next save in the folder removes the leftover, so only the target remains.
        ASSERT_TRUE(save(target, kNew).ok);
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"t.lby"});
    }
}

// A process number no process has now.
long endedProcess()
{
    // Counts down from 999999 until kill with signal 0 fails with ESRCH, which means no such
    // process. An EPERM failure means the process exists, so the search goes on.
    for (long pid = 999999;; --pid)
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
}

// A name placed in the folder, and whether the next save must remove it.
struct LeftoverCase {
    std::string name;
    bool removed;
};

// Only the exact names our own saves make, of this host, of a process that
// is gone, are removed; anything else someone may still need.
TEST(AtomicFileWriterTest, SweepRemovesOnlyOurOwnEndedLeftovers)
{
    // The form removed is ".sondrel.<host>.<pid>.<number>.tmp" with this host's tag and an ended
    // process. Every other case differs in exactly one part.
    const std::string host = StagingFile::hostTag();
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(getpid());
    const std::vector<LeftoverCase> cases = {
        {".sondrel." + host + "." + dead + ".0.tmp", true},
        {".sondrel." + host + "." + dead + ".4294967295.tmp", true},
        {".sondrel." + host + "." + alive + ".3.tmp", false},         // a save still running here
        {".sondrel.other-machine." + dead + ".0.tmp", false},         // another computer's save
        {"budget.sondrel-notes.tmp", false},
        {"notes.tmp", false},
        {".sondrel-" + dead + "-1.tmp", false},                       // not our form
        {"t.lby.sondrel-" + dead + "-0.tmp", false},
        {"x.sondrel." + host + "." + dead + ".0.tmp", false},
        {".sondrel." + host + "." + dead + ".0.tmp.bak", false},
        {".sondrel." + host + ".0" + dead + ".0.tmp", false},         // leading zero: not a name we write
        {".sondrel." + host + "." + dead + ".01.tmp", false},
        {".sondrel." + host + "." + dead + ".0.TMP", false},
        {".sondrel." + host + ".." + dead + ".0.tmp", false},
    };
    TempDir dir;
    // Each leftover is dated an hour back before the save runs.
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const LeftoverCase& c : cases) {
        put(dir.path() / c.name, kOld);
        fs::last_write_time(dir.path() / c.name, hourAgo);
    }
    // Names of our form that are not the user's plain files stay too.
    const std::string folderName = ".sondrel." + host + "." + dead + ".1.tmp";
    const std::string linkName = ".sondrel." + host + "." + dead + ".2.tmp";
    fs::create_directory(dir.path() / folderName);
    fs::create_symlink("notes.tmp", dir.path() / linkName);
    std::string othersName;
    // Only root can give a file to another user; such a file must stay even though its name
    // matches.
    if (geteuid() == 0) {
        othersName = ".sondrel." + host + "." + dead + ".5.tmp";
        put(dir.path() / othersName, kOld);
        ASSERT_EQ(::chown((dir.path() / othersName).c_str(), 4321, 4321), 0);
    }
    // The save into the folder is what triggers the sweep.
    ASSERT_TRUE(save(dir.path() / "t.lby", kNew).ok);
    const std::set<std::string> left = entries(dir.path());
    for (const LeftoverCase& c : cases)
        EXPECT_EQ(left.count(c.name) == 0, c.removed) << c.name;
    EXPECT_EQ(left.count(folderName), 1u);
    EXPECT_EQ(left.count(linkName), 1u);
    if (!othersName.empty()) {
        EXPECT_EQ(left.count(othersName), 1u);
    }
    EXPECT_EQ(left.count("t.lby"), 1u);
}

TEST(AtomicFileWriterTest, LibrariesWriteThroughTheStagingPath)
{
    // Runs once with staging beside the target and once with the folder at 0555, where the staging
    // path is the target itself.
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "in place" : "replaced");
        TempDir dir;
        const fs::path target = dir.path() / "sheet.xlsx";
        put(target, kOld);
        if (readOnlyFolder)
            ::chmod(dir.path().c_str(), 0555);
        std::string staged;
        std::string error;
        EXPECT_TRUE(AtomicFileWriter::writeViaPath(target.string(), [&](const std::string& path) {
            staged = path;
            // The callback only gets a path and opens it itself, as a library writing its own
            // output would.
            std::FILE* f = std::fopen(path.c_str(), "wb");  // as a library opens its output
            if (!f)
                return false;
            const bool ok = std::fwrite(kNew.data(), 1, kNew.size(), f) == kNew.size();
            return std::fclose(f) == 0 && ok;
        }, &error)) << error;
        EXPECT_EQ(get(target), kNew);
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"sheet.xlsx"});
        // After the save the staging path no longer exists under its own name, and only sheet.xlsx
        // is left.
        EXPECT_FALSE(fs::exists(staged)) << staged;

        // Qt's file class (behind the PDF writer) opens the staging path as well.
        EXPECT_TRUE(AtomicFileWriter::writeViaPath(target.string(), [&](const std::string& path) {
            QFile file(QString::fromStdString(path));
            return file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n") == 9 && file.flush();
        }, &error)) << error;
        // The nine bytes QFile wrote replace the 200000 old ones.
        EXPECT_EQ(get(target), (std::vector<unsigned char>{'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'}));
        // Restores the known content, so the failing case below can check it was kept.
        put(target, kNew);

        // A library that fails leaves the old file.
        EXPECT_FALSE(AtomicFileWriter::writeViaPath(target.string(), [](const std::string&) { return false; }, &error));
        EXPECT_EQ(error, SaveError::text(Cause::Producer) + std::string(SaveError::kKeptOld));
        EXPECT_EQ(get(target), kNew);
        ::chmod(dir.path().c_str(), 0755);
    }
}

TEST(AtomicFileWriterTest, SystemErrorsAreOurOwnChineseTexts)
{
    // Each system error number from 1 to 134 must map to a text with no Latin letters.
    for (int error = 1; error < 135; ++error)
        EXPECT_FALSE(hasLatinLetters(SaveError::describe(error))) << error;
}
