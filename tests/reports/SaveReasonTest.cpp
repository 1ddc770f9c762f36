// Every output names why it could not be written, with the file writer's
// own Chinese reason after the output's message: each cause against each
// verb of the command-line tool (measurement file, PDF, Word report, Excel
// sheet) and the settings files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "document/SaveError.h"
#include "document/SettingsFile.h"
#include "platform/files/FileLock.h"
#include "tests/core/ShellRun.h"
#include "tests/core/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Cause = SaveError::Cause;

// Numeric ids that need no account on the system. kUser is the user the tool runs as, and kOther
// owns the link in the shared-folder case.
constexpr uid_t kUser = 4001;
constexpr uid_t kOther = 4002;

// One output of the command line, whose failure message is checked against every cause. The fields
// give what to run, the text that comes before the reason, and the extension of the output file.
struct Verb {
    const char* name;
    const char* command;  // sondrel-cli command; nullptr: the settings file in core
    const char* prefix;   // the output's own message before the reason
    const char* extension;
};

// The settings entry has an empty prefix. find("") always returns 0, so for settings files only
// the reason itself is checked.
const Verb kVerbs[] = {
    {"lby", "convert", "cannot write", ".lby"},
    {"pdf", "pdf", "cannot write", ".pdf"},
    {"report", "report", "写Word报告文件失败：", ".docx"},
    {"xlsx", "xlsx", "写入Excel文件失败：", ".xlsx"},
    {"settings", nullptr, "", ".ini"},
};

// The test's folder while a case runs: the input, and what a case needs
// undone afterwards (a mount, a lock, folder modes).
struct Scene {
    TempDir dir;
    fs::path input = dir.path() / "in.lby";
    // Stays empty unless a case needs the tool to run as kUser. run() puts this in front of the
    // command, so an empty value runs the tool as the test's own user.
    std::string runAs;  // a prefix running the tool as another user
    std::optional<fs::path> mounted;
    int heldLock = -1;
    // Cases lock folders with modes such as 0555 or 0700. Unless these are opened again, removing
    // the test folder afterwards could fail.
    std::vector<fs::path> reopen;  // folders to make writable again

    // Each cause and output pair gets a new Scene, so a trap set by one case, such as a mount, a
    // lock or a closed folder, never reaches the next. The test folder is opened to 0755 so that
    // kUser can get to the input.
    Scene()
    {
        fs::copy_file(std::string(SONDREL_FIXTURES) + "/example.lby", input);
        ::chmod(dir.path().c_str(), 0755);
    }
    // Undoes in this order: the lock, the folder modes, then the mount, which is detached with
    // MNT_DETACH so it is removed even if something still uses it.
    ~Scene()
    {
        if (heldLock >= 0)
            ::close(heldLock);
        for (const fs::path& folder : reopen)
            ::chmod(folder.c_str(), 0755);
        if (mounted)
            ::umount2(mounted->c_str(), MNT_DETACH);
    }
};

// Each cause comes with the code that builds its trap in a Scene and the reason the outputs must
// report for it.
struct CauseCase {
    const char* name;
    Cause cause;
    // Returns the output path whose file name is `name`; sets `skip` where the
    // case cannot be made here.
    std::function<fs::path(Scene&, const std::string& name, std::string& skip)> prepare;
    // Set to false where the trap depends on a file name the settings writer does not use, or on
    // running the tool as another user, which the settings writer cannot do because it runs inside
    // the test process.
    bool settingsToo = true;  // the settings file's fixed name fits the case
};

// Writes a small file and then sets its mode, so a read-only file can still be made with content
// in it.
void put(const fs::path& path, const char* text, mode_t mode = 0644)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text, f);
    std::fclose(f);
    ::chmod(path.c_str(), mode);
}

// Each folder made here is recorded in the Scene, so the destructor opens it to 0755 again.
fs::path folderIn(Scene& s, const char* name, mode_t mode = 0755)
{
    const fs::path folder = s.dir.path() / name;
    fs::create_directories(folder);
    ::chmod(folder.c_str(), mode);
    s.reopen.push_back(folder);
    return folder;
}

// A case that needs the tool to run as kUser sets its skip reason here when the test is not root
// or setpriv is missing. The return value tells the caller whether to go on building the trap.
bool asOtherUser(Scene& s, std::string& skip)
{
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) {
        skip = "running the tool as a second user needs root and setpriv";
        return false;
    }
    // setpriv changes the real and effective user and group to kUser and drops the extra groups,
    // so none of root's rights reach the tool.
    s.runAs = "/usr/bin/setpriv --reuid=" + std::to_string(kUser) + " --regid=" + std::to_string(kUser) +
              " --clear-groups ";
    return true;
}

