/*
 * Drives the editing commands of CSondrelDoc and checks the points, selection, modified flag, undo
 * history and hook calls that follow. The fixture wires the document's changed and listRefresh
 * hooks to counters, so a test can count how often each fires. Most tests fill the document
 * through DocFixture helpers, run one command, then undo it to check that the recorded snapshot
 * restores the earlier state. The two delete-components tests also compare a batch delete with
 * single deletes, record by record and one undo step at a time.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DocFixture.h"

namespace {

class EditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts every changed notification; CommandsWithoutTargetsDoNothing requires this to stay
        // zero when no command finds a target.
        doc.hooks().changed = [this] { ++notifications; };
        // DeletingComponentsKeepsTheCurrentIndexOnItsComponent resets this counter before each
        // case and expects exactly one refresh per deleteComponents call.
        doc.hooks().listRefresh = [this] { ++refreshes; };
    }
    // Reads through selection().current, so it is only meaningful while current indexes an
    // existing component.
    ComponentRecord& current() { return doc.component(doc.selection().current); }

    CSondrelDoc doc;
    int notifications = 0;
    int refreshes = 0;
};

} // namespace

TEST_F(EditingTest, EditWithoutChangeStillRecordsAndMarksModified)
{
    fillDocument(doc, 2);
    doc.selection().selectedPoint = 1;
    // Writes 101 and 2 into index 1, which the undo at the end shows are the values the point
    // already held; the command still records one undo step and marks the document modified.
    doc.editPoint(101, 2);
    EXPECT_EQ(doc.undoHistory().count(), 1);
    EXPECT_TRUE(doc.isModified());
    doc.editPoint(333, 44);
    EXPECT_EQ(values(doc, 0)[1], 333);
    EXPECT_EQ(numbers(doc, 0)[1], 44);
    // Editing changes the selected point in place and does not move the selection.
    EXPECT_EQ(doc.selection().selectedPoint, 1);
    // Undoes only the second edit, so the point returns to 101 and 2 from the first, unchanged
    // edit.
    doc.undo();
    EXPECT_EQ(values(doc, 0)[1], 101);
    EXPECT_EQ(numbers(doc, 0)[1], 2);
    EXPECT_EQ(doc.selection().current, 0);
}

TEST_F(EditingTest, InsertAboveTakesTheSelectedIndex)
{
    fillDocument(doc, 1);
    doc.selection().selectedPoint = 2;
    // With numbers 1..5, the point at index 2 has number 3, and the proposal for a point above it
    // reuses that number.
    EXPECT_EQ(doc.proposedNumberAbove(), 3);
    doc.insertAbove(77, doc.proposedNumberAbove());
    // The new point takes index 2 and the old points from index 2 on move down one place, so the
    // number 3 now appears twice; the selection stays at index 2, which now holds the new point.
    EXPECT_EQ(numbers(doc, 0), (std::vector<int32_t>{1, 2, 3, 3, 4, 5}));
    EXPECT_EQ(values(doc, 0)[2], 77);
    EXPECT_EQ(doc.selection().selectedPoint, 2);
    EXPECT_EQ(current().capacity(), 6);

    doc.undo();
    // Undo restores the five points but keeps the array grown to six.
    EXPECT_EQ(current().pointCount, 5);
    EXPECT_EQ(current().capacity(), 6);  // the capacity stays one larger
    EXPECT_EQ(numbers(doc, 0), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(EditingTest, InsertBelowProposesNextNumberAndSelectsTheNewPoint)
{
    std::vector<ComponentRecord> records;
    records.push_back(makeComponent("a", 100, 8, -5, {100, 101}, {5, 99999}));
    records.push_back(makeComponent("empty", 100, 8, -5, {}));
    doc.replaceComponents(std::move(records));

    doc.selection().selectedPoint = 0;
    // The point at index 0 has number 5, so the proposal below it is 6.
    EXPECT_EQ(doc.proposedNumberBelow(), 6);
    doc.selection().selectedPoint = 1;
    // Below the point numbered 99999 the proposal is 0, not 100000.
    EXPECT_EQ(doc.proposedNumberBelow(), 0);
    doc.insertBelow(50, 0);
    EXPECT_EQ(values(doc, 0), (std::vector<int32_t>{100, 101, 50}));
    // Unlike insertAbove, insertBelow moves the selection onto the new point, here appended at
    // index 2.
    EXPECT_EQ(doc.selection().selectedPoint, 2);

    doc.selection().current = 1;
    doc.selection().selectedPoint = -1;
    // An empty component has no point to insert above, but insertBelow still works on it and the
    // new point becomes index 0.
    EXPECT_FALSE(doc.canInsertAbove());
    EXPECT_TRUE(doc.canInsertBelow());
    doc.insertBelow(120, 1);
    EXPECT_EQ(values(doc, 1), (std::vector<int32_t>{120}));
    EXPECT_EQ(doc.selection().selectedPoint, 0);
}

TEST_F(EditingTest, InsertionGrowsEveryUndoSlotKeepingOlderSnapshots)
{
    fillDocument(doc, 1, 3);
    doc.selection().selectedPoint = 0;
    doc.editPoint(1, 1);  // snapshot of the original points
    // The undo arrays match the point count of 3 before any insertion.
    ASSERT_EQ(doc.undoHistory().arrayLength(), 3);
    doc.insertAbove(9, 9);
    EXPECT_EQ(doc.undoHistory().arrayLength(), 4);
    // The first undo reverts the insertion and the second reverts the edit; values 100..102 prove
    // the snapshot taken at length 3 survived the growth to 4.
    doc.undo();
    doc.undo();
    EXPECT_EQ(values(doc, 0), (std::vector<int32_t>{100, 101, 102}));
}

TEST_F(EditingTest, InsertPointRefusesPositionsOutsideTheComponent)
{
    fillDocument(doc, 1, 2);
    // Positions run from 0 to pointCount inclusive: with 2 points, -1 and 3 are refused, 2
    // appends, and only the accepted call records an undo step.
    EXPECT_FALSE(doc.insertPoint(1, 1, -1));
    EXPECT_FALSE(doc.insertPoint(1, 1, 3));
    EXPECT_TRUE(doc.insertPoint(1, 1, 2));  // appends
    EXPECT_EQ(values(doc, 0).back(), 1);
    EXPECT_EQ(doc.undoHistory().count(), 1);
}

TEST_F(EditingTest, DeletePointsRemovesExactlyTheRowsChosen)
{
    fillDocument(doc, 1, 5);
    doc.selection().selectedPoint = 4;
    // Takes point indices, not numbers: removing indices 1 and 3 of 100..104 leaves 100, 102, 104.
    doc.deletePoints({1, 3});
    EXPECT_EQ(values(doc, 0), (std::vector<int32_t>{100, 102, 104}));
    EXPECT_EQ(numbers(doc, 0), (std::vector<int32_t>{1, 3, 5}));
    // The selection is not adjusted even though only three points remain.
    EXPECT_EQ(doc.selection().selectedPoint, 4);  // left as it was
    EXPECT_TRUE(doc.isModified());
    doc.undo();
    EXPECT_EQ(values(doc, 0).size(), 5u);

    // Rows past the points remove nothing; the snapshot is recorded anyway.
    doc.setModifiedFlag(false);
    doc.deletePoints({});
    EXPECT_EQ(doc.undoHistory().count(), 1);
    EXPECT_FALSE(doc.isModified());
}

TEST_F(EditingTest, DeletingComponentsKeepsTheCurrentIndexOnItsComponent)
{
    // Each case lists the rows deleted, the current index before, the names left and the current
    // index expected after. In {1,3} with current 4, C4 moves up two rows to index 2. When the
    // current component itself is deleted, the previous row becomes current, so deleting row 2
    // gives 1 and deleting row 0 gives -1.
    const struct {
        std::vector<int32_t> lines;
        int32_t currentBefore;
        std::vector<std::string> left;
        int32_t currentAfter;
    } cases[] = {
        {{0}, 0, {"C1", "C2", "C3", "C4"}, -1},
        {{2}, 2, {"C0", "C1", "C3", "C4"}, 1},
        {{1, 3}, 4, {"C0", "C2", "C4"}, 2},
        {{1, 3}, 0, {"C0", "C2", "C4"}, 0},
        {{0, 1, 2, 3, 4}, 4, {}, -1},
    };
    for (const auto& c : cases) {
        fillDocument(doc, 5);
        doc.selection().current = c.currentBefore;
        refreshes = 0;
        doc.deleteComponents(c.lines);
        EXPECT_EQ(names(doc), c.left);
        EXPECT_EQ(doc.selection().current, c.currentAfter);
        // The record array never shrinks; the slots past componentCount keep their place with
        // capacity 0.
        EXPECT_EQ(doc.recordArrayLength(), 5);
        // Each deleted component is its own undo step, yet the list refreshes only once per call.
        EXPECT_EQ(doc.undoHistory().count(), int32_t(c.lines.size()));
        EXPECT_EQ(refreshes, 1);
        for (int32_t i = doc.componentCount(); i < doc.recordArrayLength(); ++i)
            EXPECT_EQ(doc.component(i).capacity(), 0);
    }
}

// Deleting many components at once gives the records, the selection and the
// undo steps that deleting them one after the other gives, also when the
// undo arrays must grow and the history overflows.
TEST_F(EditingTest, DeletingManyComponentsMatchesDeletingThemOneByOne)
{
    const auto fill = [](CSondrelDoc& d) {
        fillDocument(d, 300, 3);
        d.component(40).setCapacity(9);  // longer than the undo arrays
        d.component(250).setCapacity(12);
        // Component 200 is current and is among the deleted rows, because 200 % 3 is 2.
        d.selection().current = 200;
    };
    // Deletes every row except those with i % 3 == 1 up to 250: 167 rows of 0..250 plus the 49
    // rows 251..299, 216 in all. Rows 40 and 250 have remainder 1, so the two grown components are
    // kept.
    std::vector<int32_t> lines;
    for (int32_t i = 0; i < 300; ++i)
        if (i % 3 != 1 || i > 250)
            lines.push_back(i);
    fill(doc);
    CSondrelDoc oneByOne;
    fill(oneByOne);

    doc.deleteComponents(lines);
    // lines is ascending, so after k deletions the row first numbered lines[k] sits at lines[k] -
    // k; for 0, 2, 3 the calls delete rows 0, 1, 1.
    for (std::size_t k = 0; k < lines.size(); ++k)
        oneByOne.deleteComponent(lines[k] - int32_t(k));

    // Covers the whole record array, including the cleared slots past componentCount, by name and
    // capacity.
    const auto everyRecord = [](const CSondrelDoc& d) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < d.recordArrayLength(); ++i)
            out.push_back(std::string(d.component(i).nameBytes()) + "/" + std::to_string(d.component(i).capacity()));
        return out;
    };
    EXPECT_EQ(everyRecord(doc), everyRecord(oneByOne));
    EXPECT_EQ(doc.componentCount(), oneByOne.componentCount());
    EXPECT_EQ(doc.selection().current, oneByOne.selection().current);
    EXPECT_EQ(doc.undoHistory().arrayLength(), oneByOne.undoHistory().arrayLength());
    ASSERT_EQ(doc.undoHistory().count(), oneByOne.undoHistory().count());
    // Undoes both documents step by step and compares the restored component after each step, not
    // only the end state.
    while (oneByOne.canUndo()) {
        doc.undo();
        oneByOne.undo();
        ASSERT_EQ(names(doc), names(oneByOne));
        ASSERT_EQ(doc.selection().current, oneByOne.selection().current);
        const int32_t row = doc.selection().current;
        ASSERT_EQ(values(doc, row), values(oneByOne, row));
        ASSERT_EQ(doc.component(row).capacity(), oneByOne.component(row).capacity());
    }
}

TEST_F(EditingTest, DeletingManyPointsKeepsTheOthersInOrder)
{
    fillDocument(doc, 1, 1000);
    std::vector<int32_t> doomed;
    std::vector<int32_t> left;
    for (int32_t i = 0; i < 1000; ++i)
        (i % 7 == 0 || i > 900 ? doomed : left).push_back(100 + i);
    std::vector<int32_t> indices;
    for (int32_t v : doomed)
        indices.push_back(v - 100);
    doc.deletePoints(indices);
    EXPECT_EQ(values(doc, 0), left);
    EXPECT_EQ(doc.undoHistory().count(), 1);
    doc.undo();
    EXPECT_EQ(int32_t(values(doc, 0).size()), 1000);
}

TEST_F(EditingTest, CommandsWithoutTargetsDoNothing)
{
    // A new document has no components, so none of these commands has a target.
    doc.editPoint(1, 1);
    doc.insertAbove(1, 1);
    doc.insertBelow(1, 1);
    doc.deletePoints({0});
    doc.deleteComponents({0});
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(notifications, 0);
}

TEST_F(EditingTest, ADescriptionOfTwoHundredFiftySixBytesStaysAsRead)
{
    ComponentRecord c = makeComponent("c", 100, 8, -5, {100});
    // Fills the whole description field with no terminator, as a file may hold it.
    std::memset(c.description, 'D', sizeof c.description);  // no NUL, as a file may hold
    doc.replaceComponents({c});
    const std::string asRead(c.description, sizeof c.description);
    // The same description and values mean no change: false, with no undo step and no modified
    // flag.
    EXPECT_FALSE(doc.applyRequirements(asRead, 100, 8, -5));
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
    // Other values change; the description stays byte for byte.
    EXPECT_TRUE(doc.applyRequirements(asRead, 120, 8, -5));
    EXPECT_EQ(doc.component(0).descriptionBytes(), asRead);
    // A new description is cut to fit its NUL.
    EXPECT_TRUE(doc.applyRequirements(std::string(300, 'E'), 120, 8, -5));
    // A longer description is stored as its first 255 bytes, which leaves the field's last byte
    // for the NUL.
    EXPECT_EQ(doc.component(0).descriptionBytes(), std::string(255, 'E'));
}
