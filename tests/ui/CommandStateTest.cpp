// Which commands are enabled in the states that matter, and what the keys do.
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTranslator>

#include "UiFixture.h"
#include "app/AboutDlg.h"
#include "app/HelpWindow.h"
#include "app/QtTranslations.h"
#include "app/CommandTable.h"
#include "printing/ui/PagePrinter.h"
#include <QPrinter>

namespace {

// The values index Expectation::enabled, so their order must match its columns. NoComponent loads
// nothing and the other three load components A and B; only SomeChecked passes true as A's last
// makeComponent argument, and only ChartActive makes the chart the active pane.
enum State { NoComponent, NothingChecked, SomeChecked, ChartActive };

struct Expectation {
    int id;
    // One flag per State in enum order, with 1 for enabled; e.g. Print's {0, 0, 1, 1} is on with a
    // checked component or with the chart active, while PrintPreview's {0, 0, 1, 0} needs a
    // checked component with the table active.
    bool enabled[4];  // by State
};

// The rules of the command table, one line per command.
const Expectation kExpected[] = {
    {Cmd::FileOpen, {1, 1, 1, 1}},
    {Cmd::FileSave, {0, 1, 1, 1}},
    {Cmd::SaveChecked, {0, 0, 1, 0}},
    {Cmd::FileSaveAs, {0, 1, 1, 1}},
    {Cmd::WordReport, {0, 1, 1, 1}},
    {Cmd::ExcelSheet, {0, 1, 1, 1}},
    {Cmd::Print, {0, 0, 1, 1}},
    {Cmd::PrintPreview, {0, 0, 1, 0}},
    {Cmd::PrintSetup, {1, 1, 1, 1}},
    {Cmd::Exit, {1, 1, 1, 1}},
    {Cmd::Undo, {0, 0, 0, 0}},
    {Cmd::Redo, {0, 0, 0, 0}},
    {Cmd::EditPoint, {0, 1, 1, 1}},
    {Cmd::InsertAbove, {0, 1, 1, 1}},
    {Cmd::InsertBelow, {0, 1, 1, 1}},
    {Cmd::DeleteComponents, {0, 1, 1, 1}},
    {Cmd::DeletePoints, {0, 1, 1, 1}},
    {Cmd::ToggleToolBar, {1, 1, 1, 1}},
    {Cmd::ToggleStatusBar, {1, 1, 1, 1}},
    {Cmd::ToggleList, {1, 1, 1, 1}},
    {Cmd::DataTransfer, {1, 1, 1, 1}},
    {Cmd::HelpTopics, {1, 1, 1, 1}},
    {Cmd::About, {1, 1, 1, 1}},
    {Cmd::Cut, {0, 0, 0, 0}},
    {Cmd::Paste, {0, 0, 0, 0}},
};

// Parameterised on State, so the single test below runs once for each of the four values listed in
// INSTANTIATE_TEST_SUITE_P.
class CommandStateTest : public UiTest, public ::testing::WithParamInterface<State> {};

TEST_P(CommandStateTest, EveryCommandFollowsItsRule)
{
    const State state = GetParam();
    if (state != NoComponent)
        load({makeComponent("A", 100, 8, -5, {100, 101}, state == SomeChecked),
              makeComponent("B", 100, 8, -5, {99})});
    // Every state but ChartActive, NoComponent included, makes the table the active pane.
    frame()->setActivePane(state == ChartActive ? static_cast<QWidget*>(frame()->chart())
                                                : static_cast<QWidget*>(frame()->table()));
    for (const Expectation& e : kExpected) {
        // Checks the command table's own answer and, for commands that have a QAction, the
        // action's enabled flag, so the two must agree; commands without an action get only the
        // first check.
        EXPECT_EQ(enabled(e.id), e.enabled[state]) << "command " << e.id << " in state " << state;
        if (QAction* a = frame()->action(e.id)) {
            EXPECT_EQ(a->isEnabled(), e.enabled[state]) << "menu item " << e.id << " in state " << state;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, CommandStateTest,
                         ::testing::Values(NoComponent, NothingChecked, SomeChecked, ChartActive));

// Nothing is loaded here: the window must show the untitled name, dock the component list on the
// left, give the splitter panes their fixed first sizes and start with the chart active.
TEST_F(UiTest, FreshStartShowsUntitledDocumentAndLayout)
{
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("测厚文件 - 岚衡科技板厚检测分析软件V1.0"));
    EXPECT_EQ(frame()->dockWidgetArea(frame()->listBar()), Qt::LeftDockWidgetArea);
    // The splitter sizes are read only after pending events have run, once the frame has been laid
    // out.
    QApplication::processEvents();
    EXPECT_EQ(frame()->innerSplitter()->sizes().value(0), CMainFrame::kParameterWidth);
    EXPECT_EQ(frame()->outerSplitter()->sizes().value(0), CMainFrame::kUpperRowHeight);
    EXPECT_EQ(frame()->activePaneWidget(), frame()->chart());
    EXPECT_EQ(frame()->idleLabel()->text(), QStringLiteral("如需帮助，请按F1键"));
}

TEST_F(UiTest, MenusShowTheirKeysAndToolbarKeepsItsOrder)
{
    // Menu texts carry their key after a tab, as plain text.
    EXPECT_EQ(frame()->action(Cmd::FileOpen)->text(), QStringLiteral("打开(&O)...\tCtrl+O"));
    EXPECT_EQ(frame()->action(Cmd::Undo)->text(), QStringLiteral("撤消(&U)\tCtrl+Z"));
    // Ctrl+S, Ctrl+X and Ctrl+P save, cut and print: the edit items name no key.
    EXPECT_EQ(frame()->action(Cmd::InsertAbove)->text(), QStringLiteral("插入测点/上...(&U)"));
    EXPECT_EQ(frame()->action(Cmd::DeletePoints)->text(), QStringLiteral("删除测点(&A)"));
    // Shown keys are text only: no menu item owns a key.
    for (int id : {Cmd::InsertAbove, Cmd::InsertBelow, Cmd::DeletePoints, Cmd::EditPoint, Cmd::SaveChecked,
                   Cmd::DeleteComponents, Cmd::FileSave, Cmd::Print})
        EXPECT_TRUE(frame()->action(id)->shortcut().isEmpty()) << id;
    // order gets one entry per toolbar action: the command id it belongs to, or 0 when no listed
    // id maps to it, as for a separator. Zero entries in toolbarButtons are skipped in the search,
    // so the vectors match only if each 0 there stands where such an action sits.
    std::vector<int> order;
    for (QAction* a : frame()->toolBar()->actions()) {
        int found = 0;
        for (int id : CommandTable::toolbarButtons())
            if (id && frame()->action(id) == a)
                found = id;
        order.push_back(found);
    }
    EXPECT_EQ(order, CommandTable::toolbarButtons());
    EXPECT_EQ(frame()->action(Cmd::FileSave)->toolTip(), QStringLiteral("保存"));
    EXPECT_EQ(frame()->action(Cmd::FileSave)->statusTip(), QStringLiteral("保存活动文档"));
}

// Each key test starts with one checked component A of three values whose path is keys.lby in a
// fresh temporary directory, so a save can write there without asking; the file does not exist
// until something saves. The chart has focus and is the active pane, and the file chooser is
// replaced by one that only counts its calls and returns an empty string.
class KeyTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("keys.lby"));
        load({makeComponent("A", 100, 8, -5, {100, 101, 102}, true)});
        doc().setPathName(path.toStdString());
        frame()->chart()->setFocus();
        frame()->setActivePane(frame()->chart());
        services.commands.files = CFileChooser([this](const CFileChooser::Request&) {
            ++chooserCalls;
            return QString();
        });
    }
    void press(int key, Qt::KeyboardModifiers modifiers)
    {
        // Keys go to the chart, and pending events run afterwards so work the key posts is done
        // before the test checks.
        QTest::keyClick(frame()->chart(), Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    // Point count of component A; it stays 3 unless a command inserts or deletes points.
    int points() { return doc().component(0).pointCount; }

    QTemporaryDir dir;
    QString path;
    int chooserCalls = 0;
};

TEST_F(KeyTest, CtrlSSavesAndNeverInserts)
{
    // Ctrl+S must save to the preset path without inserting a point or changing shownMode.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(points(), 3);
    EXPECT_EQ(shownMode, -1);
}

TEST_F(KeyTest, CtrlPPrintsAndNeverDeletes)
{
    int printDialogs = 0;
    // The printer chooser is replaced by one that counts its calls and returns false; exactly one
    // call and an unchanged point count show that Ctrl+P reached printing and nothing else.
    services.commands.choosePrinter = [&](QPrinter&) {
        ++printDialogs;
        return false;
    };
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(points(), 3);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(KeyTest, UnboundShownKeysDoNothing)
{
    // Ctrl with L, B, E and X must change nothing: no points, prompts, file chooser calls, undo
    // steps or saved file.
    for (int key : {Qt::Key_L, Qt::Key_B, Qt::Key_E, Qt::Key_X})
        press(key, Qt::ControlModifier);
    EXPECT_EQ(points(), 3);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(KeyTest, EveryKeyShownInAMenuRunsThatItemsCommand)
{
    // The edit makes Undo available so Ctrl+Z has something to run, and the printer chooser
    // returns false so Ctrl+P ends without printing.
    doc().editPoint(150, 9);  // something to undo
    services.commands.choosePrinter = [](QPrinter&) { return false; };
    std::vector<int> ran;
    // commandExecuted records every command the frame runs, so each key press must yield exactly
    // the one id of its item.
    QObject::connect(frame(), &CMainFrame::commandExecuted, frame(), [&](int id) { ran.push_back(id); });
    int shown = 0;
    for (QAction* menu : frame()->menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            // The text after the first tab, empty when the item has none; separators and items
            // without a key are skipped.
            const QString key = item->text().section(QLatin1Char('\t'), 1);
            if (item->isSeparator() || key.isEmpty())
                continue;
            ++shown;
            SCOPED_TRACE(item->text().toStdString());
            const QKeySequence sequence(key, QKeySequence::PortableText);
            // A single-chord sequence, so its first element holds the whole key and modifiers to
            // press.
            ASSERT_EQ(sequence.count(), 1);
            const int id = item->data().toInt();
            // The item's data holds its command id, and the frame's action for that id must be
            // this very item.
            ASSERT_EQ(frame()->action(id), item);
            ran.clear();
            // Focus goes back to the chart each time, so every key starts from the same place
            // whatever the previous command did with focus.
            frame()->chart()->setFocus();
            press(sequence[0].key(), sequence[0].keyboardModifiers());
            EXPECT_EQ(ran, std::vector<int>{id});
        }
    }
    EXPECT_EQ(shown, 5);  // open, save, print, undo and redo (after the undo)
}

TEST_F(KeyTest, CtrlZAndAltBackspaceUndo)
{
    // Point 0 goes from 100 to 150 to 160; Ctrl+Z takes it back to 150 and Alt+Backspace to 100,
    // after which nothing is left to undo.
    doc().editPoint(150, 9);
    doc().editPoint(160, 9);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().component(0).values[0], 150);
    press(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(doc().component(0).values[0], 100);
    EXPECT_FALSE(enabled(Cmd::Undo));
}

// Redo follows what undo has taken back; a new edit leaves nothing to redo.
TEST_F(KeyTest, CtrlYAndCtrlShiftZRedoWhatWasUndone)
{
    // Traced on point 0: edits to 150 and 160, two undos back to 100, then Ctrl+Y redoes 150 and
    // Ctrl+Shift+Z redoes 160, leaving nothing to redo.
    EXPECT_EQ(frame()->action(Cmd::Redo)->text(), QStringLiteral("重做(&R)\tCtrl+Y"));
    EXPECT_EQ(frame()->action(Cmd::Redo)->toolTip(), QStringLiteral("重做"));
    doc().editPoint(150, 9);
    doc().editPoint(160, 9);
    EXPECT_FALSE(enabled(Cmd::Redo));
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(doc().component(0).values[0], 100);
    EXPECT_TRUE(enabled(Cmd::Redo));
    EXPECT_TRUE(frame()->action(Cmd::Redo)->isEnabled());
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().component(0).values[0], 150);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doc().component(0).values[0], 160);
    EXPECT_FALSE(enabled(Cmd::Redo));
    EXPECT_FALSE(frame()->action(Cmd::Redo)->isEnabled());
    // One undo returns point 0 to 150 and makes redo possible; the new edit to 170 must then empty
    // the redo list, so Ctrl+Y leaves 170 in place.
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(enabled(Cmd::Redo));
    doc().editPoint(170, 9);
    // editPoint is called on the document directly, so the action states are refreshed here before
    // the checks read them.
    frame()->updateCommandStates();
    EXPECT_FALSE(enabled(Cmd::Redo));
    EXPECT_FALSE(frame()->action(Cmd::Redo)->isEnabled());
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().component(0).values[0], 170);
}

