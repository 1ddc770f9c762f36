// Saving as every build does it, Linux and Windows alike: names in Chinese,
// from GBK records and of the longest length, refusals, libraries writing
// through the staging path, writing in place, a file another program holds
// open, and the temporary folder. Only portable calls here, so that the same
// cases run on both.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "document/AtomicFileWriter.h"
#include "document/SaveError.h"
#include "document/StagingFile.h"
#include "platform/files/NativeFile.h"
#include "platform/gbk/GbkCodec.h"
#include "platform/tempfolder/TempFolder.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using Failure = AtomicFileWriter::Failure;

// `std::filesystem::path::u8string` gives `char8_t` text in C++20, so its bytes are copied one by
// one into the `std::string` that the writer and NativeFile take.
std::string utf8Of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Byte i is seed + 7*i cut to 8 bits, so seed 1 gives 1, 8, 15, 22 and so on. Because 7 and 256
// share no factor, the run repeats only every 256 bytes. Two different seeds differ from byte 0
// onward, so they give different contents of any nonzero length.
Bytes pattern(std::size_t size, unsigned char seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return bytes;
}

// Opens through NativeFile, so the UTF-8 name reaches the system through the same conversion the
// code under test uses. It returns true only when every byte was written and fclose succeeded, and
// it closes the file even after a short write.
bool put(const fs::path& path, const Bytes& bytes)
{
    std::FILE* f = NativeFile::open(utf8Of(path), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Reads in 4096-byte blocks until fread gives 0. A file that cannot be opened reads as empty, so
// comparing it with non-empty content still fails.
Bytes get(const fs::path& path)
{
    Bytes bytes;
    std::FILE* f = NativeFile::open(utf8Of(path), "rb");
    if (!f)
        return bytes;
    unsigned char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

// A descriptor of an existing file, as the writer opens a file it writes in place.
int openForWriting(const fs::path& path)
{
#ifdef _WIN32
    // Neither call passes a create or truncate flag, so the file must already exist and keeps its
    // old length; shortening it is left to copyInto, which the shrink cases check. `_O_BINARY`
    // stops Windows from translating line ends. Both calls return -1 on failure, which the caller
    // catches with ASSERT_GE.
    return _wopen(path.c_str(), _O_RDWR | _O_BINARY);
#else
    return open(path.c_str(), O_RDWR | O_CLOEXEC);
#endif
}

void closeFd(int fd)
{
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}

// Lists only the folder's own entries as UTF-8 names, not what lies in subfolders. Comparing the
// set before and after a save shows a staging file left behind or a name stored with other bytes.
std::set<std::string> entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(utf8Of(e.path().filename()));
    return names;
}

// The two directions differ: making the file read-only removes write for owner, group and others,
// while making it writable again adds only owner write, which is what the running user needs.
void setWritable(const fs::path& path, bool writable)
{
    constexpr fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, writable ? fs::perms::owner_write : write,
                    writable ? fs::perm_options::add : fs::perm_options::remove);
}

// failure stays None unless the writer fills it. ok and error come from the same call.
struct Result {
    bool ok = false;
    std::string error;
    Failure failure = Failure::None;
};

// The producer hands the whole buffer to the sink in one write and returns the sink's answer, so
// only a refusing sink makes the producer report failure.
Result save(const fs::path& path, const Bytes& bytes)
{
    Result r;
    r.ok = AtomicFileWriter::write(
        utf8Of(path), [&](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); }, &r.error, &r.failure);
    return r;
}

// Returns false as soon as an ASCII Latin letter appears. Digits, punctuation and multibyte text
// pass, so it checks that a message carries no Latin-letter words.
bool onlyChinese(const std::string& text)
{
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return false;
    return true;
}

