/*
 * Drives the print preview, PDF export and printing commands through the main window, with the
 * desktop opener, file chooser and printer dialog replaced by lambdas that record what they were
 * asked. SetUp installs an opener that logs each path and returns openerWorks, so a test can flip
 * it to reach the fallback message. countPrintDialogs counts printer-dialog calls and always
 * declines. The preview is modal, so every preview check is queued on a zero-delay timer before
 * executeCommand: it runs inside the preview's own event loop, finds the preview as the active
 * modal widget, checks it and rejects it, which lets the command return.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "UiFixture.h"
#include "platform/commands/DesktopOpener.h"
#include "document/SaveError.h"
#include "printing/PageLayout.h"
#include "printing/render/PagePdfWriter.h"
#include "printing/ui/PagePrinter.h"
#include "printing/ui/PrintPreviewWnd.h"
#include "printing/ui/PreviewPageWidget.h"

namespace {

// Builds count checked components named P0, P1 and so on. Each has points readings, design 200 and
// deviations +8/-5, with values cycling from 195 to 207 (195 + i mod 13). The page counts these
// tests expect come to three pages for a component of 150 points.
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

// Returns the first five bytes, which is enough to compare with the "%PDF-" signature; a file that
// cannot be opened gives an empty array, so the comparison fails.
QByteArray head(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
}

}  // namespace

class PrintingCommands : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Each open request is recorded in opened instead of launching anything; the returned
        // openerWorks decides whether the command treats the PDF as shown.
        services.commands.desktop = CDesktopOpener([this](const QString& path) {
            opened.push_back(path);
            return openerWorks;
        });
    }
    // Runs the preview command and `step` inside the open preview, once it
    // is shown, then closes it; false when no preview opened.
    bool inPreview(const std::function<void(CPrintPreviewWnd&)>& step)
    {
        bool ran = false;
        // Queued before executeCommand, so it fires only once the preview's modal loop is running;
        // if no modal preview is found, ran stays false.
        QTimer::singleShot(0, [&] {
            auto* preview = dynamic_cast<CPrintPreviewWnd*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            // The offscreen platform leaves the main window active.
            preview->activateWindow();
            // setFocus in the steps only takes effect in the active window, so the check waits
            // until the preview has become active.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == preview; }));
            step(*preview);
            ran = true;
            // Rejecting ends the modal loop so that executeCommand returns.
            preview->reject();
        });
        frame()->executeCommand(Cmd::PrintPreview);
        return ran;
    }
    void countPrintDialogs()
    {
        // Counts each request for the printer dialog and answers cancel, so Ctrl+P or the print
        // button can be detected without printing anything.
        services.commands.choosePrinter = [this](QPrinter&) {
            ++printDialogs;
            return false;
        };
    }
    void TearDown() override
    {
        UiTest::TearDown();
    }

    // Paths given to the desktop opener, in call order.
    QStringList opened;
    // What the opener reports; false models a machine on which no application opens the PDF.
    bool openerWorks = true;
    // How many times the printer dialog was requested.
    int printDialogs = 0;
};

// The page on screen, the go-to box and the page list agree, and the list
// shows the current page's line.
void expectPageShown(CPrintPreviewWnd& preview, int page)
{
    EXPECT_EQ(preview.currentPage(), page);
    EXPECT_EQ(preview.findChild<QSpinBox*>(QStringLiteral("goToPage"))->value(), page);
    auto* list = preview.findChild<QListView*>(QStringLiteral("pageList"));
    // List rows count from 0 and pages from 1, so page 5 is row 4.
    EXPECT_EQ(list->currentIndex().row(), page - 1);
    // The current row's centre must lie in the visible viewport, meaning the list has scrolled to
    // follow the page.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex()).center()));
}

// Matches the exact text, including the & mnemonic marker; returns null when no button matches.
QPushButton* button(CPrintPreviewWnd& preview, const char* text)
{
    for (QPushButton* b : preview.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(text))
            return b;
    return nullptr;
}

TEST_F(PrintingCommands, PreviewTakesTheMainWindowsPlaceAndFitsTheWholePageFromTheStart)
{
    load(checkedComponents(2, 150));
    ASSERT_TRUE(inPreview([&](CPrintPreviewWnd& preview) {
        EXPECT_EQ(preview.size(), frame()->size());
        EXPECT_EQ(preview.findChild<QComboBox*>(QStringLiteral("zoom"))->currentText(), QStringLiteral("整页"));
        // The page (with its grey margin) is as tall as the area shown.
        const QWidget* area = preview.findChild<QScrollArea*>()->viewport();
        EXPECT_LE(preview.pageWidget()->height(), area->height());
        // Up to 2 pixels of slack for rounding when the whole page is fitted to the viewport.
        EXPECT_GE(preview.pageWidget()->height(), area->height() - 2);
        // Keeps a tiny viewport from letting the fit checks pass trivially.
        EXPECT_GT(area->height(), frame()->height() / 2);
        // The page area begins beside the page list, past the splitter's handle.
        const QWidget* list = preview.findChild<QListView*>(QStringLiteral("pageList"));
        const QWidget* pageArea = preview.findChild<QScrollArea*>();
        // At most 12 pixels between the list's right edge and the page area's left edge.
        EXPECT_LE(pageArea->geometry().left() - list->geometry().right(), 12);
    }));
}

// One action in the paging script: a trace label, the action on the open preview, and the page
// expected after it.
struct PageStep {
    const char* what;
    std::function<void(CPrintPreviewWnd&)> act;
    int page;  // shown after the step
};

TEST_F(PrintingCommands, PageKeysButtonsAndTheGoToBoxPageThroughWithTheListFollowing)
{
    load(checkedComponents(40, 150));  // 120 pages
    // Makes a step that focuses the widget with this object name and presses one key there, so the
    // same key can be tried in the page area, the list and the go-to box.
    const auto key = [](const char* widget, Qt::Key k) {
        return [=](CPrintPreviewWnd& p) {
            QWidget* target = p.findChild<QWidget*>(QString::fromUtf8(widget));
            target->setFocus();
            QTest::keyClick(target, k);
        };
    };
    // The steps run in order, and each one starts from the page the previous step left: Page Up
    // after End gives 119, and Page Up on page 1 stays at 1.
    const PageStep steps[] = {
        {"Page Down", key("pageArea", Qt::Key_PageDown), 2},
        {"Page Down in the page list", key("pageList", Qt::Key_PageDown), 3},
        {"Page Down in the go-to box", key("goToPage", Qt::Key_PageDown), 4},
        {"End", key("pageArea", Qt::Key_End), 120},
        {"Page Up", key("pageArea", Qt::Key_PageUp), 119},
        {"Home in the page list", key("pageList", Qt::Key_Home), 1},
        {"next page", [](CPrintPreviewWnd& p) { button(p, "下一页(&N)")->click(); }, 2},
        {"go to page",
         [](CPrintPreviewWnd& p) {
             QSpinBox* box = p.findChild<QSpinBox*>(QStringLiteral("goToPage"));
             box->setFocus();
             // Selecting all first makes the typed 77 replace the old value instead of being
             // appended to it.
             box->selectAll();
             QTest::keyClicks(box, QStringLiteral("77"));
             QTest::keyClick(box, Qt::Key_Return);
         },
         77},
        {"previous page", [](CPrintPreviewWnd& p) { button(p, "上一页(&V)")->click(); }, 76},
        {"Home", key("pageArea", Qt::Key_Home), 1},
        {"Page Up on the first page", key("pageArea", Qt::Key_PageUp), 1},
    };
    countPrintDialogs();
    ASSERT_TRUE(inPreview([&](CPrintPreviewWnd& preview) {
        expectPageShown(preview, 1);
        for (const PageStep& step : steps) {
            SCOPED_TRACE(step.what);
            step.act(preview);
            expectPageShown(preview, step.page);
        }
    }));
    // No key, including Return in the go-to box, may have opened the printer dialog.
    EXPECT_EQ(printDialogs, 0);
}

TEST_F(PrintingCommands, EnterInThePreviewsFieldsNeverPrintsOnlyThePrintButtonAndCtrlPDo)
{
    load(checkedComponents(4, 150));
    countPrintDialogs();
    ASSERT_TRUE(inPreview([&](CPrintPreviewWnd& preview) {
        QSpinBox* box = preview.findChild<QSpinBox*>(QStringLiteral("goToPage"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("5"));
        QTest::keyClick(box, Qt::Key_Return);
        // Both Return and keypad Enter are pressed; neither may trigger printing.
        QTest::keyClick(box, Qt::Key_Enter);
        EXPECT_EQ(preview.currentPage(), 5);
        QComboBox* zoom = preview.findChild<QComboBox*>(QStringLiteral("zoom"));
        zoom->setFocus();
        QTest::keyClick(zoom, Qt::Key_Return);
        QTest::keyClick(preview.findChild<QListView*>(QStringLiteral("pageList")), Qt::Key_Return);
        EXPECT_EQ(printDialogs, 0);
        EXPECT_TRUE(preview.isVisible());
        // Ctrl+P still prints with focus in the go-to box, so the shortcut works across the whole
        // window.
        QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printDialogs, 1);
        button(preview, "打印(&P)...")->click();
        EXPECT_EQ(printDialogs, 2);
    }));
}

TEST_F(PrintingCommands, PreviewOpensAtPageOneAndPagesThrough)
{
    load(checkedComponents(40, 150));  // three pages each
    ASSERT_TRUE(enabled(Cmd::PrintPreview));
    int firstPage = 0;
    int afterNext = 0;
    int afterGoTo = 0;
    int pageRows = 0;
    // The same pattern as inPreview but without activation, because clicks and setValue need no
    // focus.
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
        // Setting the value in code is enough to move the page; no Return key is needed.
        preview->findChild<QSpinBox*>(QStringLiteral("goToPage"))->setValue(120);
        afterGoTo = preview->currentPage();
        preview->reject();
    });
    frame()->executeCommand(Cmd::PrintPreview);
    EXPECT_EQ(firstPage, 1);
    // 40 components at three pages each give 120 rows.
    EXPECT_EQ(pageRows, 120);
    EXPECT_EQ(afterNext, 2);
    EXPECT_EQ(afterGoTo, 120);
}

TEST_F(PrintingCommands, ExportPdfIsEnabledLikePreviewAndWritesTheChosenFile)
{
    // With no components there is nothing to export, so the command is disabled.
    load(checkedComponents(0, 0));
    EXPECT_FALSE(enabled(Cmd::ExportPdf));
    load(checkedComponents(2, 30));
    ASSERT_TRUE(enabled(Cmd::ExportPdf));
    QTemporaryDir dir;
    // The document path shapes the request: slab.lby is proposed as slab.pdf, and the chooser is
    // given the document's path.
    doc().setPathName(dir.filePath(QStringLiteral("slab.lby")).toStdString());
    CFileChooser::Request asked;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    services.commands.files = CFileChooser([&](const CFileChooser::Request& r) {
        asked = r;
        return target;
    });
    frame()->executeCommand(Cmd::ExportPdf);
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.proposedName, QStringLiteral("slab.pdf"));
    EXPECT_EQ(asked.documentPath, dir.filePath(QStringLiteral("slab.lby")));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("pdf"));
    // The chosen file starts with the PDF signature, was handed to the opener exactly once, and no
    // message was shown.
    EXPECT_EQ(head(target), QByteArray("%PDF-"));
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_TRUE(prompt.shown.empty());

    // When no application opens the PDF, the user is told where it is.
    openerWorks = false;
    frame()->executeCommand(Cmd::ExportPdf);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("PDF文件已生成：%1").arg(QDir::toNativeSeparators(target)));
    // Cleared so that the counts below start from zero.
    prompt.shown.clear();

    // Cancelling the save dialog writes nothing.
    QFile::remove(target);
    services.commands.files = CFileChooser([](const CFileChooser::Request&) { return QString(); });
    frame()->executeCommand(Cmd::ExportPdf);
    // An empty answer from the chooser counts as cancel.
    EXPECT_FALSE(QFile::exists(target));

    // A folder that cannot be written is reported and leaves nothing behind.
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/out.pdf"));
    services.commands.files = CFileChooser([&](const CFileChooser::Request&) { return missing; });
    frame()->executeCommand(Cmd::ExportPdf);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("导出PDF失败")));
    EXPECT_TRUE(prompt.shown[0].text.contains(QString::fromUtf8(SaveError::text(SaveError::Cause::NoFolder))));
    EXPECT_FALSE(QFile::exists(missing));

    // Nor does the PDF go over the open measurement file, by any name.
    ASSERT_TRUE(doc().saveAll(doc().pathName()));
    const QByteArray saved = head(QString::fromStdString(doc().pathName()));
    // alias.pdf links to the measurement file; the export must be refused with the OwnSource
    // cause, and the saved bytes must stay unchanged.
    ASSERT_TRUE(QFile::link(QString::fromStdString(doc().pathName()), dir.filePath(QStringLiteral("alias.pdf"))));
    services.commands.files = CFileChooser([&](const CFileChooser::Request&) { return dir.filePath(QStringLiteral("alias.pdf")); });
    frame()->executeCommand(Cmd::ExportPdf);
    // Two messages, because the no-folder message above was not cleared.
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(prompt.shown[1].text.contains(QString::fromUtf8(SaveError::text(SaveError::Cause::OwnSource))))
        << prompt.shown[1].text.toStdString();
    EXPECT_EQ(head(QString::fromStdString(doc().pathName())), saved);
}

TEST_F(PrintingCommands, PrinterReceivesTheChosenPages)
{
    load(checkedComponents(2, 150));
    // Laid out from the checked components with default settings: two components of 150 points
    // give 6 pages.
    const PageLayout layout(doc(), doc().checkedIndices(), PrintSettings::defaults());
    ASSERT_EQ(layout.pageCount(), 6);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    // Page bounds 2 and 4 go straight to printPages, with a PDF-file printer as the device.
    ASSERT_EQ(CPagePrinter::printPages(frame(), printer, layout, 2, 4), CPagePrinter::Outcome::Printed);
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
    // The callback keeps going while done is below 2; the writer must stop after its second call
    // and report 9 pages in total for three components.
    const auto result = PagePdfWriter::write(layout, target.toStdString(), "t", [&](int32_t done, int32_t total) {
        ++calls;
        EXPECT_EQ(total, 9);
        return done < 2;
    });
    EXPECT_EQ(result, PagePdfWriter::Result::Cancelled);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(head(target), QByteArray("old"));
    // No temporary or partial file is left next to the kept one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});
}

// What the print dialog was answered with, and what the user hears.
TEST_F(PrintingCommands, PrintFailuresAreToldAndFilesAreLeftToPdfExport)
{
    load(checkedComponents(1, 30));
    const PageLayout layout(doc(), doc().checkedIndices(), PrintSettings::defaults());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    // Each case gives what the printer dialog does and the one message expected, or no message
    // when the string is empty.
    const struct {
        const char* answer;
        std::function<bool(QPrinter&)> dialog;
        QString message;
    } cases[] = {
        {"cancelled", [](QPrinter&) { return false; }, QString()},
        {"a printer that cannot start",
         [](QPrinter& p) {
             p.setOutputFormat(QPrinter::PdfFormat);
             // PDF output with an empty file name is expected to make printing fail to start.
             p.setOutputFileName(QString());
             return true;
         },
         QString::fromUtf8(CPagePrinter::kStartFailedMessage)},
        {"printing to a file",
         [&](QPrinter& p) {
             // Sends the chosen printer to a file; print must decline it with kToFileMessage and
             // write nothing.
             p.setOutputFileName(file);
             return true;
         },
         QString::fromUtf8(CPagePrinter::kToFileMessage)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prompt.shown.clear();
        services.commands.choosePrinter = c.dialog;
        EXPECT_FALSE(CPagePrinter::print(frame(), layout, services.commands));
        ASSERT_EQ(prompt.shown.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompt.shown[0].text, c.message);
        }
        // No case may create the file.
        EXPECT_FALSE(QFile::exists(file));
    }
}
