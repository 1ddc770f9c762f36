// The report parameters dialog: its start from the settings file, the
// controls it shows, the enable rule of the two formats, the typing limits,
// the strength grade, the test date's check box, OK's write, and fields that
// show their whole text and take digits typed into a date.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gbk/GbkCodec.h"
#include "platform/forms/DatePicker.h"
#include "tests/support/ui/ScriptedPrompt.h"
#include "reports/ReportSettingsFile.h"
#include "reports/ui/SetReportDlg.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolderBase.h"

namespace {

// The controls the Yunnan format greys out. 1063, the format list, is not among them and must stay
// enabled.
constexpr int kParameterIds[] = {1003, 1004, 1030, 1031, 1032, 1005, 1006, 1007,
                                 1008, 1009, 1033, 1034, 1035, 1036, 1037};

class SetReportDlgTest : public testing::Test {
protected:
    // The remembered format outlives any dialog, so each test hands it back as Ordinary for the
    // next.
    void TearDown() override { ReportParameters::rememberFormat(ReportParameters::Ordinary); }

    // Each call creates a new dialog and destroys the earlier one. initDialog reads the settings
    // file, and any prompts it raises are caught by ScriptedPrompt.
    void start()
    {
        dialog = std::make_unique<CSetReportDlg>();
        dialog->initDialog();
    }
    // Controls are found by object name: a kind prefix plus the numeric id, such as "edit1003" or
    // "date1031". The first kind that matches wins.
    QWidget* control(int id)
    {
        for (const char* kind : {"edit", "combo", "date"})
            if (auto* w = dialog->findChild<QWidget*>(QString::fromUtf8(kind) + QString::number(id)))
                return w;
        ADD_FAILURE() << "no control " << id;
        return nullptr;
    }
    QLineEdit* edit(int id) { return qobject_cast<QLineEdit*>(control(id)); }
    QComboBox* list(int id) { return qobject_cast<QComboBox*>(control(id)); }
    DatePicker* date(int id) { return qobject_cast<DatePicker*>(control(id)); }
    void ok() { dialog->findChild<QPushButton*>(QStringLiteral("button1"))->click(); }

    // Parses candidate 0, "DXR1_0ReportSet0.ini", which is the file OK writes to.
    ReportParameters saved()
    {
        ReportParameters p;
        const QByteArray b = TempFolderBase::read(temp.folder + "DXR1_0ReportSet0.ini");
        ReportSettingsFile::parse(b.constData(), std::size_t(b.size()), p);
        return p;
    }
    // Writes `p` to the candidate at `index`, with both shown date texts given as "2000".
    void store(const ReportParameters& p, int index = 0)
    {
        TempFolderBase::write(ReportSettingsFile::file().candidatePath(temp.folder, index),
                              TempFolderBase::bytes(ReportSettingsFile::serialize(p, {"2000", "2000"})));
    }