// One entry per reported cause. Each lambda returns the output path that meets that cause when the
// output is written.
const CauseCase kCauses[] = {
    {"folder", Cause::Folder,
     [](Scene& s, const std::string& name, std::string&) { return folderIn(s, name.c_str()); }},
    {"name too long", Cause::NameTooLong,
     [](Scene& s, const std::string& name, std::string&) { return s.dir.path() / (std::string(260, 'n') + name); },
     false},
    {"link loop", Cause::LinkLoop,
     [](Scene& s, const std::string& name, std::string&) {
         // A relative link whose target is its own name resolves back to itself, so opening it
         // through the link ends in a link loop.
         fs::create_symlink(name, s.dir.path() / name);
         return s.dir.path() / name;
     }},
    {"fifo", Cause::NotRegular,
     [](Scene& s, const std::string& name, std::string&) {
         ::mkfifo((s.dir.path() / name).c_str(), 0644);
         return s.dir.path() / name;
     }},
    {"missing folder", Cause::NoFolder,
     [](Scene& s, const std::string& name, std::string&) { return s.dir.path() / "absent" / name; }},
    {"full disk", Cause::DiskFull,
     [](Scene& s, const std::string& name, std::string& skip) {
         // A 256 KiB tmpfs is mounted so that the disk can really be filled. This needs the right
         // to mount, so otherwise the case is skipped.
         const fs::path small = folderIn(s, "small");
         if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) {
             skip = "mounting a small filesystem is not permitted here";
             return small / name;
         }
         s.mounted = small;
         // Fill it to the last block.
         std::FILE* f = std::fopen((small / "filler").c_str(), "wb");
         static const char block[4096] = {};
         // Writes zeroed 4096-byte blocks and flushes after each one, until a write or a flush
         // comes up short. At that point the filesystem has no room for the output.
         while (std::fwrite(block, 1, sizeof block, f) == sizeof block && std::fflush(f) == 0) {
         }
         std::fclose(f);
         return small / name;
     }},
    {"read-only file", Cause::ReadOnlyFile,
     [](Scene& s, const std::string& name, std::string&) {
         put(s.dir.path() / name, "old", 0444);
         return s.dir.path() / name;
     }},
    {"no new file in the folder", Cause::NoNewFile,
     [](Scene& s, const std::string& name, std::string&) { return folderIn(s, "closed", 0555) / name; }},
    {"locked by another writer", Cause::Locked,
     [](Scene& s, const std::string& name, std::string&) {
         // The output file is written first and the folder is then closed with 0555, so the output
         // cannot be made as a new file in the folder and can only be reached through the existing
         // file, which holds the lock.
         const fs::path folder = folderIn(s, "fixed");
         put(folder / name, "old");
         ::chmod(folder.c_str(), 0555);
         s.heldLock = ::open((folder / name).c_str(), O_RDWR);
         int error = 0;
         // A timeout of 0 ms takes the lock with a single try. The lock is held by the Scene's
         // open descriptor until the destructor closes it.
         FileLock::lockForWriting(s.heldLock, std::chrono::milliseconds(0), error);
         return folder / name;
     }},
    {"permission", Cause::Permission,
     [](Scene& s, const std::string& name, std::string& skip) {
         // If asOtherUser fails it has set skip, and the path returned below is never used. As
         // root, the 0700 folder owned by the test keeps kUser from reaching the missing inner
         // folder.
         asOtherUser(s, skip);
         return folderIn(s, "private", 0700) / "inner" / name;
     },
     false},
    {"another user's link in a shared folder", Cause::ForeignLink,
     [](Scene& s, const std::string& name, std::string& skip) {
         // The shared folder is world-writable with the sticky bit set. It is taken off the list
         // of folders to reopen, so the destructor leaves its mode as it is.
         const fs::path shared = folderIn(s, "shared", 01777);
         s.reopen.pop_back();
         if (!asOtherUser(s, skip))
             return shared / name;
         // The link points into kUser's private folder, but the link itself belongs to kOther. In
         // a sticky shared folder that is the case the tool must refuse to follow.
         const fs::path home = folderIn(s, "home", 0700);
         EXPECT_EQ(::chown(home.c_str(), kUser, kUser), 0);
         fs::create_symlink(home / name, shared / name);
         EXPECT_EQ(::lchown((shared / name).c_str(), kOther, kOther), 0);
         return shared / name;
     }},
    {"its own input", Cause::OwnSource,
     [](Scene& s, const std::string&, std::string&) { return s.input; }, false},
};

