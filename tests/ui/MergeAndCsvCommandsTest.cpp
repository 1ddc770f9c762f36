// "合并文件" and "导出CSV" from the window: the file dialogs, what the
// document and the list show after a merge and its undo, the written CSV,
// and the messages when something stands in the way.
#include <QFile>

#include "UiFixture.h"
#include "platform/commands/DesktopOpener.h"
#include "reports/CsvExport.h"
#include "transfer/DocumentMerge.h"
#include "transfer/ReplyBuilder.h"

namespace {

// Both choosers record every request. The single-file one answers answers.value(0), which is an
// empty string when answers is empty or holds one empty entry, and the tests use that as a cancel.
// The many-file one answers the whole list.
class MergeAndCsvTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        services.commands.files = CFileChooser(
            [this](const CFileChooser::Request& r) {
                requests.push_back(r);
                return answers.value(0);
            },
            [this](const CFileChooser::Request& r) {
                requests.push_back(r);
                return answers;
            });
        // Records each path and reports success, so a test can check that nothing was handed to
        // the desktop.
        services.commands.desktop = CDesktopOpener([this](const QString& path) {
            opened.push_back(path);
            return true;
        });
    }
    // A measurement file of the given components, written as Save writes it.
    QString saved(const QString& name, std::vector<ComponentRecord> components)
    {
        // A separate document, so writing the file leaves the window's document untouched.
        CSondrelDoc other;
        other.replaceComponents(std::move(components));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(other.saveAll(path.toStdString()));
        return path;
    }
    QStringList listNames()
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->item(i)->text();
        return names;
    }

    QTemporaryDir dir;
    QStringList answers;
    std::vector<CFileChooser::Request> requests;
    QStringList opened;
};

TEST_F(MergeAndCsvTest, MergingTwoFilesAppendsThemAsOneStepWithSuffixedNames)
{
    // The window's document already holds A and B. The measured file brings a second A, which must
    // become "A (2)". The received reply adds the generated components after it.
    load({makeComponent("A", 100, 8, -5, {100, 101}), makeComponent("B", 100, 8, -5, {99})});
    // Gives the chooser a documentPath to check, and gives the title that must stay "楼板.lby" after
    // the merge.
    doc().setPathName(dir.filePath(QStringLiteral("楼板.lby")).toStdString());
    doc().setModifiedFlag(false);
    const QString measured = saved(QStringLiteral("二层.lby"), {makeComponent("A", 120, 8, -5, {121, 119, 118})});
    const QString received = dir.filePath(QStringLiteral("DXR_TemDataFile.tem"));
    {
        const auto reply = ReplyBuilder::build(ReplyBuilder::generate(2, 3));
        QFile f(received);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The reply bytes are written unchanged, so the merge reads them as a received .tem file.
        f.write(reinterpret_cast<const char*>(reply.data()), qint64(reply.size()));
    }
    // Both files come back from one many-file request, which is why exactly one request with both
    // *.lby and *.tem in its filter is expected.
    answers = {measured, received};
    ASSERT_TRUE(enabled(Cmd::MergeFiles));
    ASSERT_TRUE(frame()->executeCommand(Cmd::MergeFiles));

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_TRUE(requests[0].nameFilter.contains(QStringLiteral("*.lby")));
    EXPECT_TRUE(requests[0].nameFilter.contains(QStringLiteral("*.tem")));
    EXPECT_EQ(requests[0].documentPath, dir.filePath(QStringLiteral("楼板.lby")));
    EXPECT_TRUE(prompt.shown.empty());
    // Existing components keep their places; the merged ones follow in the order the files were
    // chosen.
    EXPECT_EQ(listNames(), (QStringList{"A", "B", "A (2)", "B000", "B001"}));
    ASSERT_EQ(doc().componentCount(), 5);
    // Index 2 is the merged A, whose design of 120 also has to show in field 1003 below.
    EXPECT_EQ(doc().component(2).design, 120);
    EXPECT_EQ(doc().selection().current, 2);  // the first merged component is shown
    EXPECT_EQ(panel()->highlightedLines(), std::vector<int32_t>{2});  // and highlighted alone
    EXPECT_EQ(frame()->parameters()->field(1003)->text(), QStringLiteral("120"));
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(doc().title(), "楼板.lby");
    // The whole merge is a single undo step. Undo brings back just A and B, and redo brings back
    // all five.
    EXPECT_EQ(undoCount(), 1);

    ASSERT_TRUE(frame()->executeCommand(Cmd::Undo));
    EXPECT_EQ(listNames(), (QStringList{"A", "B"}));
    ASSERT_TRUE(enabled(Cmd::Redo));
    ASSERT_TRUE(frame()->executeCommand(Cmd::Redo));
    EXPECT_EQ(listNames(), (QStringList{"A", "B", "A (2)", "B000", "B001"}));
}