    TempFolderBase temp;
    ScriptedPrompt prompt;
    std::unique_ptr<CSetReportDlg> dialog;
};

TEST_F(SetReportDlgTest, FirstOpeningShowsTheDefaultsAndWritesThemAtOnce)
{
    // With no settings file, the defaults are shown and written to candidate 0 at once, without
    // any prompt.
    start();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置报告参数"));
    EXPECT_TRUE(prompt.shown.empty());
    const ReportParameters defaults = ReportParameters::defaults();
    EXPECT_EQ(saved(), defaults);
    for (const CSetReportDlg::TextField& f : CSetReportDlg::kTextFields)
        EXPECT_EQ(edit(f.id)->text().toStdString(), GbkCodec::toUtf8(defaults.*f.member)) << f.id;
    EXPECT_EQ(edit(1003)->text(), QStringLiteral("(填写报告编号)"));
    EXPECT_EQ(edit(1037)->text(), QStringLiteral("(填写设计单位)"));
    QStringList grades;
    for (int i = 0; i < list(1030)->count(); ++i)
        grades << list(1030)->itemText(i);
    EXPECT_EQ(grades, (QStringList{"C10", "C15", "C20", "C25", "C30", "C35"}));
    EXPECT_EQ(list(1030)->currentText(), QStringLiteral("C25"));
    EXPECT_EQ(list(1063)->itemText(0), QStringLiteral("普通格式"));
    EXPECT_EQ(list(1063)->itemText(1), QStringLiteral("云南格式"));
    EXPECT_EQ(list(1063)->currentIndex(), 0);
    // The start date is shown as "2005/5/30" and the test date as "2005年5月30日". Only the test date
    // has a check box, and it starts checked.
    EXPECT_EQ(date(1031)->date(), QDate(2005, 5, 30));
    EXPECT_EQ(date(1031)->shownText(), QStringLiteral("2005/5/30"));
    EXPECT_EQ(date(1032)->shownText(), QStringLiteral("2005年5月30日"));
    EXPECT_EQ(date(1032)->field()->minimumDate(), QDate(1971, 1, 1));
    EXPECT_EQ(date(1032)->field()->maximumDate(), QDate(2037, 1, 1));
    EXPECT_EQ(date(1031)->checkBox(), nullptr);
    ASSERT_NE(date(1032)->checkBox(), nullptr);
    EXPECT_TRUE(date(1032)->checkBox()->isChecked());
}

TEST_F(SetReportDlgTest, ShowsIndexOneBehindAForeignIndexZeroAndOkWritesItToZero)
{
    // A 2654-byte file that starts "OTHER" is foreign, so the dialog reads candidate 1 instead.
    QByteArray foreign(2654, '\0');
    foreign.replace(0, 5, "OTHER");
    TempFolderBase::write(ReportSettingsFile::file().candidatePath(temp.folder, 0), foreign);
    ReportParameters p = ReportParameters::defaults();
    p.reportNumber = "NO-7";
    p.strengthGrade = "C3";
    // These values lie outside what the dialog shows. "C3" selects C30, the first grade beginning
    // with it. 1900-13-0 becomes 1971-1-1, and 2005-2-31 runs three days past February's 28 to
    // reach 2005-3-3.
    p.startDate = {1900, 13, 0};
    p.testDate = {2005, 2, 31};
    store(p, 1);
    start();
    EXPECT_EQ(edit(1003)->text(), QStringLiteral("NO-7"));
    EXPECT_EQ(list(1030)->currentText(), QStringLiteral("C30"));
    EXPECT_EQ(date(1031)->date(), QDate(1971, 1, 1));
    EXPECT_EQ(date(1032)->date(), QDate(2005, 3, 3));
    // OK writes the corrected values to candidate 0, over the foreign file.
    ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const ReportParameters written = saved();
    EXPECT_EQ(written.reportNumber, "NO-7");
    EXPECT_EQ(written.strengthGrade, "C30");
    EXPECT_EQ(written.startDate, (ReportDate{1971, 1, 1}));
    EXPECT_EQ(written.testDate, (ReportDate{2005, 3, 3}));
    EXPECT_EQ(dialog->parameters(), written);
}

// "C40" matches no grade, so nothing is selected; OK then writes an empty grade, and a new dialog
// again selects nothing.
TEST_F(SetReportDlgTest, UnknownGradeShowsNoSelectionAndBecomesEmpty)
{
    ReportParameters p = ReportParameters::defaults();
    p.strengthGrade = "C40";
    store(p);
    start();
    EXPECT_EQ(list(1030)->currentIndex(), -1);
    ok();
    EXPECT_EQ(saved().strengthGrade, "");
    start();
    EXPECT_EQ(list(1030)->currentIndex(), -1);
}

TEST_F(SetReportDlgTest, ClearedTestDateKeepsThePreviousDate)
{
    ReportParameters p = ReportParameters::defaults();
    p.testDate = {2006, 7, 8};
    store(p);
    start();
    // After the box is unchecked, the date typed before is dropped. OK writes the test date the
    // file held and the start date as set.
    date(1032)->field()->setDate(QDate(2010, 1, 1));
    date(1032)->checkBox()->click();
    EXPECT_FALSE(date(1032)->field()->isEnabled());
    date(1031)->field()->setDate(QDate(2012, 3, 4));
    ok();
    EXPECT_EQ(saved().testDate, (ReportDate{2006, 7, 8}));
    EXPECT_EQ(saved().startDate, (ReportDate{2012, 3, 4}));

    // In a new dialog the date set is written, so only the cleared state keeps the stored date.
    start();
    date(1032)->field()->setDate(QDate(2010, 1, 1));
    ok();
    EXPECT_EQ(saved().testDate, (ReportDate{2010, 1, 1}));
}

TEST_F(SetReportDlgTest, YunnanGreysTheParametersStillWritesAndIsRememberedForTheRun)
{
    start();
    // Yunnan greys every listed parameter while the format list stays usable. Switching back to
    // ordinary enables them again.
    list(1063)->setCurrentIndex(1);
    for (int id : kParameterIds)
        EXPECT_FALSE(control(id)->isEnabled()) << id;
    EXPECT_TRUE(list(1063)->isEnabled());
    list(1063)->setCurrentIndex(0);
    for (int id : kParameterIds)
        EXPECT_TRUE(control(id)->isEnabled()) << id;

    edit(1004)->setText(QStringLiteral("工程甲"));
    list(1063)->setCurrentIndex(1);
    // Under Yunnan, OK still writes the parameters, including the name typed before switching, and
    // remembers format 1 for later dialogs.
    ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(CSetReportDlg::rememberedFormat(), 1);
    EXPECT_EQ(dialog->parameters().format, ReportParameters::Yunnan);
    EXPECT_EQ(GbkCodec::toUtf8(saved().projectName), "工程甲");

    start();
    EXPECT_EQ(list(1063)->currentIndex(), 1);
    EXPECT_FALSE(edit(1003)->isEnabled());
    EXPECT_EQ(edit(1004)->text(), QStringLiteral("工程甲"));
    // Cancel leaves the file and the remembered format alone.
    list(1063)->setCurrentIndex(0);
    edit(1004)->setText(QStringLiteral("工程乙"));
    // Rejecting after the changes writes nothing and leaves the remembered format at 1.
    dialog->reject();
    EXPECT_EQ(CSetReportDlg::rememberedFormat(), 1);
    EXPECT_EQ(GbkCodec::toUtf8(saved().projectName), "工程甲");
}

TEST_F(SetReportDlgTest, EditsStopAtTheirByteLimits)
{
    start();
    for (const CSetReportDlg::TextField& f : CSetReportDlg::kTextFields) {
        QLineEdit* e = edit(f.id);
        e->clear();
        // Typing one digit more than the limit leaves exactly maxBytes digits, since each ASCII
        // digit is one byte. The report number's limit is 25.
        QTest::keyClicks(e, QString(f.maxBytes + 1, QLatin1Char('7')));
        EXPECT_EQ(e->text().size(), f.maxBytes) << f.id;
    }
    EXPECT_EQ(edit(1003)->text().size(), 25);
    // Two bytes a character: 12 fit in 25 bytes, a thirteenth does not.
    edit(1003)->setText(QString(12, QChar(0x7F16)));
    // Text committed through an input method is held to the same byte limit as typed keys. A 13th
    // two-byte character would need 26 bytes, while the one-byte "1" fits at 24 + 1 = 25.
    QInputMethodEvent commit;
    commit.setCommitString(QString(QChar(0x7F16)));
    QApplication::sendEvent(edit(1003), &commit);
    EXPECT_EQ(edit(1003)->text().size(), 12);
    QTest::keyClicks(edit(1003), "1");
    EXPECT_EQ(edit(1003)->text().size(), 13);
}

TEST_F(SetReportDlgTest, ReadAndWriteFailuresAreReported)
{
    QByteArray foreign(2654, '\0');
    // All candidates 0 to 99 hold foreign files. Reading fails with a single prompt and the
    // defaults are shown.
    for (int i = 0; i < 100; ++i)
        TempFolderBase::write(ReportSettingsFile::file().candidatePath(temp.folder, i), foreign);
    start();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("读设置文件失败！")});
    EXPECT_EQ(edit(1003)->text(), QStringLiteral("(填写报告编号)"));

    // A file size limit below the layout's size makes every write fail.
    QTemporaryDir other;
    // Points the temp base at an empty folder, so opening the dialog must create the file.
    const TempFolder::BaseOverride inOther(other.path().toStdString());
    prompt.shown.clear();
    {
        FileSizeLimit limit(100);
        start();
        // With the limit in force, both the first write of the defaults and OK's write fail with
        // the same prompt. OK still accepts, and the typed number stays in the dialog's
        // parameters.
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("写设置文件失败！\n文件太大。")});
        edit(1003)->setText(QStringLiteral("R-1"));
        ok();
    }
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(prompt.texts().value(1), QStringLiteral("写设置文件失败！\n文件太大。"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->parameters().reportNumber, "R-1");
}

