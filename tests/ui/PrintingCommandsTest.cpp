#include <QDir>
#include <QFile>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "UiFixture.h"
#include "document/SaveError.h"
#include "printing/PageLayout.h"
#include "printing/PagePdfWriter.h"
#include "printing/PagePrinter.h"
#include "printing/PrintPreviewWnd.h"

namespace {

std::vector<ComponentRecord> checkedComponents(int count, int points)
{
    std::vector<ComponentRecord> list;
    std::vector<int> values;
    for (int i = 0; i < points; ++i)
        values.push_back(195 + i % 13);
    for (int i = 0; i < count; ++i)
        list.push_back(makeComponent("P" + std::to_string(i), 200, 8, -5, values, true));
    return list;
}

QByteArray head(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
}

}  // namespace

class PrintingCommands : public UiTest {};

TEST_F(PrintingCommands, PreviewOpensAtPageOneAndPagesThrough)
{
    load(checkedComponents(40, 150));  // three pages each
    ASSERT_TRUE(enabled(Cmd::PrintPreview));
    int firstPage = 0;
    int afterNext = 0;
    int afterGoTo = 0;
    int pageRows = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = dynamic_cast<CPrintPreviewWnd*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        firstPage = preview->currentPage();
        pageRows = preview->findChild<QListView*>(QStringLiteral("pageList"))->model()->rowCount();
        for (QPushButton* b : preview->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("下一页(&N)"))
                b->click();
        afterNext = preview->currentPage();
        preview->findChild<QSpinBox*>(QStringLiteral("goToPage"))->setValue(120);
        afterGoTo = preview->currentPage();
        preview->reject();
    });
    frame()->executeCommand(Cmd::PrintPreview);
    EXPECT_EQ(firstPage, 1);
    EXPECT_EQ(pageRows, 120);
    EXPECT_EQ(afterNext, 2);
    EXPECT_EQ(afterGoTo, 120);
}

TEST_F(PrintingCommands, ExportPdfIsEnabledLikePreviewAndWritesTheChosenFile)
{
    load(checkedComponents(0, 0));
    EXPECT_FALSE(enabled(Cmd::ExportPdf));
    load(checkedComponents(2, 30));
    ASSERT_TRUE(enabled(Cmd::ExportPdf));
    QTemporaryDir dir;
    doc().setPathName(dir.filePath(QStringLiteral("slab.lby")).toStdString());
    CFileChooser::Request asked;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    CFileChooser::setScript([&](const CFileChooser::Request& r) {
        asked = r;
        return target;
    });
    frame()->executeCommand(Cmd::ExportPdf);
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.proposedName, QStringLiteral("slab.pdf"));
    EXPECT_EQ(asked.documentPath, dir.filePath(QStringLiteral("slab.lby")));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(head(target), QByteArray("%PDF-"));
    EXPECT_TRUE(prompt.shown.empty());

    // Cancelling the save dialog writes nothing.
    QFile::remove(target);
    CFileChooser::setScript([](const CFileChooser::Request&) { return QString(); });
    frame()->executeCommand(Cmd::ExportPdf);
    EXPECT_FALSE(QFile::exists(target));

    // A folder that cannot be written is reported and leaves nothing behind.
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/out.pdf"));
    CFileChooser::setScript([&](const CFileChooser::Request&) { return missing; });
    frame()->executeCommand(Cmd::ExportPdf);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("导出PDF失败")));
    EXPECT_TRUE(prompt.shown[0].text.contains(QString::fromUtf8(SaveError::text(SaveError::Cause::NoFolder))));
    EXPECT_FALSE(QFile::exists(missing));

    // Nor does the PDF go over the open measurement file, by any name.
    ASSERT_TRUE(doc().saveAll(doc().pathName()));
    const QByteArray saved = head(QString::fromStdString(doc().pathName()));
    ASSERT_TRUE(QFile::link(QString::fromStdString(doc().pathName()), dir.filePath(QStringLiteral("alias.pdf"))));
    CFileChooser::setScript([&](const CFileChooser::Request&) { return dir.filePath(QStringLiteral("alias.pdf")); });
    frame()->executeCommand(Cmd::ExportPdf);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(prompt.shown[1].text.contains(QString::fromUtf8(SaveError::text(SaveError::Cause::OwnSource))))
        << prompt.shown[1].text.toStdString();
    EXPECT_EQ(head(QString::fromStdString(doc().pathName())), saved);
}

TEST_F(PrintingCommands, PrinterReceivesTheChosenPages)
{
    load(checkedComponents(2, 150));
    const PageLayout layout(doc(), doc().checkedIndices(), PrintSettings::defaults());
    ASSERT_EQ(layout.pageCount(), 6);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(CPagePrinter::printPages(frame(), printer, layout, 2, 4));
    EXPECT_EQ(head(dir.filePath(QStringLiteral("printed.pdf"))), QByteArray("%PDF-"));
}

TEST_F(PrintingCommands, CancelledPdfLeavesTheOldFileAlone)
{
    load(checkedComponents(3, 150));
    const PageLayout layout(doc(), doc().checkedIndices(), PrintSettings::defaults());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    int calls = 0;
    const auto result = PagePdfWriter::write(layout, target.toStdString(), "t", [&](int32_t done, int32_t total) {
        ++calls;
        EXPECT_EQ(total, 9);
        return done < 2;
    });
    EXPECT_EQ(result, PagePdfWriter::Result::Cancelled);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(head(target), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});
}
