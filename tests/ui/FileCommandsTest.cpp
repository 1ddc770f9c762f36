// Open, save, save as, selective save, New and the save question.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "document/SaveBackup.h"

#include "UiFixture.h"

namespace {

class FileTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Every test writes its files into this temporary folder, so a folder that could not be
        // made would break them all.
        ASSERT_TRUE(dir.isValid());
    }
    // Answers every file dialog with `name` in the temporary folder,
    // appending the default suffix the way the dialog does.
    void chooseFile(const QString& name)
    {
        services.commands.files = CFileChooser([this, name](const CFileChooser::Request& r) {
            requests.push_back(r);
            // An empty name stands for a cancelled dialog.
            if (name.isEmpty())
                return QString();
            QString path = dir.filePath(name);
            // The default suffix is added only for save requests whose name has none. "first"
            // becomes first.lby, "abc" with a txt suffix becomes abc.txt, and "copy.lby" stays as
            // it is.
            if (r.save && QFileInfo(name).suffix().isEmpty())
                path += QLatin1Char('.') + r.defaultSuffix;
            return path;
        });
    }
    QByteArray bytes(const QString& name)
    {
        QFile f(dir.filePath(name));
        // Returns an empty array when the file cannot be read, so a size check on a missing file
        // fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::vector<CFileChooser::Request> requests;
};

// An untitled document asks for a name, proposing the untitled name with the lby suffix. The
// result must be exactly 21 + 305 + 16 = 342 bytes, and it becomes the title, the window title and
// the first recent file.
TEST_F(FileTest, SaveWithoutNameAsksForOneAndTakesIt)
{
    load({makeComponent("A", 100, 8, -5, {100, 101})});
    doc().setModifiedFlag(true);
    chooseFile(QStringLiteral("first"));
    EXPECT_TRUE(frame()->executeCommand(Cmd::FileSave));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("测厚文件"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("lby"));
    EXPECT_EQ(bytes(QStringLiteral("first.lby")).size(), 21 + 305 + 16);
    EXPECT_EQ(doc().title(), "first.lby");
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("first.lby - 岚衡科技板厚检测分析软件V1.0"));
    EXPECT_EQ(app->recentFiles().files().value(0), dir.filePath(QStringLiteral("first.lby")));
    // Saving again writes to the same file without asking.
    frame()->executeCommand(Cmd::FileSave);
    EXPECT_EQ(requests.size(), 1u);
}

// Components 1 and 3 (C2 and C4) are checked. The save request has txt as its default suffix, so
// "abc" is written as abc.txt, and reading it back gives the checked components in list order.
TEST_F(FileTest, SelectiveSaveWritesTheCheckedComponentsInListOrder)
{
    std::vector<ComponentRecord> five = fiveComponents();
    five[1].checkFlag = 1;
    five[3].checkFlag = 1;
    load(std::move(five));
    chooseFile(QStringLiteral("abc"));
    frame()->executeCommand(Cmd::SaveChecked);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("测厚文件.lby"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("txt"));
    CSondrelDoc saved;
    ASSERT_EQ(saved.readFile(dir.filePath(QStringLiteral("abc.txt")).toStdString()), CSondrelDoc::OpenResult::Read);
    ASSERT_EQ(saved.componentCount(), 2);
    EXPECT_EQ(saved.component(0).nameBytes(), "C2");
    EXPECT_EQ(saved.component(1).nameBytes(), "C4");
    EXPECT_EQ(doc().title(), "测厚文件");  // the document's identity stays
}

// With nothing checked the command is disabled, so saveChecked is called directly to show its
// prompt. After checkAll, the path inside folders that do not exist produces the open-failure
// message.
TEST_F(FileTest, SelectiveSaveReportsNothingCheckedAndUnwritableFiles)
{
    load(fiveComponents());
    chooseFile(QStringLiteral("no/such/folder/x.lby"));
    frame()->workspace()->onSelectionChange();
    frame()->setActivePane(frame()->table());
    EXPECT_FALSE(frame()->executeCommand(Cmd::SaveChecked));  // disabled
    frame()->documentCommands().saveChecked();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("请选择要保存的构件！"));
    frame()->workspace()->checkAll();
    frame()->executeCommand(Cmd::SaveChecked);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, QStringLiteral("文件打开失败!"));
}