// Whether the system knows the file under this UTF-16 name: the UTF-8 path
// was turned into the right wide name, not into bytes of some code page.
bool existsUnderWideName(const fs::path& folder, const std::wstring& wide)
{
#ifdef _WIN32
    // Asks for the name built directly from UTF-16, so a name the writer had passed through a code
    // page would not be found. Off Windows the wide name is unused and only the folder's existence
    // is checked; there the name is checked by the entries comparison instead.
    return ::GetFileAttributesW((folder.wstring() + L"\\" + wide).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    (void)wide;
    return fs::exists(folder);
#endif
}

// 100 bytes against 300000: kOld and kNew differ in both length and content, so a partial or
// skipped write cannot pass for the new content.
const Bytes kOld = pattern(100, 1);
const Bytes kNew = pattern(300000, 9);  // larger than the writer's buffer

// Joins `times` copies of the text. With a multibyte character, the byte length grows by that
// character's size each time.
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// utf8 is the name handed to the writer; wide is the UTF-16 name the system should then know the
// file by.
struct NameCase {
    const char* label;
    std::string utf8;
    std::wstring wide;
};

// For the longest cases, 251 'n' plus ".lby" is 255 characters. 80 copies of a three-byte UTF-8
// character plus ".lby" is 244 bytes but 84 UTF-16 units. The GBK case sends its bytes through
// GbkCodec::toUtf8 first, so it also checks that codec's output as a file name.
const NameCase kNames[] = {
    {"plain", "plain.lby", L"plain.lby"},
    {"Chinese", "板厚检测.lby", L"\u677F\u539A\u68C0\u6D4B.lby"},
    {"decoded from a GBK record", GbkCodec::toUtf8("\xB2\xE2\xBA\xF1") + ".xlsx", L"\u6D4B\u539A.xlsx"},
    {"eighty Chinese characters", repeated("板", 80) + ".lby", std::wstring(80, L'\u677F') + L".lby"},
    {"255 characters", std::string(251, 'n') + ".lby", std::wstring(251, L'n') + L".lby"},
};

} // namespace

TEST(PortableSaveTest, NamesArriveAsWrittenInAChineseFolder)
{
    // Every name is tried four ways: as a new file or over an old one, and with the unnamed or the
    // named staging file.
    for (const NameCase& c : kNames) {
        for (const bool existing : {false, true}) {
            for (const bool unnamed : {true, false}) {
                SCOPED_TRACE(std::string(c.label) + (existing ? ", over an old file" : ", new")
                             + (unnamed ? "" : ", named staging file"));
                // Lives to the end of the iteration, so the save in it uses the staging kind the
                // trace names.
                const StagingFile::UnnamedOverride staging(unnamed);
                TempDir dir;
                // The folder name is Chinese too, so the folder part of the path is converted as
                // well, not only the file name.
                const fs::path folder = dir.path() / NativeFile::toPath("检测报告");
                fs::create_directory(folder);
                const fs::path target = folder / NativeFile::toPath(c.utf8);
                if (existing) {
                    ASSERT_TRUE(put(target, kOld));
                }
                const Result r = save(target, kNew);
                EXPECT_TRUE(r.ok) << r.error;
                EXPECT_EQ(get(target), kNew);
                // Expects exactly one entry with the very bytes of utf8: no staging file is left
                // and the name was not rewritten.
                EXPECT_EQ(entries(folder), std::set<std::string>{c.utf8});
                EXPECT_TRUE(existsUnderWideName(folder, c.wide));
            }
        }
    }
}