// What the user sees: a stored text starts at its beginning even when longer
// than its field, a project name of usual length fits, and both date forms
// show their widest dates whole.
TEST_F(SetReportDlgTest, FieldsShowTheirTextFromTheStartAndDatesWhole)
{
    ReportParameters p = ReportParameters::defaults();
    // This project name is longer than its field, so the cursor check shows that stored text is
    // displayed from its first character.
    GbkCodec::fromUtf8("城南花园小区3号住宅楼及地下车库主体结构工程（二期）", p.projectName);
    store(p);
    start();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QString usualName = QStringLiteral("城南花园小区3号住宅楼工程");
    for (const CSetReportDlg::TextField& f : CSetReportDlg::kTextFields) {
        QLineEdit* e = edit(f.id);
        EXPECT_EQ(e->cursorPosition(), 0) << f.id;
        // Every text field must fit a usual project name with 8 pixels to spare.
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(usualName) + 8) << f.id;
    }
    for (int id : {1031, 1032})
        for (QDate d : {QDate(2005, 5, 30), QDate(2036, 12, 28)}) {
            date(id)->setDate(d);
            const QLineEdit* text = date(id)->field()->findChild<QLineEdit*>();
            ASSERT_NE(text, nullptr);
            EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()) + 4, text->width())
                << id << " " << text->text().toStdString();
        }
    EXPECT_EQ(date(1032)->shownText(), QStringLiteral("2036年12月28日"));
}