// Cancel on the save question stops before any file dialog is shown. No discards the changes,
// opens the other file unmodified with no undo history, and puts it first among the recent files,
// where RecentFile1 opens it again.
TEST_F(FileTest, OpenAsksAboutChangesFirst)
{
    load({makeComponent("Old", 100, 8, -5, {100})});
    CSondrelDoc other;
    other.replaceComponents({makeComponent("New1", 100, 8, -5, {100}), makeComponent("New2", 90, 8, -5, {})});
    ASSERT_TRUE(other.saveAll(dir.filePath(QStringLiteral("other.lby")).toStdString()));
    doc().setModifiedFlag(true);
    chooseFile(QStringLiteral("other.lby"));
    prompt.answer(Prompt::Cancel);
    frame()->executeCommand(Cmd::FileOpen);
    EXPECT_EQ(prompt.shown.back().text, QStringLiteral("将改动保存到 测厚文件？"));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(doc().componentCount(), 1);
    prompt.answer(Prompt::No);
    frame()->executeCommand(Cmd::FileOpen);
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("New2"));
    EXPECT_EQ(doc().title(), "other.lby");
    EXPECT_FALSE(doc().isModified());
    EXPECT_FALSE(enabled(Cmd::Undo));
    // The recent entry opens it again.
    EXPECT_TRUE(enabled(Cmd::RecentFile1));
    load({});
    frame()->executeCommand(Cmd::RecentFile1);
    EXPECT_EQ(doc().componentCount(), 2);
}

TEST_F(FileTest, AFileThatCannotBeReadShowsTheReadErrorAndLeavesNoComponents)
{
    // A header followed by a count of 20001 and no data after it.
    QByteArray data("MORVANTE.LB.\0\0\0", 15);
    const int32_t count = 20001;
    data += QByteArray("\x02\x00", 2) + QByteArray(reinterpret_cast<const char*>(&count), 4);
    QFile f(dir.filePath(QStringLiteral("bad.lby")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    load(fiveComponents());
    // The call still returns true: the read error is shown, and the five components loaded before
    // are gone from the list.
    EXPECT_TRUE(app->openDocumentFile(f.fileName()));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("读数据错误！请将该软件重新运行！"));
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(app->openDocumentFile(dir.filePath(QStringLiteral("missing.lby"))));
}

// A file whose in-place save was cut short opens, and the user is told
// where its old content was kept.
TEST_F(FileTest, OpeningAFileWithAnInterruptedSaveSaysWhereTheOldContentIs)
{
    // The backup location is moved inside the temporary folder so that the copy kept below lands
    // there. The variable is unset once the file is open.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    load(fiveComponents());
    const QString path = dir.filePath(QStringLiteral("slab.lby"));
    ASSERT_TRUE(doc().saveAll(path.toStdString()));
    SaveBackup copy;  // left behind, as by a save that was killed
    const int fd = ::open(path.toUtf8().constData(), O_RDONLY);
    int error = 0;
    // keep copies the saved file through its descriptor, leaving a backup the way an interrupted
    // in-place save would.
    ASSERT_TRUE(copy.keep(fd, "slab.lby", error));
    ::close(fd);
    EXPECT_TRUE(app->openDocumentFile(path));
    qunsetenv("XDG_DATA_HOME");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.contains(QString::fromStdString(copy.path()))) << prompt.shown[0].text.toStdString();
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("上次保存该文件时被中断")));
    EXPECT_EQ(list()->count(), 5);
}