TEST(PortableSaveTest, RefusalsSayWhyAndKeepTheOldFile)
{
    const struct {
        const char* label;
        const char* name;  // inside the test's folder
        bool existing;     // an old file stands there
        bool readOnly;
        const char* message;
    } cases[] = {
        {"read-only file", "只读.lby", true, true, SaveError::text(SaveError::Cause::ReadOnlyFile)},
        {"a folder", "子文件夹", false, false, SaveError::text(SaveError::Cause::Folder)},
        {"missing folder", "不存在/x.lby", false, false, SaveError::text(SaveError::Cause::NoFolder)},
        {"name ending in a separator", "报告/", false, false, SaveError::text(SaveError::Cause::Folder)},
        {"name of 256 characters", nullptr, false, false, "文件名太长"},
    };
    // Each case gets a fresh folder that holds the subfolder the "a folder" case aims at.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        fs::create_directory(dir.path() / NativeFile::toPath("子文件夹"));
        // 252 'n' plus ".lby" makes 256 characters, one past the 255-character name that saves in
        // the first test. Its message is compared as literal text, not through SaveError::text.
        const std::string name = c.name ? c.name : std::string(252, 'n') + ".lby";
        const fs::path target = dir.path() / NativeFile::toPath(name);
        if (c.existing) {
            ASSERT_TRUE(put(target, kOld));
        }
        // Only the read-only case sets this, after the file was written.
        if (c.readOnly)
            setWritable(target, false);
        // Taken after setup, so the only difference a refused save could make here is a file left
        // in the folder.
        const std::set<std::string> before = entries(dir.path());

        const Result r = save(target, kNew);
        EXPECT_FALSE(r.ok);
        // Every refusal is expected at the open stage, before any content is produced.
        EXPECT_EQ(r.failure, Failure::Open);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        // The reason must contain no Latin letters, whatever cause produced it.
        EXPECT_TRUE(onlyChinese(r.error)) << r.error;
        // Only the read-only case has old content that must survive.
        if (c.existing) {
            EXPECT_EQ(get(target), kOld);
        }
        EXPECT_EQ(entries(dir.path()), before);
        // Windows does not delete a read-only file, so write permission goes back before the
        // folder is removed.
        if (c.readOnly)
            setWritable(target, true);
    }
}

// Spreadsheet and zip libraries open the staging path themselves.
TEST(PortableSaveTest, LibrariesWriteThroughTheStagingPath)
{
    // Both staging kinds must give the library a path it can open by itself.
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed staging file" : "named staging file");
        const StagingFile::UnnamedOverride staging(unnamed);
        TempDir dir;
        const fs::path folder = dir.path() / NativeFile::toPath("数据表");
        fs::create_directory(folder);
        const fs::path target = folder / NativeFile::toPath("测厚.xlsx");
        ASSERT_TRUE(put(target, kOld));
        std::string staged;
        std::string error;
        // The callback opens the staging path itself, as a library would, and its return value
        // decides the save. `staged` keeps the path to show that one was given.
        EXPECT_TRUE(AtomicFileWriter::writeViaPath(utf8Of(target), [&](const std::string& path) {
            staged = path;
            return put(NativeFile::toPath(path), kNew);
        }, &error)) << error;
        EXPECT_EQ(get(target), kNew);
        EXPECT_EQ(entries(folder), std::set<std::string>{"测厚.xlsx"});
        EXPECT_FALSE(staged.empty());

        // Writes three bytes and then reports failure through `&& false`, so the writer has a
        // partly written staging file that it must not install.
        EXPECT_FALSE(AtomicFileWriter::writeViaPath(utf8Of(target), [](const std::string& path) {
            return put(NativeFile::toPath(path), {1, 2, 3}) && false;
        }, &error));
        // The message is the producer cause followed directly by the kept-old note, with nothing
        // in between.
        EXPECT_EQ(error, SaveError::text(SaveError::Cause::Producer) + std::string(SaveError::kKeptOld));
        // Still kNew from the first save: the failed producer's three bytes never reached the
        // target.
        EXPECT_EQ(get(target), kNew);
        // The staging file the failing producer wrote is no longer in the folder.
        EXPECT_EQ(entries(folder), std::set<std::string>{"测厚.xlsx"});
    }
}

// The content made outside the user's folder, then copied over a file that
// can only be written in place: longer and shorter than before.
TEST(PortableSaveTest, CopyingIntoAFileInPlace)
{
    const struct {
        const char* label;
        std::size_t oldSize;
        std::size_t newSize;
    } cases[] = {
        {"grows", 100, 300000},
        {"shrinks", 300000, 100},
        {"becomes empty", 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path target = dir.path() / NativeFile::toPath("原处.lby");
        ASSERT_TRUE(put(target, pattern(c.oldSize, 1)));
        const Bytes content = pattern(c.newSize, 5);
        // Each case copies into the target twice, without and with a staging path; the second pass
        // writes over what the first one left.
        for (const bool needsPath : {false, true}) {
            StagingFile staging;
            // needsPath goes to createDetached, and writeAll fills the staging file before any
            // descriptor to the target is opened.
            ASSERT_TRUE(staging.createDetached(needsPath));
            ASSERT_TRUE(staging.writeAll(content.data(), content.size()));
            // The target is opened without truncation, so the shrink and empty cases pass only if
            // copyInto cuts the file to the new length.
            const int out = openForWriting(target);
            ASSERT_GE(out, 0);
            // `touched` is filled by copyInto and not checked here.
            bool touched = false;
            EXPECT_TRUE(staging.copyInto(out, touched)) << staging.error();
            closeFd(out);
            EXPECT_EQ(get(target), content);
        }
        // After both passes, no staging file sits next to the target.
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"原处.lby"});
    }
}

