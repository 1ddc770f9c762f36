// The print settings dialog: its start from the file, the enabling rule,
// the up-down control, "默认", the typing limit, and OK with its trimming,
// its two refusals and its write.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gbk/GbkCodec.h"
#include "platform/forms/UpDownControl.h"
#include "tests/support/ui/ScriptedPrompt.h"
#include "printing/ui/PrintSetDlg.h"
#include "printing/PrintSettingsFile.h"
#include "printing/SummaryPageSetting.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolderBase.h"

namespace {

// Fixture shared by the dialog tests. Each test gets its own temporary folder and a scripted
// prompt whose shown list and texts() hold the messages the dialog raised. The dialog is built
// only by start(), so a test can first put files in the folder. Members are destroyed in reverse
// order, so the dialog goes before the prompt and the folder.
class PrintSetDlgTest : public testing::Test {
protected:
    // Looks up a child of the dialog by object name. If there is none, it records a non-fatal
    // failure that names the child and returns nullptr.
    template <class T>
    T* control(const char* name)
    {
        T* found = dialog->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Controls are found by a prefix plus the numeric id; for example, edit(1003) looks for
    // "edit1003" and list(1021) looks for "combo1021".
    QLineEdit* edit(int id) { return control<QLineEdit>(("edit" + std::to_string(id)).c_str()); }
    QComboBox* list(int id) { return control<QComboBox>(("combo" + std::to_string(id)).c_str()); }
    QCheckBox* check(int id) { return control<QCheckBox>(("check" + std::to_string(id)).c_str()); }
    UpDownControl* upDown() { return control<UpDownControl>("spin1027"); }

    // Replaces any earlier dialog, so one test can call start() several times and reopen from
    // whatever the folder holds by then. The opening tests show that initDialog() is where the
    // settings file is read, or created with defaults when none matches.
    void start()
    {
        dialog = std::make_unique<CPrintSetDlg>();
        dialog->initDialog();
    }
    // Sets the page number and text controls as a user would.
    void set(int position, const QString& header, const QString& footer, bool printHeader, bool printFooter)
    {
        list(1021)->setCurrentIndex(position);
        edit(1003)->setText(header);
        edit(1004)->setText(footer);
        // Toggles the boxes through click() so the dialog reacts as it would to a user. A box
        // already in the wanted state is left alone, because a second click would turn it back.
        if (check(1022)->isChecked() != printHeader)
            check(1022)->click();
        if (check(1023)->isChecked() != printFooter)
            check(1023)->click();
    }
    // Candidate 0 in the temporary folder is the file the dialog writes. saved() parses it with
    // the program's own parser, so tests compare values rather than bytes.
    QByteArray savedFile() { return TempFolderBase::read(temp.folder + "DXR1_0PrintSet0.ini"); }
    PrintSettings saved()
    {
        PrintSettings s;
        const QByteArray b = savedFile();
        PrintSettingsFile::parse(b.constData(), std::size_t(b.size()), s);
        return s;
    }

    TempFolderBase temp;
    ScriptedPrompt prompt;
    std::unique_ptr<CPrintSetDlg> dialog;
};

// With an empty folder, opening raises no message, writes the defaults and shows them. The footer
// box is off by default, which is why the footer edit starts disabled.
TEST_F(PrintSetDlgTest, OpeningWithoutAFileWritesAndShowsTheDefaults)
{
    start();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打印设置"));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(saved(), PrintSettings::defaults());
    EXPECT_EQ(edit(1003)->text(), QStringLiteral("岚衡科技有限公司"));
    EXPECT_EQ(edit(1004)->text(), QStringLiteral("岚衡科技有限公司"));
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("1"));
    EXPECT_TRUE(edit(1005)->isReadOnly());
    EXPECT_EQ(list(1020)->currentText(), QStringLiteral("--1--"));
    EXPECT_EQ(list(1021)->currentText(), QStringLiteral("底部居中"));
    QStringList formats;
    for (int i = 0; i < list(1020)->count(); ++i)
        formats << list(1020)->itemText(i);
    EXPECT_EQ(formats, (QStringList{"1", ".1.", "--1--", "第1页", "共1页   第1页"}));
    EXPECT_EQ(list(1021)->count(), 6);
    EXPECT_EQ(list(1021)->itemText(0), QStringLiteral("顶部居左"));
    EXPECT_EQ(list(1021)->itemText(5), QStringLiteral("底部居右"));
    const std::pair<int, bool> checks[] = {{1022, true}, {1023, false}, {1024, true}, {1025, true}, {1026, true}};
    for (auto [id, on] : checks)
        EXPECT_EQ(check(id)->isChecked(), on) << id;
    EXPECT_FALSE(edit(1004)->isEnabled()) << "the footer is not printed";
}

// First, stored values (start page 9, format 3, page number off) reach the controls, and reject()
// leaves the file exactly as stored.
TEST_F(PrintSetDlgTest, OpeningShowsTheStoredSettingsOrReportsAFolderOfStrangers)
{
    PrintSettings stored = PrintSettings::defaults();
    stored.startPage = 9;
    stored.pageNumberFormat = 3;
    stored.printPageNumber = 0;
    ASSERT_TRUE(PrintSettingsFile::write(stored));
    start();
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("9"));
    EXPECT_EQ(list(1020)->currentIndex(), 3);
    EXPECT_FALSE(check(1024)->isChecked());
    dialog->reject();
    EXPECT_EQ(saved(), stored);