TEST_F(SetReportDlgTest, DigitsTypedOverAPartOfADateChangeIt)
{
    struct Case {
        int id;
        QDateTimeEdit::Section part;
        const char* keys;
        QDate expected;
    };
    // Each case selects one section and types digits over it. The last test-date case leaves
    // 2005-5-7, which OK then writes.
    const Case cases[] = {
        {1031, QDateTimeEdit::YearSection, "2012", QDate(2012, 5, 30)},
        {1031, QDateTimeEdit::MonthSection, "6", QDate(2005, 6, 30)},
        {1031, QDateTimeEdit::DaySection, "12", QDate(2005, 5, 12)},
        {1032, QDateTimeEdit::YearSection, "1999", QDate(1999, 5, 30)},
        {1032, QDateTimeEdit::MonthSection, "11", QDate(2005, 11, 30)},
        {1032, QDateTimeEdit::DaySection, "7", QDate(2005, 5, 7)},
    };
    start();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    for (const Case& c : cases) {
        QDateEdit* field = date(c.id)->field();
        date(c.id)->setDate(QDate(2005, 5, 30));
        field->setFocus();
        field->setSelectedSection(c.part);
        QTest::keyClicks(field, c.keys);
        EXPECT_EQ(date(c.id)->date(), c.expected) << c.id << " " << c.keys;
    }
    ok();
    EXPECT_EQ(saved().testDate, (ReportDate{2005, 5, 7}));
}

// A click into a part of the date selects that part, as in the desktop's
// date pickers, so that the digits typed next replace it.
TEST_F(SetReportDlgTest, AClickIntoAPartOfADateLetsDigitsReplaceIt)
{
    struct Case {
        int id;
        const char* before;  // the text left of the clicked part
        const char* keys;
        QDate expected;
    };
    const Case cases[] = {
        {1031, "2005/", "7", QDate(2005, 7, 30)},
        {1031, "2005/5/", "12", QDate(2005, 5, 12)},
        {1032, "", "2011", QDate(2011, 5, 30)},
        {1032, "2005年5月", "9", QDate(2005, 5, 9)},
    };
    start();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    for (const Case& c : cases) {
        date(c.id)->setDate(QDate(2005, 5, 30));
        QLineEdit* text = date(c.id)->field()->findChild<QLineEdit*>();
        const QFontMetrics metrics = text->fontMetrics();
        // The click goes to the contents' left edge, plus 2 pixels, plus the width of the text
        // before the part, plus half a digit's width. This lands it inside the part's first digit.
        const int x = text->contentsRect().left() + 2 + metrics.horizontalAdvance(QString::fromUtf8(c.before))
                      + metrics.horizontalAdvance(QStringLiteral("0")) / 2;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QTest::keyClicks(date(c.id)->field(), c.keys);
        EXPECT_EQ(date(c.id)->date().toString(Qt::ISODate), c.expected.toString(Qt::ISODate)) << c.id << " " << c.keys;
    }
}

} // namespace
