/*
 * Tests the document's undo history: its cap of 100 records and what point edits, deletions,
 * check-mark syncs and requirement changes record and restore. It also covers which hooks and
 * selection an undo touches, and that reading a file empties the history.
 */
#include <gtest/gtest.h>

#include "DocFixture.h"
#include "LbyBuilder.h"
#include "TempDir.h"

TEST(UndoTest, HistoryKeepsTheLastHundredChanges)
{
    CSondrelDoc doc;
    fillDocument(doc, 1, 1);
    doc.selection().selectedPoint = 0;
    for (int i = 1; i <= 101; ++i)
        doc.editPoint(i, i);
    EXPECT_EQ(doc.undoHistory().count(), 100);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(doc.canUndo());
        doc.undo();
    }
    EXPECT_FALSE(doc.canUndo());
    // The first change (100 -> 1) is no longer undoable: the value is the one it wrote.
    EXPECT_EQ(values(doc, 0)[0], 1);
}

TEST(UndoTest, DeletedComponentsComeBackInTheirPlaces)
{
    CSondrelDoc doc;
    std::vector<int32_t> highlighted;
    doc.hooks().highlightLine = [&](int32_t line) { highlighted.push_back(line); };
    fillDocument(doc, 5, 3);
    doc.component(3).checkFlag = 1;
    // Three undos bring the three deleted components back. The highlight hook receives 1 each
    // time, and the current component ends on 1.
    doc.deleteComponents({1, 2, 3});
    EXPECT_EQ(names(doc), (std::vector<std::string>{"C0", "C4"}));
    doc.undo();
    doc.undo();
    doc.undo();
    EXPECT_EQ(names(doc), (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));
    EXPECT_EQ(doc.selection().current, 1);
    EXPECT_EQ(highlighted, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(values(doc, 3), (std::vector<int32_t>{130, 131, 132}));
    EXPECT_EQ(doc.component(3).checkFlag, 1);
    EXPECT_EQ(doc.componentCount(), 5);
}

TEST(UndoTest, CheckFlagUndoLeavesTheCurrentComponent)
{
    CSondrelDoc doc;
    std::vector<std::pair<int32_t, bool>> marks;
    int notifications = 0;
    doc.hooks().setCheckMark = [&](int32_t line, bool on) { marks.emplace_back(line, on); };
    doc.hooks().changed = [&] { ++notifications; };
    fillDocument(doc, 5);
    doc.selection().current = 2;

    // Five flags change, so five records are made. A second identical sync changes nothing,
    // returns false and records nothing.
    EXPECT_TRUE(doc.syncCheckMarks({true, true, true, true, true}));
    EXPECT_EQ(doc.undoHistory().count(), 5);
    EXPECT_FALSE(doc.syncCheckMarks({true, true, true, true, true}));
    // The modified flag is cleared first, to show that undoing sets it again without calling the
    // changed hook.
    doc.setModifiedFlag(false);
    // Only the newest record, component 4, is undone: the check-mark hook gets (4, false), and the
    // current component stays 2.
    doc.undo();
    EXPECT_EQ(doc.component(4).checkFlag, 0);
    EXPECT_EQ(doc.component(3).checkFlag, 1);
    EXPECT_EQ(marks, (std::vector<std::pair<int32_t, bool>>{{4, false}}));
    EXPECT_EQ(doc.selection().current, 2);
    EXPECT_EQ(notifications, 0);
    EXPECT_TRUE(doc.isModified());
}

TEST(UndoTest, FlagTwoUntickedIsRecordedAndRestored)
{
    CSondrelDoc doc;
    fillDocument(doc, 1);
    // An unticked mark clears flag 2, and undo restores 2, not 1.
    doc.component(0).checkFlag = 2;
    EXPECT_TRUE(doc.syncCheckMarks({false}));
    EXPECT_EQ(doc.component(0).checkFlag, 0);
    doc.undo();
    EXPECT_EQ(doc.component(0).checkFlag, 2);
}

TEST(UndoTest, RequirementsApplyAndUndo)
{
    CSondrelDoc doc;
    fillDocument(doc, 3);
    doc.selection().current = 1;
    // An empty description is refused: nothing changes and nothing is recorded.
    EXPECT_FALSE(doc.applyRequirements("", 100, 8, -5));
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());

    EXPECT_TRUE(doc.applyRequirements(gbk("楼板"), 120, 10, -6));
    EXPECT_EQ(doc.component(1).design, 120);
    EXPECT_TRUE(doc.isModified());
    // The selection is moved away so the undo shows that it reselects the component it changes.
    doc.selection().current = 0;
    doc.undo();
    EXPECT_EQ(doc.component(1).design, 100);
    EXPECT_EQ(doc.component(1).plusDeviation, 8);
    EXPECT_EQ(doc.component(1).descriptionBytes(), "");
    EXPECT_EQ(doc.selection().current, 1);
}

TEST(UndoTest, OpeningAFileEmptiesTheHistory)
{
    TempDir dir;
    CSondrelDoc doc;
    fillDocument(doc, 2);
    // A deletion leaves something to undo before the file is read.
    doc.deleteComponents({0});
    ASSERT_TRUE(doc.canUndo());
    const std::string path = dir.file("a.lby");
    LbyBuilder().file({LbyComponent{}}).save(path);
    ASSERT_EQ(doc.readFile(path), CSondrelDoc::OpenResult::Read);
    EXPECT_FALSE(doc.canUndo());
}

TEST(UndoTest, RecordingIntoAFullHistoryDoesNotMoveSlots)
{
    // Constant-time recording: a full history of long snapshots still takes
    // check-flag snapshots without copying the point arrays of the others.
    CSondrelDoc doc;
    // Two components of 20000 points each. 100 point edits fill the history, then two check-mark
    // syncs push out the two oldest records.
    fillDocument(doc, 2, 20000);
    doc.selection().selectedPoint = 0;
    for (int i = 0; i < 100; ++i)
        doc.editPoint(i, i);
    // This is the address of the newest edit record's value buffer. Once the two check-mark
    // records are undone, that record is newest again, and its buffer must not have moved.
    const int32_t* before = doc.undoHistory().newest().values.data();
    doc.syncCheckMarks({true, false});
    doc.syncCheckMarks({false, false});
    EXPECT_EQ(doc.undoHistory().count(), 100);
    doc.undo();
    doc.undo();
    EXPECT_EQ(doc.undoHistory().newest().values.data(), before);
    doc.undo();
    EXPECT_EQ(values(doc, 0)[0], 98);  // the value before the last edit
}