// Single quotes keep a path with spaces or Chinese characters as one shell word.
std::string shellQuoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

struct Outcome {
    bool failed;
    std::string message;
};

// The settings verb is written inside the test process, given only the output's folder with a
// trailing slash. For this reason the test hands prepare that writer's own file name, so the trap
// lies on the file the writer makes. Every other verb runs the command-line tool.
Outcome run(const Verb& verb, Scene& s, const fs::path& out)
{
    if (!verb.command) {
        const SettingsFile settings("DXR1_0PrintSet", "PrintSet", 64);
        std::string error;
        const bool ok = settings.write(out.parent_path().string() + "/", std::vector<char>(64, 'x'), &error);
        return {!ok, error};
    }
    // runAs goes first, so setpriv starts the tool as the other user.
    std::string command = s.runAs + SONDREL_CLI + std::string(" ") + verb.command;
    if (std::string(verb.command) == "report") {
        // The second user may not reach the build folder (a checkout in a
        // private folder): the templates come from the case's own folder.
        fs::path templates = SONDREL_TEMPLATES;
        if (!s.runAs.empty()) {
            templates = s.dir.path() / "templates";
            fs::copy(SONDREL_TEMPLATES, templates, fs::copy_options::recursive);
            ::chmod(templates.c_str(), 0755);
        }
        command += " --templates " + shellQuoted(templates);
    }
    // The redirections run in order: stderr goes to the pipe that runShell reads, and then stdout
    // goes to /dev/null. Only the error messages end up in r.out.
    const ShellRun r = runShell(command + " " + shellQuoted(s.input) + " " + shellQuoted(out) + " 2>&1 >/dev/null");
    return {r.status != 0, r.out};
}

} // namespace

TEST(SaveReasonTest, EveryOutputNamesTheCause)
{
    // Every cause is tried with every verb, except the settings verb for the causes that do not
    // fit it.
    for (const CauseCase& c : kCauses) {
        for (const Verb& verb : kVerbs) {
            SCOPED_TRACE(std::string(c.name) + " × " + verb.name);
            if (!verb.command && !c.settingsToo)
                continue;
            Scene scene;
            std::string skip;
            // Command-line outputs are named after their extension, such as out.pdf. The settings
            // verb must use the file name its writer makes.
            const std::string name = verb.command ? std::string("out") + verb.extension : "DXR1_0PrintSet0.ini";
            const fs::path out = c.prepare(scene, name, skip);
            // A case that cannot be built here is reported and left out, and is not counted as a
            // failure.
            if (!skip.empty()) {
                std::printf("[ skipped  ] %s × %s: %s\n", c.name, verb.name, skip.c_str());
                continue;
            }
            const Outcome o = run(verb, scene, out);
            EXPECT_TRUE(o.failed);
            // The message must contain the cause's own text and the output's prefix, so a user can
            // tell both what failed and why.
            EXPECT_NE(o.message.find(SaveError::text(c.cause)), std::string::npos) << o.message;
            EXPECT_NE(o.message.find(verb.prefix), std::string::npos) << o.message;
        }
    }
}

// A report written over a template would break every later report.
TEST(SaveReasonTest, ReportNeverReplacesATemplate)
{
    TempDir dir;
    const fs::path templates = dir.path() / "templates";
    fs::copy(SONDREL_TEMPLATES, templates, fs::copy_options::recursive);
    // Each .docx template in turn is given as the output of a report that is built with those same
    // templates.
    for (const auto& entry : fs::directory_iterator(templates)) {
        if (entry.path().extension() != ".docx")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto before = TempDir::read(entry.path().string());
        const ShellRun r = runShell(std::string(SONDREL_CLI) + " report --templates " + shellQuoted(templates) + " " +
                                    shellQuoted(std::string(SONDREL_FIXTURES) + "/example.lby") + " " +
                                    shellQuoted(entry.path()) + " 2>&1 >/dev/null");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.out.find(SaveError::text(Cause::OwnSource)), std::string::npos) << r.out;
        // The template's bytes must be unchanged after the refusal, not merely left in place.
        EXPECT_EQ(TempDir::read(entry.path().string()), before);
    }
}