// A file another program holds open: Windows does not let a file that is
// open without delete sharing be replaced, so the save fails, naming the
// other program and keeping the old file; elsewhere the reader keeps what
// it opened and the name gets the new content.
TEST(PortableSaveTest, FileHeldOpenByAnotherProgram)
{
    TempDir dir;
    const fs::path target = dir.path() / NativeFile::toPath("打开中.xlsx");
    ASSERT_TRUE(put(target, kOld));
    // A read handle held open while the save runs.
    std::FILE* reader = NativeFile::open(utf8Of(target), "rb");
    ASSERT_NE(reader, nullptr);
    const Result r = save(target, kNew);
    // Closed before the checks, so reading the result and removing the folder are not held up by
    // this handle.
    std::fclose(reader);
#ifdef _WIN32
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, Failure::Write);
    // The test expects the writer to report the other program's handle as EBUSY, with the describe
    // text followed directly by the kept-old note.
    EXPECT_EQ(r.error, SaveError::describe(EBUSY) + SaveError::kKeptOld);
    EXPECT_TRUE(onlyChinese(r.error)) << r.error;
    EXPECT_EQ(get(target), kOld);
#else
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(get(target), kNew);
#endif
    // On every system the folder ends with only the target: no staging file stays, whether the
    // save succeeded or failed.
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"打开中.xlsx"});
}

// The program's temporary folder, also under a Chinese user name: a folder
// given with its separator, in which private files are made and read back.
TEST(PortableSaveTest, TemporaryFolderHoldsPrivateFiles)
{
    // Without an override this is the program's usual temporary folder.
    const std::string usual = TempFolder::path();
    ASSERT_FALSE(usual.empty());
    // The trailing separator lets callers append a file name directly, as the last check does with
    // `folder + kReceivedDataName`.
    EXPECT_TRUE(usual.back() == '/' || usual.back() == '\\') << usual;
    EXPECT_TRUE(fs::is_directory(NativeFile::toPath(usual))) << usual;

    TempDir dir;
    const std::string base = utf8Of(dir.path() / NativeFile::toPath("张三"));
    fs::create_directory(NativeFile::toPath(base));
    // While inBase lives, TempFolder builds its folder under base. `rfind(base, 0) == 0` below is
    // true only when folder starts with base.
    const TempFolder::BaseOverride inBase(base);
    const std::string folder = TempFolder::path();
    EXPECT_EQ(folder.rfind(base, 0), 0u) << folder;
    std::FILE* out = TempFolder::createPrivateFile(TempFolder::kReceivedDataName);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::fwrite(kOld.data(), 1, kOld.size(), out), kOld.size());
    std::fclose(out);
    std::FILE* in = TempFolder::openPrivateFileForReading(TempFolder::receivedDataPath());
    ASSERT_NE(in, nullptr);
    // The buffer is one byte larger than what was written, so fread returning exactly
    // `kOld.size()` shows the file holds nothing more. pop_back then drops the spare byte before
    // comparing.
    Bytes back(kOld.size() + 1);
    EXPECT_EQ(std::fread(back.data(), 1, back.size(), in), kOld.size());
    std::fclose(in);
    back.pop_back();
    EXPECT_EQ(back, kOld);
    // Reads the file again by joining the folder and the name, showing that createPrivateFile and
    // receivedDataPath refer to the same place.
    EXPECT_EQ(get(NativeFile::toPath(folder + TempFolder::kReceivedDataName)), kOld);
}
