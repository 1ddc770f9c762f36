// The component list: current component, check marks and their undo steps.
#include <QPushButton>

#include "UiFixture.h"

namespace {

// Each test starts from five components whose lines read C1 to C5, with the modified flag cleared
// so a test can tell whether an action marks the document changed.
class ListTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        load(fiveComponents());
        doc().setModifiedFlag(false);
    }
    void clickBox(int line, Qt::KeyboardModifiers modifiers = {})
    {
        // Clicks the centre of a line's check box, which toggles its mark.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, list()->checkBoxRect(line).center());
    }
    void clickText(int line, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect r = list()->visualItemRect(list()->item(line));
        // Clicks 5 pixels inside the right end of a line, away from its check box, so the line is
        // chosen without toggling the mark.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, QPoint(r.right() - 5, r.center().y()));
    }
    std::vector<int> flags()
    {
        // checkFlag of each component, in document order.
        std::vector<int> f;
        for (int i = 0; i < doc().componentCount(); ++i)
            f.push_back(doc().component(i).checkFlag);
        return f;
    }
};

TEST_F(ListTest, LinesShowTheComponentsInOrder)
{
    ASSERT_EQ(list()->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list()->item(i)->text(), QStringLiteral("C%1").arg(i + 1));
}

TEST_F(ListTest, ClickingALineMakesItCurrent)
{
    // A point selection and a scrolled chart set beforehand must both be reset when another line
    // becomes current: selectedPoint to -1 and firstVisible to 0.
    doc().selection().selectedPoint = 1;
    doc().selection().firstVisible = 2;
    clickText(2);
    EXPECT_EQ(doc().selection().current, 2);
    EXPECT_EQ(doc().selection().selectedPoint, -1);
    EXPECT_EQ(doc().selection().firstVisible, 0);
    EXPECT_EQ(frame()->parameters()->field(1003)->text(), QStringLiteral("100"));
    // The line already current changes nothing.
    doc().selection().selectedPoint = 1;
    clickText(2);
    EXPECT_EQ(doc().selection().selectedPoint, 1);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(ListTest, TickingOneBoxRecordsOneStepAndEnablesCheckedCommands)
{
    // With the table active, SaveChecked and PrintPreview depend only on whether some component is
    // checked.
    frame()->setActivePane(frame()->table());
    EXPECT_FALSE(enabled(Cmd::SaveChecked));
    clickBox(3);
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_TRUE(doc().isModified());
    for (int id : {Cmd::SaveChecked, Cmd::Print, Cmd::PrintPreview})
        EXPECT_TRUE(enabled(id)) << id;
    // Undo puts the mark back without changing the current component.
    const int current = doc().selection().current;
    frame()->executeCommand(Cmd::Undo);
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(list()->isChecked(3));
    EXPECT_EQ(doc().selection().current, current);
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(ListTest, CheckAllRecordsOneStepPerComponentAndUndoesTheLastFirst)
{
    panel()->checkAllButton()->click();
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(undoCount(), 5);
    frame()->executeCommand(Cmd::Undo);
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_FALSE(list()->isChecked(4));
    EXPECT_TRUE(list()->isChecked(3));
    // Nothing more to tick: nothing recorded, the modified flag stays as it was.
    panel()->checkAllButton()->click();
    doc().setModifiedFlag(false);
    const int before = undoCount();
    panel()->checkAllButton()->click();
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(doc().isModified());
    panel()->clearAllButton()->click();
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(undoCount(), before + 5);
}

TEST_F(ListTest, TickingAHighlightedLineTicksEveryHighlightedLine)
{
    clickText(1);
    clickText(2, Qt::ControlModifier);
    clickText(4, Qt::ControlModifier);
    ASSERT_EQ(panel()->highlightedLines(), (std::vector<int32_t>{1, 2, 4}));
    clickBox(2);
    EXPECT_EQ(flags(), (std::vector<int>{0, 1, 1, 0, 1}));
    EXPECT_EQ(undoCount(), 3);
    // A box of a line outside the highlight: only it, and it alone highlighted.
    clickBox(0);
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 1, 0, 1}));
    EXPECT_EQ(panel()->highlightedLines(), (std::vector<int32_t>{0}));
    EXPECT_EQ(doc().selection().current, 0);
}

TEST_F(ListTest, SpaceTogglesTheHighlightedLines)
{
    clickText(0);
    clickText(1, Qt::ShiftModifier);
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(undoCount(), 2);
}

TEST_F(UiTest, ButtonsOnAnEmptyListDoNothing)
{
    // With nothing loaded, both buttons find nothing to change.
    panel()->checkAllButton()->click();
    panel()->clearAllButton()->click();
    EXPECT_EQ(undoCount(), 0);
    EXPECT_FALSE(doc().isModified());
}

TEST_F(UiTest, AFlagOfTwoReadsAsCheckedAndUntickingItIsRecorded)
{
    std::vector<ComponentRecord> list = fiveComponents();
    // A flag of 2 counts as checked; Clear All sets it to 0 as one recorded step, since it is the
    // only nonzero flag among the five.
    list[1].checkFlag = 2;
    load(std::move(list));
    EXPECT_TRUE(this->list()->isChecked(1));
    panel()->clearAllButton()->click();
    EXPECT_EQ(doc().component(1).checkFlag, 0);
    EXPECT_EQ(undoCount(), 1);
}

}  // namespace
