// "生成Excel报表" from the window: the save dialog, the written file, opening
// it, and the messages when something stands in the way.
#include <QFile>
#include <new>
#include <stdexcept>

#include "UiFixture.h"
#include "platform/commands/DesktopOpener.h"
#include "reports/ui/ExcelSheetCommand.h"
#include "tests/support/WorkerExceptions.h"

namespace {

// The file chooser returns whatever answer holds, where an empty string stands for a cancelled
// dialog, and records every request. The desktop opener records each path and reports openerWorks
// as its outcome.
class ExcelSheetCommandTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        services.commands.files = CFileChooser([this](const CFileChooser::Request& r) {
            requests.push_back(r);
            return answer;
        });
        services.commands.desktop = CDesktopOpener([this](const QString& path) {
            opened.push_back(path);
            return openerWorks;
        });
    }
    void TearDown() override
    {
        UiTest::TearDown();
    }
    // Reads the file's first two bytes, or returns an empty array when it cannot be opened. An
    // xlsx file is a zip archive, so a written sheet starts with "PK".
    QByteArray head(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(2) : QByteArray();
    }

    QTemporaryDir dir;
    QString answer;
    bool openerWorks = true;
    std::vector<CFileChooser::Request> requests;
    QStringList opened;
};

} // namespace

// The proposed name is the document's name with the xlsx suffix in place of lby. The written file
// is opened once, no message appears, and the export leaves the document unmodified.
TEST_F(ExcelSheetCommandTest, WritesTheChosenFileAndOpensIt)
{
    load({makeComponent("A", 100, 8, -5, {101, 102}, true), makeComponent("B", 100, 8, -5, {99})});
    doc().setPathName(dir.filePath(QStringLiteral("楼板.lby")).toStdString());
    answer = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(frame()->executeCommand(Cmd::ExcelSheet));

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("楼板.xlsx"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("xlsx"));
    EXPECT_TRUE(requests[0].nameFilter.contains(QStringLiteral("*.xlsx")));
    EXPECT_EQ(requests[0].documentPath, dir.filePath(QStringLiteral("楼板.lby")));
    EXPECT_EQ(opened, QStringList{answer});
    EXPECT_EQ(head(answer), QByteArray("PK"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(doc().isModified());
}

// With the opener failing, the only message gives the file's path in native separators. With no
// document path, the proposed name falls back to the untitled name plus the xlsx suffix.
TEST_F(ExcelSheetCommandTest, TellsWhereTheFileIsWhenNothingOpensIt)
{
    load({makeComponent("A", 100, 8, -5, {101}, true)});
    answer = dir.filePath(QStringLiteral("out.xlsx"));
    openerWorks = false;
    frame()->executeCommand(Cmd::ExcelSheet);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Excel报表已生成：%1").arg(QDir::toNativeSeparators(answer)));
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("测厚文件.xlsx"));
}

// The first part runs on an empty document, the second with an empty answer (cancel), and the
// third with a path in a folder that does not exist, which must fail.
TEST_F(ExcelSheetCommandTest, CancelFailureAndEmptyDocument)
{
    // Without components the command is disabled and does nothing when run.
    CExcelSheetCommand(doc(), *frame(), services.commands, services.reports).run();
    EXPECT_FALSE(frame()->executeCommand(Cmd::ExcelSheet));
    EXPECT_TRUE(requests.empty());

    load({makeComponent("A", 100, 8, -5, {101}, true)});
    answer.clear();  // the dialog cancelled
    frame()->executeCommand(Cmd::ExcelSheet);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(opened.isEmpty());

    answer = dir.filePath(QStringLiteral("missing/out.xlsx"));
    frame()->executeCommand(Cmd::ExcelSheet);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("生成Excel报表失败")));
    EXPECT_TRUE(opened.isEmpty());
}

// An exception in the writer's thread ends the command with its failure
// message; the program goes on.
TEST_F(ExcelSheetCommandTest, AnExceptionOnTheWorkerIsAFailureMessage)
{
    load({makeComponent("A", 100, 8, -5, {101}, true)});
    answer = dir.filePath(QStringLiteral("out.xlsx"));
    for (const WorkerException& c : workerExceptions()) {
        SCOPED_TRACE(c.thrown);
        prompt.shown.clear();
        services.reports.writeSheet = [&](const ExcelSheet&, const std::string&, std::string*,
                                          const XlsxSheetWriter::Progress&, const std::vector<std::string>&) -> bool {
            c.raise();
            return true;
        };
        frame()->executeCommand(Cmd::ExcelSheet);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, QStringLiteral("生成Excel报表失败：") + QString::fromUtf8(c.reason));
        EXPECT_TRUE(opened.isEmpty());
    }
}