TEST_F(MergeAndCsvTest, AMergeThatCannotBeDoneChangesNothingAndSaysWhy)
{
    const QString good = saved(QStringLiteral("good.lby"), {makeComponent("G", 100, 8, -5, {100})});
    const QString missing = dir.filePath(QStringLiteral("没有.lby"));
    const QString notMeasurement = dir.filePath(QStringLiteral("notes.lby"));
    {
        QFile f(notMeasurement);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some text, not a measurement file");
    }
    // had is the number of components loaded before the merge. With 20000 already loaded, the one
    // good component would make 20001, which must be refused with kTooManyMessage. In the first
    // case the good file is not merged either, and only the two unreadable paths follow the
    // message, one per line. An empty chosen list stands for a cancelled dialog, and an empty
    // message for no message at all.
    struct Case {
        const char* name;
        int32_t had;
        QStringList chosen;
        QString message;
    } cases[] = {
        {"unreadable files are named", 2, {good, missing, notMeasurement},
         QString::fromUtf8(DocumentMerge::kUnreadableMessage) + "\n" + missing + "\n" + notMeasurement},
        {"past 20000", 20000, {good}, QString::fromUtf8(DocumentMerge::kTooManyMessage)},
        {"cancelled", 2, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument of generate is the component count, as the check of componentCount
        // against had below shows.
        load(ReplyBuilder::generate(c.had, 1));
        doc().setModifiedFlag(false);
        prompt.shown.clear();
        answers = c.chosen;
        const int steps = undoCount();
        ASSERT_TRUE(frame()->executeCommand(Cmd::MergeFiles));
        EXPECT_EQ(prompt.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(doc().componentCount(), c.had);
        // No case may add an undo step, change the count or set the modified flag, so a refused or
        // cancelled merge leaves the document exactly as it was.
        EXPECT_EQ(undoCount(), steps);
        EXPECT_FALSE(doc().isModified());
    }
}

TEST_F(MergeAndCsvTest, CsvOfTheCheckedComponentsIsWrittenWhereTheUserChose)
{
    // The first and third components pass true, B does not, so only their three points are
    // exported. The first name is stored GBK-encoded and must come out as UTF-8 text.
    load({makeComponent(GbkCodec::encode("板一"), 100, 8, -5, {101, 92}, true), makeComponent("B", 100, 8, -5, {99}),
          makeComponent("=C", 100, 8, -5, {109}, true)});
    doc().setPathName(dir.filePath(QStringLiteral("楼板.lby")).toStdString());
    const QString out = dir.filePath(QStringLiteral("楼板.csv"));
    answers = {out};
    ASSERT_TRUE(enabled(Cmd::ExportCsv));
    ASSERT_TRUE(frame()->executeCommand(Cmd::ExportCsv));

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    // The proposed name is the document's base name with the csv suffix.
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("楼板.csv"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(requests[0].nameFilter.contains(QStringLiteral("*.csv")));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file must start with this three-byte prefix, which is skipped by mid(3) before the rest
    // is decoded as UTF-8.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Rows end in CRLF; SkipEmptyParts drops the empty piece after the last one.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);  // header and the three points of the checked components
    EXPECT_EQ(lines[0], QString::fromUtf8(CsvExport::kHeader));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("板一,"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QString::fromUtf8(CsvExport::kUnder))) << lines[2].toStdString();
    // A name starting with '=' is expected to be written with a leading apostrophe.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("'=C,"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QString::fromUtf8(CsvExport::kOver))) << lines[3].toStdString();
    // Not opened: it is meant for other programs; the user is told where it is.
    EXPECT_TRUE(opened.isEmpty());
    // The path in the message uses the platform's native separators.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("CSV文件已生成：") + QDir::toNativeSeparators(out)});
}

TEST_F(MergeAndCsvTest, ACsvThatCannotBeWrittenSaysWhy)
{
    load({makeComponent("A", 100, 8, -5, {101}, true)});
    // The folder does not exist, so the write has to fail.
    answers = {dir.filePath(QStringLiteral("no-such-folder/out.csv"))};
    ASSERT_TRUE(frame()->executeCommand(Cmd::ExportCsv));
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The first line names only the file, not the folder; the writer's reason follows after the
    // newline.
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("导出CSV失败：无法写入文件“out.csv”。\n")))
        << prompt.shown[0].text.toStdString();
    EXPECT_GT(prompt.shown[0].text.section('\n', 1).size(), 0);  // the writer's reason
    // A failed export must leave no file behind.
    EXPECT_FALSE(QFile::exists(answers[0]));
    prompt.shown.clear();
    answers = {QString()};  // cancelled: nothing said
    ASSERT_TRUE(frame()->executeCommand(Cmd::ExportCsv));
    EXPECT_TRUE(prompt.shown.empty());
}

} // namespace
