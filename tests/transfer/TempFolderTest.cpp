// The program's temporary folder: private to the user, and the
// received-data file never written through a planted link.
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "DialogDriver.h"
#include "ScriptedCH375.h"
#include "TransferTestSupport.h"
#include "platform/tempfolder/TempFolder.h"

namespace {

// Points the folder at a fresh base for one test and back afterwards.
struct TempBase {
    QTemporaryDir base;
    TempFolder::BaseOverride inBase{base.path().toStdString()};
    std::string folder = base.path().toStdString() + "/sondrel-" + std::to_string(getuid());
};

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(TempFolder, PrivateFolderAndFile)
{
    TempBase temp;
    const std::string dir = TempFolder::path();
    EXPECT_EQ(dir, temp.folder + "/");
    EXPECT_EQ(modeOf(temp.folder), 0700u);
    std::FILE* f = TempFolder::createPrivateFile(TempFolder::kReceivedDataName);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(modeOf(TempFolder::receivedDataPath()), 0600u);

    chmod(temp.folder.c_str(), 0777);  // loosened by someone: tightened again
    EXPECT_EQ(TempFolder::path(), dir);
    EXPECT_EQ(modeOf(temp.folder), 0700u);
}

TEST(TempFolder, RefusesPlantedLinks)
{
    TempBase temp;
    ASSERT_FALSE(TempFolder::path().empty());
    const std::string target = temp.base.path().toStdString() + "/victim";
    writeFileBytes(target, {'k', 'e', 'e', 'p'});
    ASSERT_EQ(symlink(target.c_str(), TempFolder::receivedDataPath().c_str()), 0);
    EXPECT_EQ(TempFolder::createPrivateFile(TempFolder::kReceivedDataName), nullptr);
    EXPECT_EQ(fileBytes(target), QByteArray("keep"));

    // A link in place of the folder itself is not used either: a folder of
    // our own is made beside it for the run.
    QTemporaryDir other;
    const TempFolder::BaseOverride inOther(other.path().toStdString());
    const std::string folder = other.path().toStdString() + "/sondrel-" + std::to_string(getuid());
    ASSERT_EQ(symlink(temp.base.path().toStdString().c_str(), folder.c_str()), 0);
    const std::string instead = TempFolder::path();
    ASSERT_FALSE(instead.empty());
    EXPECT_NE(instead, folder + "/");
    EXPECT_EQ(instead.rfind(other.path().toStdString() + "/sondrel-", 0), 0u) << instead;
    EXPECT_EQ(modeOf(instead), 0700u);
    EXPECT_EQ(TempFolder::path(), instead);  // the same folder for the whole run
}

bool exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// A folder that others could write into is closed again, and what they
// could have planted in it goes; our own plain files stay.
TEST(TempFolder, RepairedFolderKeepsOnlyOurPlainFiles)
{
    TempBase temp;
    const std::string dir = TempFolder::path();
    ASSERT_FALSE(dir.empty());
    writeFileBytes(dir + "DXR1_0PrintSet0.ini", {'o', 'u', 'r', 's'});
    writeFileBytes(temp.base.path().toStdString() + "/elsewhere", {'x'});
    ASSERT_EQ(symlink((temp.base.path().toStdString() + "/elsewhere").c_str(), TempFolder::receivedDataPath().c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(link((temp.base.path().toStdString() + "/elsewhere").c_str(), (dir + "second-name").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "planted").c_str(), 0700), 0);

    // Only readable by others: nothing could have been planted, nothing goes.
    chmod(temp.folder.c_str(), 0755);
    EXPECT_EQ(TempFolder::path(), dir);
    EXPECT_TRUE(exists(dir + "fifo"));

    chmod(temp.folder.c_str(), 0777);
    EXPECT_EQ(TempFolder::path(), dir);
    EXPECT_EQ(modeOf(temp.folder), 0700u);
    EXPECT_EQ(fileBytes(dir + "DXR1_0PrintSet0.ini"), QByteArray("ours"));
    for (const char* name : {TempFolder::kReceivedDataName, "fifo", "second-name", "planted"})
        EXPECT_FALSE(exists(dir + name)) << name;
    EXPECT_EQ(fileBytes(temp.base.path().toStdString() + "/elsewhere"), QByteArray("x"));
}

// Someone else owns the folder's name: it is not used, a fresh folder of
// ours is (needs the right to give a folder away, as root has).
TEST(TempFolder, FolderOfAnotherOwnerIsNotUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a folder of another owner";
    TempBase temp;
    ASSERT_EQ(mkdir(temp.folder.c_str(), 0700), 0);
    ASSERT_EQ(chown(temp.folder.c_str(), 4321, 4321), 0);
    const std::string dir = TempFolder::path();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir, temp.folder + "/");
    struct stat st {};
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    std::FILE* f = TempFolder::createPrivateFile(TempFolder::kReceivedDataName);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(TempFolder::receivedDataPath(), dir + TempFolder::kReceivedDataName);
}

// The window and a report's worker look the folder up at once: when the
// usual name cannot be used, every caller still gets the one fallback
// folder of the run.
TEST(TempFolder, CallersOnSeveralThreadsShareOneFolder)
{
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TempBase temp;
        std::FILE* blocker = std::fopen(temp.folder.c_str(), "w");  // a file where the folder would be
        ASSERT_NE(blocker, nullptr);
        std::fclose(blocker);
        std::vector<std::vector<std::string>> seen(kThreads);
        std::latch go(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&seen, &go, t] {
                go.arrive_and_wait();
                for (int i = 0; i < 5; ++i)
                    seen[t].push_back(TempFolder::path());
            });
        for (std::thread& thread : threads)
            thread.join();
        const std::string dir = TempFolder::path();
        ASSERT_FALSE(dir.empty());
        EXPECT_NE(dir, temp.folder + "/");
        for (const auto& paths : seen)
            for (const std::string& path : paths)
                ASSERT_EQ(path, dir);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.base.path().toStdString()), {}), 2);
    }
}