    // Writes a 462-byte file whose first bytes are not the settings identification to all 100
    // candidates, so no usable name is left. The dialog then reports the read failure and falls
    // back to defaults, and candidate 0 keeps the foreign bytes.
    QByteArray foreign(462, '\0');
    foreign.replace(0, 5, "OTHER");
    for (int i = 0; i < 100; ++i)
        TempFolderBase::write(PrintSettingsFile::file().candidatePath(temp.folder, i), foreign);
    start();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("读设置文件失败！")});
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("1"));
    EXPECT_EQ(savedFile(), foreign);
}

TEST_F(PrintSetDlgTest, EnablingRuleFollowsThePrintChecks)
{
    start();
    // The order is header edit, footer edit, format list, position list, up-down.
    const auto enabled = [this] {
        return std::vector<bool>{edit(1003)->isEnabled(), edit(1004)->isEnabled(), list(1020)->isEnabled(),
                                 list(1021)->isEnabled(), upDown()->isEnabled()};
    };
    // Trace of the rule: by default the header and page number are printed and the footer is not.
    // Unchecking 1024 disables the format list, the position list and the up-down. Clicking 1022
    // and 1023 then swaps which text edit is enabled.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true, true, true}));
    check(1024)->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false}));
    check(1022)->click();
    check(1023)->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false, false, false}));
    // Even with the page number off, the start-page edit stays enabled; it is always read-only.
    EXPECT_TRUE(edit(1005)->isEnabled() && edit(1005)->isReadOnly());

    // A disabled up-down ignores the arrow keys in its edit.
    edit(1005)->setFocus();
    QTest::keyClick(edit(1005), Qt::Key_Up);
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("1"));
}

// The range 1..50 wraps at both ends. Down from 1 gives 50 and Up from 50 gives 1, with the same
// steps from the arrow keys and from the buttons.
TEST_F(PrintSetDlgTest, UpDownWrapsAtBothEnds)
{
    start();
    QTest::keyClick(edit(1005), Qt::Key_Down);
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("50"));
    upDown()->upButton()->click();
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("1"));
    QTest::keyClick(edit(1005), Qt::Key_Up);
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("2"));
    upDown()->downButton()->click();
    upDown()->downButton()->click();
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("50"));
    // Typing cannot change the start page.
    QTest::keyClicks(edit(1005), "7");
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("50"));

    // The same wrap as a pure function over a value, a step and the bounds 1 and 50: 50+1 gives 1,
    // 1−1 gives 50, and a step of 100 brings 7 back to 7.
    EXPECT_EQ(UpDownControl::stepped(50, 1, 1, 50), 1);
    EXPECT_EQ(UpDownControl::stepped(1, -1, 1, 50), 50);
    EXPECT_EQ(UpDownControl::stepped(7, 100, 1, 50), 7);
}