// The same refusal message appears through the open command, a recent entry and the command line.
// The document keeps its components, its path and its modified flag, and the refused file is
// dropped from the recent list even after being added.
TEST_F(FileTest, AFileThatIsNotAMeasurementFileLeavesTheDocumentAsItWas)
{
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Meeting notes, not measurements.\n");
    text.close();
    load(fiveComponents());
    doc().setPathName(dir.filePath(QStringLiteral("mine.lby")).toStdString());
    doc().setModifiedFlag(true);
    const QString message = QStringLiteral("%1 不是测厚文件。").arg(text.fileName());

    // Through the open command, a recent entry and the command line alike.
    prompt.answer(Prompt::No);
    chooseFile(QStringLiteral("notes.txt"));
    frame()->executeCommand(Cmd::FileOpen);
    EXPECT_EQ(prompt.shown.back().text, message);
    EXPECT_EQ(list()->count(), 5);
    EXPECT_EQ(doc().title(), "mine.lby");
    EXPECT_TRUE(doc().isModified());
    EXPECT_FALSE(app->recentFiles().files().contains(text.fileName()));

    app->addRecentFile(text.fileName());
    frame()->executeCommand(Cmd::RecentFile1);
    EXPECT_EQ(prompt.shown.back().text, message);
    EXPECT_EQ(doc().pathName(), dir.filePath(QStringLiteral("mine.lby")).toStdString());
    EXPECT_FALSE(app->recentFiles().files().contains(text.fileName()));

    CSondrelApp started;
    EXPECT_FALSE(started.initInstance({text.fileName()}, false));
    EXPECT_EQ(prompt.shown.back().text, message);
}

// The empty file is made read-only before the save. The save must fail with the read-only
// explanation, the document stays modified, and the file stays at 0 bytes.
TEST_F(FileTest, SaveFailuresSayWhyInChinese)
{
    load(fiveComponents());
    const QString readOnly = dir.filePath(QStringLiteral("ro.lby"));
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    doc().setPathName(readOnly.toStdString());
    doc().setModifiedFlag(true);
    EXPECT_FALSE(frame()->documentCommands().save());
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().text,
              QStringLiteral("保存文件失败：%1\n文件是只读的或属于其他用户，不能覆盖。").arg(readOnly));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(QFileInfo(readOnly).size(), 0);
}

TEST_F(FileTest, SelectiveSaveOnAFullDiskIsNotAnOpenFailure)
{
    const QString small = dir.filePath(QStringLiteral("small"));
    QDir().mkpath(small);
    // Mounting needs privileges, so the test is skipped where the mount is refused.
    if (::mount("tmpfs", small.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "mounting a small filesystem is not permitted here";
    // Three components of 4000 values each do not fit on the 16 KB filesystem.
    std::vector<ComponentRecord> big;
    for (int i = 0; i < 3; ++i)
        big.push_back(makeComponent("B", 100, 8, -5, std::vector<int>(4000, 100), true));
    load(std::move(big));
    chooseFile(QStringLiteral("small/all.lby"));
    // The filesystem is unmounted before the assertions, because a failing ASSERT returns early
    // and would otherwise leave the mount in place.
    frame()->documentCommands().saveChecked();
    ::umount2(small.toLocal8Bit().constData(), MNT_DETACH);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("保存文件失败：")));
    EXPECT_TRUE(prompt.shown[0].text.endsWith(QStringLiteral("磁盘空间不足。")));
}