// A FIFO at the received-data name would block an open for writing until
// someone reads it: the transfer refuses it at once instead of freezing.
TEST(TempFolder, FifoAtTheReceivedDataNameDoesNotFreeze)
{
    TempBase temp;
    ASSERT_FALSE(TempFolder::path().empty());
    ASSERT_EQ(mkfifo(TempFolder::receivedDataPath().c_str(), 0600), 0);
    EXPECT_EQ(TempFolder::createPrivateFile(TempFolder::kReceivedDataName), nullptr);
    EXPECT_EQ(TempFolder::openPrivateFileForReading(TempFolder::receivedDataPath()), nullptr);
    ScriptedCH375 usb;
    ScriptedPrompt prompt;
    DialogDriver run;
    run.startUsb();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("初始化临时文件失败！")});
    EXPECT_FALSE(usb.deviceOpen());
}

TEST(TempFolder, TransferWithoutAFileStops)
{
    TempBase temp;
    ASSERT_FALSE(TempFolder::path().empty());
    ASSERT_EQ(mkdir(TempFolder::receivedDataPath().c_str(), 0700), 0);  // a folder where the file belongs
    {
        ScriptedCH375 usb;
        ScriptedPrompt prompt;
        DialogDriver run;
        run.startUsb();
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("初始化临时文件失败！")});
        EXPECT_TRUE(run.dialog.okButton()->isEnabled());
        EXPECT_FALSE(usb.deviceOpen());
    }
    {
        PtyPeer peer(1);
        ScriptedPrompt prompt;
        DialogDriver run;
        run.startSerial(1);
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("初始化临时文件失败！")});
        EXPECT_TRUE(run.dialog.okButton()->isEnabled());
        EXPECT_FALSE(run.dialog.serialSession().serialPort().isOpen());
        EXPECT_EQ(run.dialog.windowTitle(), QStringLiteral("数据传输设置"));  // not "transferring" while idle
    }
}

} // namespace
