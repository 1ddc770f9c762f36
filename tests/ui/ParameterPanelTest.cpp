// The parameter panel: statistics, Apply with its messages, clamping and undo.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "UiFixture.h"

namespace {

// Widget ids of the panel's editable fields, as passed to field().
enum Field { Design = 1003, Plus = 1004, Minus = 1005, Description = 1012 };

struct ApplyCase {
    const char* name;
    const char* design;
    const char* plus;
    const char* minus;
    const char* message;  // "" = none
    // Values expected in the record after Apply, starting from design 120, plus 8 and minus -5.
    int design_after;
    int plus_after;
    int minus_after;
    bool recorded;        // one undo step and the modified flag
};

// For example, "design too large" clamps 600 to 500 and leaves plus 8 and minus -5, so the typed 9
// and -6 are ignored. "plus out of range" clamps -1 to 0 and keeps minus -5 despite the typed -7.
// "design not a number" changes nothing, so no undo step is recorded.
const ApplyCase kApply[] = {
    {"unchanged", "120", "8", "-5", "", 120, 8, -5, false},
    {"new design", "130", "8", "-5", "", 130, 8, -5, true},
    // The failing field is clamped; the fields after it are not read.
    {"design too large", "600", "9", "-6", "“请填入一个在0和500之间的整数。”", 500, 8, -5, true},
    {"positive minus", "120", "8", "3", "“请填入一个在-500和0之间的整数。”", 120, 8, 0, true},
    {"design not a number", "abc", "8", "-5", "请键入一个整数。", 120, 8, -5, false},
    {"plus out of range", "120", "-1", "-7", "“请填入一个在0和500之间的整数。”", 120, 0, -5, true},
};

// Lets gtest print a failing case by its name rather than as the struct's raw bytes.
void PrintTo(const ApplyCase& k, std::ostream* out)
{
    *out << k.name;
}

class ApplyTest : public UiTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyTest, ReadsValidatesClampsAndApplies)
{
    const ApplyCase& k = GetParam();
    load({makeComponent("A", 120, 8, -5, {118, 125, 131})});
    doc().setModifiedFlag(false);
    CParameterView* p = frame()->parameters();
    p->field(Design)->setText(QString::fromUtf8(k.design));
    p->field(Plus)->setText(QString::fromUtf8(k.plus));
    p->field(Minus)->setText(QString::fromUtf8(k.minus));
    p->applyButton()->click();
    // An empty message text means no message box may appear.
    if (*k.message) {
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, QString::fromUtf8(k.message));
    } else {
        EXPECT_TRUE(prompt.shown.empty());
    }
    const ComponentRecord& c = doc().component(0);
    EXPECT_EQ(c.design, k.design_after);
    EXPECT_EQ(c.plusDeviation, k.plus_after);
    EXPECT_EQ(c.minusDeviation, k.minus_after);
    // The field shows the stored value after Apply, for example 500 after the clamp.
    EXPECT_EQ(p->field(Design)->text(), QString::number(k.design_after));
    EXPECT_EQ(undoCount(), k.recorded ? 1 : 0);
    EXPECT_EQ(doc().isModified(), k.recorded);
}

// gtest test names allow only letters, digits and underscores, so spaces become underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyTest, ::testing::ValuesIn(kApply),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(UiTest, EnterInAFieldAppliesAndUndoRestoresTheRequirements)
{
    load({makeComponent("A", 120, 8, -5, {118}), makeComponent("B", 100, 8, -5, {100})});
    CParameterView* p = frame()->parameters();
    p->field(Description)->setText(QStringLiteral("二层 楼板"));
    p->field(Design)->setText(QStringLiteral("125"));
    // Return in the design field applies as the button does. The description and the design land
    // in one step, since one undo restores both.
    QTest::keyClick(p->field(Design), Qt::Key_Return);
    EXPECT_EQ(doc().component(0).design, 125);
    EXPECT_EQ(GbkCodec::toUtf8(doc().component(0).descriptionBytes()), "二层 楼板");
    frame()->executeCommand(Cmd::Undo);
    EXPECT_EQ(doc().component(0).design, 120);
    EXPECT_EQ(doc().component(0).descriptionBytes(), "");
    EXPECT_EQ(p->field(Design)->text(), QStringLiteral("120"));
}

TEST_F(UiTest, DescriptionOverTwoHundredFiftyFiveBytesIsRefusedAndCut)
{
    load({makeComponent("A", 120, 8, -5, {118})});
    CParameterView* p = frame()->parameters();
    // 200 two-byte characters are 400 bytes. Keeping 127 of them gives 254 bytes, and a 128th
    // would make 256, over the 255 limit.
    p->field(Description)->setText(QString(200, QChar(0x697C)));  // 400 GBK bytes
    p->applyButton()->click();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("“请填入不多于255个的字符。”"));
    EXPECT_EQ(doc().component(0).descriptionBytes().size(), 254u);  // never half a character
}

TEST_F(UiTest, AFilesDescriptionOfTwoHundredFiftySixBytesStaysAsRead)
{
    ComponentRecord c = makeComponent("A", 120, 8, -5, {118});
    // Fills the description's whole width, 256 bytes as asRead shows, with no terminating NUL, so
    // descriptionBytes must read the full array.
    std::fill(std::begin(c.description), std::end(c.description), 'D');  // no NUL
    load({c});
    const std::string asRead(256, 'D');
    CParameterView* p = frame()->parameters();
    // Applying an untouched panel records nothing, even though 256 bytes is more than the 255 a
    // typed description may have.
    p->applyButton()->click();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(doc().component(0).descriptionBytes(), asRead);
    // Changing another value keeps the description byte for byte.
    p->field(Design)->setText(QStringLiteral("125"));
    // Only design changes; the unterminated description must survive the rewrite unchanged.
    p->applyButton()->click();
    EXPECT_EQ(doc().component(0).design, 125);
    EXPECT_EQ(doc().component(0).descriptionBytes(), asRead);
}