// In a text field the redo keys would otherwise redo the field's typing.
TEST_F(KeyTest, RedoKeysRedoTheDocumentAlsoInThePanelsFields)
{
    // Field 1003 is committed with Return. Traced: 120 is committed, Ctrl+Z in the field restores
    // the document's 100, Ctrl+Y brings back 120 and the field shows it; a further undo and
    // Ctrl+Shift+Z end at 120 again.
    QLineEdit* design = frame()->parameters()->field(1003);
    design->setFocus();
    design->setText(QStringLiteral("120"));
    QTest::keyClick(design, Qt::Key_Return);
    QTest::keyClick(design, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(doc().component(0).design, 100);
    QTest::keyClick(design, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().component(0).design, 120);
    EXPECT_EQ(design->text(), QStringLiteral("120"));
    QTest::keyClick(design, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(design, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doc().component(0).design, 120);
}

TEST_F(KeyTest, UndoKeysUndoTheDocumentAlsoInThePanelsFields)
{
    // Traced on the same field: 120 is committed and undone to 100 with the field refreshed, then
    // 130 is committed and undone with Alt+Backspace back to 100, leaving no undo steps.
    QLineEdit* design = frame()->parameters()->field(1003);
    design->setFocus();
    design->setText(QStringLiteral("120"));
    QTest::keyClick(design, Qt::Key_Return);
    ASSERT_EQ(doc().component(0).design, 120);
    QTest::keyClick(design, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().component(0).design, 100);
    EXPECT_EQ(design->text(), QStringLiteral("100"));
    design->setText(QStringLiteral("130"));
    QTest::keyClick(design, Qt::Key_Return);
    QTest::keyClick(design, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(doc().component(0).design, 100);
    EXPECT_EQ(undoCount(), 0);
    // The clipboard keys are the window's commands there too: nothing to
    // copy or paste outside the point table.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    // With the whole text selected, Ctrl+V and Ctrl+X would replace or cut it if the field handled
    // them itself; the text must stay 100 and the clipboard keep 999.
    design->selectAll();
    QTest::keyClick(design, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(design, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(design->text(), QStringLiteral("100"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("999"));
}

TEST_F(KeyTest, CtrlNKeepsComponentsUnderTheUntitledName)
{
    // Ctrl+N on a one-component document keeps its component but gives it the untitled name, an
    // unmodified state and the untitled window title.
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(doc().componentCount(), 1);
    EXPECT_EQ(doc().title(), "测厚文件");
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("测厚文件 - 岚衡科技板厚检测分析软件V1.0"));
}

TEST_F(KeyTest, CtrlCCopiesTheTableOnlyWhileTheTableIsActive)
{
    // With the chart active Ctrl+C copies nothing; once the table is focused and active it copies
    // component A's first row as tab-separated cells ending in a newline.
    QApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    frame()->table()->setFocus();
    frame()->setActivePane(frame()->table());
    QTest::keyClick(frame()->table()->grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("00001\t100\t0\t0.00%\t√\n"));
}

TEST_F(UiTest, ListToggleHidesAndShowsTheBarWithItsRadioMark)
{
    // The list toggle is a checked action in an exclusive group; running it twice hides and then
    // re-shows the bar on the left, and the bar's own hide button must also clear the mark.
    QAction* toggle = frame()->action(Cmd::ToggleList);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(toggle->actionGroup() && toggle->actionGroup()->isExclusive());
    frame()->executeCommand(Cmd::ToggleList);
    EXPECT_TRUE(frame()->listBar()->isHidden());
    EXPECT_FALSE(toggle->isChecked());
    frame()->executeCommand(Cmd::ToggleList);
    EXPECT_FALSE(frame()->listBar()->isHidden());
    EXPECT_EQ(frame()->dockWidgetArea(frame()->listBar()), Qt::LeftDockWidgetArea);
    frame()->listBar()->hideButton()->click();
    EXPECT_TRUE(frame()->listBar()->isHidden());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(frame()->listBar()->hideButton()->toolTip(), QStringLiteral("隐藏构件列表"));
    EXPECT_EQ(frame()->listBar()->floatButton()->toolTip(), QStringLiteral("浮动构件列表"));
}

TEST_F(UiTest, F6AndShiftF6MoveBetweenThePanes)
{
    frame()->chart()->setFocus();
    frame()->setActivePane(frame()->chart());
    // F6 moves the active pane from the chart to the parameter panel; Shift+F6 goes to whichever
    // widget holds focus after that move and must lead back to the chart.
    QTest::keyClick(frame()->chart(), Qt::Key_F6);
    EXPECT_EQ(frame()->activePaneWidget(), frame()->parameters());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(frame()->activePaneWidget(), frame()->chart());
    // The float button toggles the list bar between floating at 200 by 200 and docked.
    frame()->listBar()->floatButton()->click();
    EXPECT_TRUE(frame()->listBar()->isFloating());
    EXPECT_EQ(frame()->listBar()->size(), QSize(200, 200));
    frame()->listBar()->floatButton()->click();
    EXPECT_FALSE(frame()->listBar()->isFloating());
    // A double click beside the "□" and "√" buttons is the panel's, not the bar's.
    QTest::mouseDClick(panel(), Qt::LeftButton, {}, QPoint(3, panel()->height() - 10));
    EXPECT_FALSE(frame()->listBar()->isFloating());
}


}  // namespace

namespace {

TEST_F(UiTest, HelpShowsTheUsersGuideInsideTheProgram)
{
    // The command creates and shows the help window; its text must hold the user's task headings
    // and none of the developer terms.
    frame()->executeCommand(Cmd::HelpTopics);
    ASSERT_NE(frame()->helpWindow(), nullptr);
    EXPECT_TRUE(frame()->helpWindow()->isVisible());
    QTextBrowser* browser = frame()->helpWindow()->browser();
    const QString text = browser->toPlainText();
    // The inspector's guide in Chinese: its tasks, and no build notes.
    for (const char* heading : {"从仪器上传数据", "检查数据", "修改数据", "打印", "生成检测报告和数据表"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    for (const char* developerMatter : {"cmake", "sondrel-cli", "udev", "Building"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(developerMatter), Qt::CaseInsensitive)) << developerMatter;
    // Every picture it names is found and is a real picture of a window.
    int pictures = 0;
    // Walks every fragment of the help document and loads each image through the browser's own
    // resource lookup; the result may be a QImage or raw bytes, and both become an image whose
    // width must exceed 100 pixels. At least six pictures must be found.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            const QVariant data = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
            const QImage image = data.typeId() == QMetaType::QImage ? data.value<QImage>()
                                                                     : QImage::fromData(data.toByteArray());
            EXPECT_GT(image.width(), 100) << name.toStdString();
            ++pictures;
        }
    EXPECT_GE(pictures, 6);
    // Showing help raises no prompt; after it is closed, F1 on the chart opens it again.
    EXPECT_TRUE(prompt.shown.empty());
    frame()->helpWindow()->close();
    frame()->activateWindow();
    frame()->chart()->setFocus();
    QTest::keyClick(frame()->chart(), Qt::Key_F1);
    EXPECT_TRUE(frame()->helpWindow()->isVisible());
    frame()->helpWindow()->close();
}

TEST(QtTranslationsTest, QtsOwnTextsSpeakChinese)
{
    // install adds a translator to the application and returns it; two texts from Qt's own widgets
    // must come back changed. The test then removes and deletes it, so later tests see the
    // untranslated texts.
    QTranslator* translator = CQtTranslations::install(*qApp);
    ASSERT_NE(translator, nullptr);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST_F(UiTest, AboutBoxNamesTheProgramAndClosesOnAClickOrEnter)
{
    // The dialog must carry the two expected label texts; a left click anywhere, here at (5, 5),
    // accepts and hides it, and Return accepts a second instance.
    CAboutDlg about(frame());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于"));
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("软件名称：岚衡科技板厚检测分析软件V1.0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("LAN HENG TECHNOLOGY CO.LTD")));
    about.show();
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
    CAboutDlg again(frame());
    again.show();
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

}  // namespace