TEST_F(PrintSetDlgTest, HeaderAndFooterStopAtFortyBytes)
{
    // The limit counts bytes, not characters. 45 ASCII letters stop at 40. Twenty two-byte
    // characters already fill 40 bytes, so one more letter is refused. The footer edit is enabled
    // by hand because the footer is off by default.
    start();
    edit(1003)->clear();
    QTest::keyClicks(edit(1003), QString(45, QLatin1Char('a')));
    EXPECT_EQ(edit(1003)->text().size(), 40);
    edit(1004)->setEnabled(true);
    edit(1004)->setText(QString(20, QChar(0x9875)));  // 20 characters of two bytes each
    QTest::keyClicks(edit(1004), "b");
    EXPECT_EQ(edit(1004)->text().size(), 20);
}

// "button3" puts the controls back to the defaults and re-applies the enabling rule: the page
// number on enables the format list, and the footer off disables the footer edit. The file still
// holds the stored values.
TEST_F(PrintSetDlgTest, DefaultButtonRestoresTheControlsButNotTheFile)
{
    PrintSettings stored = PrintSettings::defaults();
    stored.headerText = "ABC";
    stored.printPageNumber = 0;
    stored.printFooter = 1;
    ASSERT_TRUE(PrintSettingsFile::write(stored));
    start();
    upDown()->upButton()->click();
    control<QPushButton>("button3")->click();
    EXPECT_EQ(edit(1003)->text(), QStringLiteral("岚衡科技有限公司"));
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("1"));
    EXPECT_TRUE(check(1024)->isChecked());
    EXPECT_FALSE(check(1023)->isChecked());
    EXPECT_TRUE(list(1020)->isEnabled());
    EXPECT_FALSE(edit(1004)->isEnabled());
    EXPECT_EQ(saved(), stored);
}

// One OK scenario. The position and texts go through set(), and the click goes to "button1".
// refusal is the expected message, or nullptr when the dialog should accept.
struct OkCase {
    const char* name;
    int position;
    const char* header;
    const char* footer;
    bool printHeader;
    bool printFooter;
    const char* refusal;      // nullptr: accepted
    const char* savedHeader;  // what the file then holds
    const char* savedFooter;
};

class OkTest : public PrintSetDlgTest, public testing::WithParamInterface<OkCase> {};

// On a refusal the dialog stays open with result 0 and the file's bytes do not change. On
// acceptance no message appears, the file holds the trimmed texts, and settings() returns the same
// values as the file.
TEST_P(OkTest, RefusesTheTwoConflictsAndSavesTrimmedTexts)
{
    const OkCase& c = GetParam();
    start();
    const QByteArray before = savedFile();
    set(c.position, QString::fromUtf8(c.header), QString::fromUtf8(c.footer), c.printHeader, c.printFooter);
    control<QPushButton>("button1")->click();
    if (c.refusal) {
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(savedFile(), before);
        return;
    }
    EXPECT_TRUE(prompt.shown.empty()) << prompt.texts().join(' ').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const PrintSettings s = saved();
    EXPECT_EQ(GbkCodec::toUtf8(s.headerText), c.savedHeader);
    EXPECT_EQ(GbkCodec::toUtf8(s.footerText), c.savedFooter);
    EXPECT_EQ(s.pageNumberPosition, c.position);
    EXPECT_EQ(dialog->settings(), s);
}

// Position 1 clashes with a printed header, and position 4 with a printed footer, but only when
// the text is non-blank after trimming: HeaderOfBlanks and EmptyFooterAtBottomCentre pass.
// Trimming removes leading and trailing spaces and tabs but keeps inner spaces, and it also
// applies to texts that are not printed.
INSTANTIATE_TEST_SUITE_P(
    PrintSetDlg, OkTest,
    testing::Values(
        OkCase{"HeaderConflict", 1, "岚衡科技有限公司", "", true, false, "页码和页眉位置干涉，请重新设置！", "", ""},
        OkCase{"FooterConflict", 4, "", " 页脚 ", false, true, "页码和页脚位置干涉，请重新设置！", "", ""},
        OkCase{"HeaderOfBlanks", 1, "   ", "", true, false, nullptr, "", ""},
        OkCase{"HeaderNotPrinted", 1, " 岚衡 ", "", false, false, nullptr, "岚衡", ""},
        OkCase{"EmptyFooterAtBottomCentre", 4, "页眉", "", true, true, nullptr, "页眉", ""},
        OkCase{"TextsTrimmed", 2, "  左 右\t", " 脚 ", true, true, nullptr, "左 右", "脚"}),
    [](const testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST_F(PrintSetDlgTest, StoredStartPageOutOfRangeIsRefusedOnOk)
{
    PrintSettings stored = PrintSettings::defaults();
    // 80 lies outside 1..50. The dialog shows it as stored, but accept() refuses it with the range
    // message and leaves the dialog open.
    stored.startPage = 80;
    ASSERT_TRUE(PrintSettingsFile::write(stored));
    start();
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("80"));
    dialog->accept();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("“请填入一个在1和50之间的整数。”")});
    EXPECT_EQ(dialog->result(), 0);
    upDown()->upButton()->click();  // counts from the nearer end and wraps
    EXPECT_EQ(edit(1005)->text(), QStringLiteral("1"));
}