// Yes writes kept.lby before the new document starts. New then shows the untitled name while
// keeping the single component, unmodified.
TEST_F(FileTest, NewKeepsTheComponentsAndSavingOnYesComesFirst)
{
    load({makeComponent("A", 100, 8, -5, {100})});
    doc().setPathName(dir.filePath(QStringLiteral("kept.lby")).toStdString());
    doc().setModifiedFlag(true);
    prompt.answer(Prompt::Yes);
    frame()->executeCommand(Cmd::FileNew);
    EXPECT_EQ(prompt.shown.back().text, QStringLiteral("将改动保存到 kept.lby？"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kept.lby"))));
    EXPECT_EQ(doc().title(), "测厚文件");
    EXPECT_EQ(doc().componentCount(), 1);
    EXPECT_FALSE(doc().isModified());
}

// close() returns false and the window stays visible when the save question is cancelled. No lets
// it close.
TEST_F(FileTest, ClosingAModifiedDocumentAsksAndCancelKeepsTheWindow)
{
    load({makeComponent("A", 100, 8, -5, {100})});
    doc().setModifiedFlag(true);
    prompt.answer(Prompt::Cancel);
    EXPECT_FALSE(frame()->close());
    EXPECT_TRUE(frame()->isVisible());
    prompt.answer(Prompt::No);
    EXPECT_TRUE(frame()->close());
}

TEST_F(FileTest, FileDialogsStartInTheDocumentsFolderOrTheLastOne)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("site")));
    const QString site = dir.filePath(QStringLiteral("site"));
    CSondrelDoc source;
    source.replaceComponents({makeComponent("S", 100, 8, -5, {100})});
    ASSERT_TRUE(source.saveAll((site + QStringLiteral("/slab.lby")).toStdString()));
    ASSERT_TRUE(app->openDocumentFile(site + QStringLiteral("/slab.lby")));
    // The working folder is somewhere else and is never offered.
    QTemporaryDir elsewhere;
    const QString working = QDir::currentPath();
    // The working folder is moved elsewhere, then restored after the dialog, to show that the
    // dialog's start folder ignores it.
    QDir::setCurrent(elsewhere.path());

    QString shownFolder;
    QStringList shownSelection;
    // A zero-delay timer fires inside the modal dialog's event loop. It reads the folder and
    // selection the real file dialog shows, then rejects the dialog so the command returns.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shownFolder = dialog->directory().absolutePath();
            shownSelection = dialog->selectedFiles();
            dialog->reject();
        }
    });
    frame()->executeCommand(Cmd::FileSaveAs);
    QDir::setCurrent(working);
    EXPECT_EQ(shownFolder, QFileInfo(site).absoluteFilePath());
    EXPECT_EQ(shownSelection, QStringList{QFileInfo(site).absoluteFilePath() + QStringLiteral("/slab.lby")});

    // Every request names the document; without one the last folder holds.
    chooseFile(QStringLiteral("copy.lby"));
    // Nothing is checked yet, so this run is disabled and makes no request, and only the run after
    // checkAll is recorded. That run saves copy.lby in the temporary folder, which becomes the
    // last folder.
    frame()->executeCommand(Cmd::SaveChecked);
    frame()->workspace()->checkAll();
    frame()->executeCommand(Cmd::SaveChecked);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].documentPath, site + QStringLiteral("/slab.lby"));
    EXPECT_EQ(CFileChooser::lastFolder(), QFileInfo(dir.path()).absoluteFilePath());
    doc().setPathName({});
    // With no document path, and likewise with a path whose folder does not exist, the start
    // folder falls back to the last folder used.
    EXPECT_EQ(CFileChooser::startFolder({}), QFileInfo(dir.path()).absoluteFilePath());
    CFileChooser::Request gone;
    gone.documentPath = dir.filePath(QStringLiteral("removed/x.lby"));
    EXPECT_EQ(CFileChooser::startFolder(gone), QFileInfo(dir.path()).absoluteFilePath());
}

// A path given at start is opened, one component with its file name in the window title. A path
// that does not exist makes initInstance return false.
TEST_F(UiTest, CommandLineFileIsOpenedAtStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start.lby"));
    CSondrelDoc source;
    source.replaceComponents({makeComponent("S", 100, 8, -5, {100, 120})});
    ASSERT_TRUE(source.saveAll(path.toStdString()));
    CSondrelApp second;
    ASSERT_TRUE(second.initInstance({path}, false));
    EXPECT_EQ(second.document().componentCount(), 1);
    EXPECT_EQ(second.mainFrame()->windowTitle(), QStringLiteral("start.lby - 岚衡科技板厚检测分析软件V1.0"));
    CSondrelApp third;
    EXPECT_FALSE(third.initInstance({dir.filePath(QStringLiteral("absent.lby"))}, false));
}

}  // namespace
