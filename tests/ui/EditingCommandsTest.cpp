// The editing commands and undo, carried out through the window's commands.
#include "UiFixture.h"
#include "platform/gridctrl/GridCtrl.h"

namespace {

// Only the first pointCount entries are compared, because the array can hold more slots than there
// are points in use. For example, after an insert and its undo, capacity() stays 6 while
// pointCount is back to 5.
std::vector<int> numbersOf(const ComponentRecord& c)
{
    return {c.numbers.begin(), c.numbers.begin() + c.pointCount};
}
// Cut to pointCount in the same way as numbersOf, so that unused slots past the last point never
// enter a comparison.
std::vector<int> valuesOf(const ComponentRecord& c)
{
    return {c.values.begin(), c.values.begin() + c.pointCount};
}

// Each test starts from component A, whose five points are numbered 1 to 5 with values 101 to 105,
// and from component E, which has no points. The document is marked unmodified, so a test can tell
// whether a command set the flag.
class EditTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        load({makeComponent("A", 100, 8, -5, {101, 102, 103, 104, 105}), makeComponent("E", 100, 8, -5, {})});
        doc().setModifiedFlag(false);
    }
    void select(int point)
    {
        // The point is written straight into the selection, and notifyChanged follows so the
        // window sees the new selection before the next command runs.
        doc().selection().selectedPoint = point;
        doc().notifyChanged();
    }
    const ComponentRecord& a() { return doc().component(0); }
};

// The first answer repeats the point's own value and number (102 and 2). It still counts as an
// undo step and marks the document modified, so the single undo after the second edit brings back
// exactly the original pair.
TEST_F(EditTest, EditingWithoutChangeStillRecordsAStepAndUndoRestores)
{
    select(1);
    answerPointDialog(QStringLiteral("102"), QStringLiteral("2"));
    EXPECT_TRUE(frame()->executeCommand(Cmd::EditPoint));
    EXPECT_EQ(shownMode, CPointData::Edit);
    EXPECT_EQ(shownThickness, QStringLiteral("102"));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_TRUE(doc().isModified());
    answerPointDialog(QStringLiteral("150"), QStringLiteral("77"));
    frame()->executeCommand(Cmd::EditPoint);
    EXPECT_EQ(a().values[1], 150);
    EXPECT_EQ(a().numbers[1], 77);
    // Point 1 sits in grid row 2, and its number is shown padded to five digits: 77 becomes 00077.
    EXPECT_EQ(frame()->table()->gridCell(2, 1).text, QStringLiteral("00077"));
    frame()->executeCommand(Cmd::Undo);
    EXPECT_EQ(a().values[1], 102);
    EXPECT_EQ(a().numbers[1], 2);
    EXPECT_EQ(doc().selection().current, 0);
}

// The false third argument makes the dialog end as cancelled. Then no value changes, no undo step
// is pushed and the modified flag stays clear.
TEST_F(EditTest, CancelChangesNothing)
{
    select(1);
    answerPointDialog(QStringLiteral("150"), QStringLiteral("77"), false);
    frame()->executeCommand(Cmd::EditPoint);
    EXPECT_EQ(a().values[1], 102);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(doc().isModified());
}

// Point 2 has number 3. Inserting above it proposes that number and a thickness of 0, the new
// point takes index 2, and the numbers become 1, 2, 3, 3, 4, 5.
TEST_F(EditTest, InsertAboveProposesTheSelectedNumberAndSelectsTheNewPoint)
{
    select(2);
    answerPointDialog(QStringLiteral("120"), QStringLiteral("3"));
    frame()->executeCommand(Cmd::InsertAbove);
    EXPECT_EQ(shownMode, CPointData::InsertAbove);
    EXPECT_EQ(shownNumber, QStringLiteral("3"));
    EXPECT_EQ(shownThickness, QStringLiteral("0"));
    EXPECT_EQ(numbersOf(a()), (std::vector<int>{1, 2, 3, 3, 4, 5}));
    EXPECT_EQ(a().values[2], 120);
    EXPECT_EQ(doc().selection().selectedPoint, 2);
    frame()->executeCommand(Cmd::Undo);
    EXPECT_EQ(numbersOf(a()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a().capacity(), 6);
}

// Below the last point (number 5) the proposal is 6. Below a point numbered 99999 the proposal is
// 0, not 100000, and each new value goes after the one selected before.
TEST_F(EditTest, InsertBelowProposesTheNextNumberOrZeroAfter99999)
{
    select(4);
    answerPointDialog(QStringLiteral("99"), QStringLiteral("99999"));
    frame()->executeCommand(Cmd::InsertBelow);
    EXPECT_EQ(shownNumber, QStringLiteral("6"));
    EXPECT_EQ(doc().selection().selectedPoint, 5);
    answerPointDialog(QStringLiteral("98"), QStringLiteral("0"));
    frame()->executeCommand(Cmd::InsertBelow);
    EXPECT_EQ(shownNumber, QStringLiteral("0"));
    EXPECT_EQ(valuesOf(a()), (std::vector<int>{101, 102, 103, 104, 105, 99, 98}));
}

// The empty component E has no point to edit or to insert above, so only InsertBelow is enabled.
// Its first point is selected at index 0, and that enables InsertAbove.
TEST_F(EditTest, AnEmptyComponentTakesItsFirstPointBelowOnly)
{
    list()->setCurrentRow(1);
    ASSERT_EQ(doc().selection().current, 1);
    EXPECT_FALSE(enabled(Cmd::InsertAbove));
    EXPECT_FALSE(enabled(Cmd::EditPoint));
    EXPECT_TRUE(enabled(Cmd::InsertBelow));
    answerPointDialog(QStringLiteral("100"), QStringLiteral("1"));
    frame()->executeCommand(Cmd::InsertBelow);
    EXPECT_EQ(doc().component(1).pointCount, 1);
    EXPECT_EQ(doc().selection().selectedPoint, 0);
    EXPECT_TRUE(enabled(Cmd::InsertAbove));
}

struct DialogCase {
    const char* thickness;
    const char* number;
    // An empty message means the dialog must accept the pair.
    const char* message;  // "" = accepted
};

// The boundaries 0 and 500 for thickness and 0 and 99999 for number are accepted. One step past
// either range gives that range's message. Text that is not a number, or an empty field, gives the
// plain integer message instead.
const DialogCase kDialog[] = {
    {"0", "0", ""},
    {"500", "99999", ""},
    {"501", "1", "“请填入一个在0和500之间的整数。”"},
    {"-1", "1", "“请填入一个在0和500之间的整数。”"},
    {"100", "100000", "“请填入一个在0和99999之间的整数。”"},
    {"x", "1", "请键入一个整数。"},
    {"100", "", "请键入一个整数。"},
};

TEST_F(EditTest, TheDialogRefusesOutOfRangeInputAndKeepsFocusInTheField)
{
    // Each case builds a fresh dialog and clears the recorded prompts first, so the check for
    // exactly one prompt sees only this case's message.
    for (const DialogCase& k : kDialog) {
        SCOPED_TRACE(k.thickness + std::string(" / ") + k.number);
        prompt.shown.clear();
        CPointData dialog(frame());
        dialog.show();
        dialog.thicknessField()->setText(QString::fromUtf8(k.thickness));
        dialog.numberField()->setText(QString::fromUtf8(k.number));
        dialog.accept();
        // A non-empty message marks a case that must be refused with that one prompt.
        if (*k.message) {
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].text, QString::fromUtf8(k.message));
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(prompt.shown.empty());
        }
    }
}