TEST_F(PrintSetDlgTest, UnwritableFolderIsReportedAndOkStillCloses)
{
    // A 100-byte file size limit is below the 462-byte layout, so creating the file on opening
    // fails and is reported. accept() fails and reports the same way, yet it still closes the
    // dialog as accepted.
    FileSizeLimit limit(100);
    start();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("写设置文件失败！\n文件太大。")});
    dialog->accept();
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("写设置文件失败！\n文件太大。"), QStringLiteral("写设置文件失败！\n文件太大。")}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(PrintSetDlgTest, PreviewFollowsTheControls)
{
    start();
    set(1, QStringLiteral("页眉"), QString(), true, false);
    PrintSettings shown = dialog->controlValues();
    EXPECT_EQ(shown.pageNumberPosition, 1);
    EXPECT_TRUE(shown.headerConflict());
    upDown()->upButton()->click();
    EXPECT_EQ(dialog->controlValues().startPage, 2);
    check(1026)->click();
    EXPECT_EQ(dialog->controlValues().printData, 0);
}

// The miniature is a little A4 page (its page, less margins and shadow, as
// 210 x 297) inside its group, whatever the dialog's font makes of the
// dialog units.
TEST_F(PrintSetDlgTest, TheMiniatureHasTheShapeOfAnA4Page)
{
    start();
    dialog->show();
    QApplication::processEvents();
    const QWidget* area = control<QWidget>("frame1028");
    ASSERT_NE(area, nullptr);
    // The page is the frame less a fixed 11 pixels each way. A tolerance of 1.5/pageWidth on the
    // ratio allows the height to be about 1.5 whole pixels off. For example, a width of 120
    // expects a height of about 169.7. The last check keeps the frame inside its parent.
    const double pageWidth = area->width() - 11;
    const double pageHeight = area->height() - 11;
    EXPECT_GT(pageWidth, 100);
    EXPECT_NEAR(pageHeight / pageWidth, 297.0 / 210.0, 1.5 / pageWidth);  // whole pixels
    EXPECT_TRUE(area->parentWidget()->rect().contains(area->geometry())) << area->geometry().height();
}

} // namespace

// The summary-page option lives in a file of its own: the print settings
// file is the same bytes whether it is on or off, and its own file appears
// only once the option was changed.
TEST_F(PrintSetDlgTest, SummaryPageOptionKeepsThePrintSettingsFile)
{
    // Three openings. The first leaves the option off and writes no summary file. The second turns
    // the option on. The third resets it with "button3". Each time, the print settings file keeps
    // the same kSize bytes.
    start();
    QCheckBox* summary = control<QCheckBox>("checkSummaryPage");
    EXPECT_FALSE(summary->isChecked());
    dialog->accept();
    const QByteArray settings = savedFile();
    EXPECT_EQ(settings.size(), qsizetype(PrintSettingsFile::kSize));
    EXPECT_FALSE(std::filesystem::exists(temp.folder + "SondrelPrintSummary0.ini"));
    EXPECT_FALSE(SummaryPageSetting::load());

    start();
    control<QCheckBox>("checkSummaryPage")->click();
    dialog->accept();
    EXPECT_TRUE(SummaryPageSetting::load());
    EXPECT_EQ(savedFile(), settings);

    start();
    EXPECT_TRUE(control<QCheckBox>("checkSummaryPage")->isChecked());
    control<QPushButton>("button3")->click();
    EXPECT_FALSE(control<QCheckBox>("checkSummaryPage")->isChecked());
    dialog->accept();
    EXPECT_FALSE(SummaryPageSetting::load());
    EXPECT_EQ(savedFile(), settings);
}