TEST_F(UiTest, TypingStopsAtTwoHundredFiftyFiveBytesOfDescription)
{
    load({makeComponent("A", 120, 8, -5, {118})});
    QLineEdit* field = frame()->parameters()->field(Description);
    const QString lou(QChar(0x697C));  // two bytes in GBK
    // Two-byte characters stop at 127, since 254 bytes plus 2 would exceed 255. With a leading
    // "a", 1 + 254 = 255 bytes fits exactly. 260 single-byte letters stop at 255.
    const struct {
        QString typed;
        QString kept;
    } kCases[] = {
        {lou.repeated(130), lou.repeated(127)},
        {QStringLiteral("a") + lou.repeated(130), QStringLiteral("a") + lou.repeated(127)},
        {QString(260, QLatin1Char('b')), QString(255, QLatin1Char('b'))},
    };
    for (const auto& k : kCases) {
        field->clear();
        for (QChar ch : k.typed) {  // typed one key at a time, as an input method sends them
            // A key press carrying only text and no key code, so the field sees each character as
            // input text.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &key);
        }
        EXPECT_EQ(field->text(), k.kept) << k.typed.size();
    }
    // Whatever typing kept is within the limit, so Apply shows nothing.
    frame()->parameters()->applyButton()->click();
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(UiTest, ADescriptionGbkCannotHoldStaysTypedWithTheCharacterSelected)
{
    load({makeComponent("A", 120, 8, -5, {118})});
    CParameterView* p = frame()->parameters();
    // The inserted four-byte UTF-8 sequence sits between 二层 and 楼板. Its selection starts at 2
    // because 二层 is two UTF-16 units.
    const QString typed = QStringLiteral("二层") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("楼板");
    p->field(Description)->setText(typed);
    p->field(1003)->setText(QStringLiteral("130"));
    p->applyButton()->click();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(p->field(Description)->text(), typed);
    EXPECT_EQ(p->field(Description)->selectionStart(), 2);
    EXPECT_EQ(p->field(Description)->selectedText(), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(doc().component(0).design, 130);  // the numbers before it were applied
    // The description is not stored at all, not even the part before the character.
    EXPECT_TRUE(doc().component(0).descriptionBytes().empty());
}

TEST_F(UiTest, PanelFitsTheUpperRowAndShowsTheBeginningOfALongDescription)
{
    load({makeComponent("A", 120, 8, -5, {118})});
    // Writes 240 bytes straight into the record; notifyChanged makes the panel read them again.
    GbkCodec::setField(doc().component(0).description, ComponentRecord::kDescriptionWidth,
                       std::string(40, 'x') + std::string(200, 'y'));
    doc().notifyChanged();
    CParameterView* p = frame()->parameters();
    // The size the main frame gives the panel in its upper row.
    p->resize(CMainFrame::kParameterWidth, CMainFrame::kUpperRowHeight);
    QApplication::processEvents();
    EXPECT_LE(p->widget()->sizeHint().height(), CMainFrame::kUpperRowHeight);
    // Field 1015 is checked as the bottom field. Its geometry is mapped from its parent into the
    // scrolled widget's coordinates so it can be compared with the viewport height.
    const QRect last = p->field(1015)->geometry().translated(p->field(1015)->parentWidget()->mapTo(p->widget(), QPoint()));
    EXPECT_LE(last.bottom(), p->viewport()->height());
    // Cursor 0 keeps the start of the long description in view.
    EXPECT_EQ(p->field(Description)->cursorPosition(), 0);
    // Figures look read-only, requirements editable.
    EXPECT_NE(p->field(1006)->palette().color(QPalette::Base), p->field(1003)->palette().color(QPalette::Base));
}

TEST_F(UiTest, PanelShowsStatisticsOfTheCurrentComponent)
{
    load({makeComponent("A", 120, 8, -5, {118, 125, 131}), makeComponent("E", 100, 8, -5, {})});
    CParameterView* p = frame()->parameters();
    // Texts expected for the first component's three points. The second component has no points
    // and shows 0 and 0.0%.
    const std::pair<int, const char*> expected[] = {
        {1006, "124"}, {1007, "131"}, {1008, "118"}, {1010, "11"}, {1013, "-2"},
        {1011, "3"}, {1009, "66.7%"}, {1014, "33.3%"}, {1015, "0.0%"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(p->field(id)->text(), QString::fromUtf8(text)) << id;
    doc().selection().current = 1;
    doc().notifyChanged();
    EXPECT_EQ(p->field(1006)->text(), QStringLiteral("0"));
    EXPECT_EQ(p->field(1009)->text(), QStringLiteral("0.0%"));
}

// Nothing is loaded here, so there is no current component to show.
TEST_F(UiTest, WithoutCurrentComponentThePanelIsEmptyAndApplyDisabled)
{
    CParameterView* p = frame()->parameters();
    EXPECT_FALSE(p->applyButton()->isEnabled());
    for (int id = 1003; id <= 1015; ++id) {
        // Ids in 1003..1015 without a field give null and are skipped.
        if (p->field(id)) {
            EXPECT_TRUE(p->field(id)->text().isEmpty()) << id;
        }
    }
}

}  // namespace