// runDialog is replaced so that run() returns at once as rejected. Modes 1 and 2 show their own
// picture, and any other mode, 7 included, shows picture 0.
TEST_F(EditTest, TheDialogShowsThePictureOfItsMode)
{
    for (int mode : {0, 1, 2, 7}) {
        CPointData dialog(frame());
        dialog.m_mode = mode;
        services.commands.runDialog = [](QDialog&) { return int(QDialog::Rejected); };
        dialog.run(services.commands);
        const int shown = (mode == 1 || mode == 2) ? mode : 0;
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(!dialog.picture(p)->isHidden(), p == shown) << "mode " << mode << " picture " << p;
    }
}

// Grid row 1 holds point 0, so the selected rows 2 and 4 stand for points 1 and 3. Answering No
// keeps all five points. The selection is then set up again before the run answered Yes, which
// deletes both points as one undo step.
TEST_F(EditTest, DeletingTableRowsTwoAndFourRemovesPointsOneAndThree)
{
    frame()->table()->grid()->setSelectedRange({2, 1, 2, 5});
    frame()->table()->grid()->selectionModel()->select(frame()->table()->grid()->model()->index(3, 2),
                                                       QItemSelectionModel::Select);
    ASSERT_EQ(frame()->table()->grid()->selectedRows(), (std::vector<int>{2, 4}));
    ASSERT_TRUE(enabled(Cmd::DeletePoints));
    prompt.answer(Prompt::No);
    frame()->executeCommand(Cmd::DeletePoints);
    EXPECT_EQ(a().pointCount, 5);
    EXPECT_EQ(prompt.shown.back().text, QStringLiteral("是否删除测点？"));
    EXPECT_EQ(prompt.shown.back().icon, Prompt::Icon::Question);
    frame()->table()->grid()->setSelectedRange({2, 1, 2, 5});
    frame()->table()->grid()->selectionModel()->select(frame()->table()->grid()->model()->index(3, 2),
                                                       QItemSelectionModel::Select);
    prompt.answer(Prompt::Yes);
    frame()->executeCommand(Cmd::DeletePoints);
    EXPECT_EQ(numbersOf(a()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(undoCount(), 1);
    frame()->executeCommand(Cmd::Undo);
    EXPECT_EQ(numbersOf(a()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(UiTest, DeletingHighlightedComponentsOneAndThreeOfFive)
{
    load(fiveComponents());
    list()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    list()->setCurrentRow(2, QItemSelectionModel::Select);  // the third component is current
    ASSERT_EQ(panel()->highlightedLines(), (std::vector<int32_t>{0, 2}));
    prompt.answer(Prompt::Yes);
    frame()->executeCommand(Cmd::DeleteComponents);
    EXPECT_EQ(prompt.shown.back().text, QStringLiteral("是否删除构件？"));
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("C2"));
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("C4"));
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("C5"));
    // Two undo steps for two components: each deleted component is undone separately, and that
    // takes both Undo calls below to bring back all five.
    EXPECT_EQ(undoCount(), 2);
    EXPECT_TRUE(doc().isModified());
    frame()->executeCommand(Cmd::Undo);
    frame()->executeCommand(Cmd::Undo);
    ASSERT_EQ(list()->count(), 5);
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("C3"));
    EXPECT_EQ(doc().selection().current, 0);
    EXPECT_FALSE(enabled(Cmd::Undo));
}

TEST_F(UiTest, DeletingTheFirstCurrentComponentLeavesNoneCurrent)
{
    load(fiveComponents());
    prompt.answer(Prompt::Yes);
    frame()->executeCommand(Cmd::DeleteComponents);  // line 0 is highlighted after loading
    EXPECT_EQ(doc().componentCount(), 4);
    EXPECT_EQ(doc().selection().current, -1);
    EXPECT_FALSE(frame()->parameters()->applyButton()->isEnabled());
}

}  // namespace
