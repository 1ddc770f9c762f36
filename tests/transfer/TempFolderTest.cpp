// The program's temporary folder: private to the user, and the
// received-data file never written through a planted link.
#include <QTemporaryDir>
#include <gtest/gtest.h>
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
    std::string folder;
    std::string previous;
    TempBase()
    {
        previous = TempFolder::setBaseForTesting(base.path().toStdString());
        folder = base.path().toStdString() + "/sondrel-" + std::to_string(getuid());
    }
    ~TempBase() { TempFolder::setBaseForTesting(previous); }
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

    // A link in place of the folder itself is not used either.
    QTemporaryDir other;
    TempFolder::setBaseForTesting(other.path().toStdString());
    const std::string folder = other.path().toStdString() + "/sondrel-" + std::to_string(getuid());
    ASSERT_EQ(symlink(temp.base.path().toStdString().c_str(), folder.c_str()), 0);
    EXPECT_EQ(TempFolder::path(), "");
}

TEST(TempFolder, TransferWithoutAFileStops)
{
    TempBase temp;
    writeFileBytes(temp.folder, {'x'});  // a file where the folder belongs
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
        EXPECT_FALSE(run.dialog.m_serialPort.isOpen());
        EXPECT_EQ(run.dialog.windowTitle(), QStringLiteral("数据传输设置"));  // not "transferring" while idle
    }
}

} // namespace
