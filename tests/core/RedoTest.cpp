// Undo and redo over long mixed edit sequences: after every step the
// document, saved to bytes, equals the state it had when it last stood at
// that point of its history.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include "DocFixture.h"
#include "LbyBuilder.h"
#include "document/ByteSink.h"
#include "document/MeasurementFile.h"

namespace {

using Bytes = std::string;

// Serialises every component, indices 0 to componentCount()-1, through MeasurementFile::write into
// a string. The bytes serve as a fingerprint for comparing document states.
Bytes saved(const CSondrelDoc& doc)
{
    // Each write appends and reports success, so the fingerprint never stops short.
    struct StringSink : ByteSink {
        Bytes bytes;
        bool write(const void* data, std::size_t size) override
        {
            bytes.append(static_cast<const char*>(data), size);
            return true;
        }
    } sink;
    std::vector<int32_t> all;
    for (int32_t i = 0; i < doc.componentCount(); ++i)
        all.push_back(i);
    MeasurementFile::write(sink, doc.recordsAt(all));
    return sink.bytes;
}

using Rng = std::mt19937;

// Uniform over 0 to below-1. Callers pass at least 1, either a count checked to be non-zero or a
// count plus one, and `pick(rng, 1)` always gives 0.
int32_t pick(Rng& rng, int32_t below)
{
    return int32_t(std::uniform_int_distribution<int32_t>(0, below - 1)(rng));
}

// Makes a random component current with a random selected point; false when
// the document has none (or, with `needPoint`, the component has no point).
bool selectSomething(CSondrelDoc& doc, Rng& rng, bool needPoint)
{
    if (doc.componentCount() == 0)
        return false;
    doc.selection().current = pick(rng, doc.componentCount());
    const int32_t points = doc.component(doc.selection().current).pointCount;
    // With no points and needPoint false, selectedPoint becomes -1 and the comma expression
    // returns true. With needPoint true, the `&&` stops first and returns false without touching
    // the selection.
    if (points == 0)
        return !needPoint && (doc.selection().selectedPoint = -1, true);
    doc.selection().selectedPoint = pick(rng, points);
    return true;
}

// One kind of edit: returns how many undo steps it recorded (0: not possible now).
struct EditKind {
    const char* name;
    std::function<int(CSondrelDoc&, Rng&)> apply;
};

// kEdits has ten kinds. The main test runs them in turn, so each kind is tried 30 times in 300
// edits.
const EditKind kEdits[] = {
    {"edit point", [](CSondrelDoc& doc, Rng& rng) {
         if (!selectSomething(doc, rng, true))
             return 0;
         // The first argument ranges over 90 to 129 and the second over 0 to 99998, applied at the
         // point just selected.
         doc.editPoint(90 + pick(rng, 40), pick(rng, 99999));
         return 1;
     }},
    {"insert above", [](CSondrelDoc& doc, Rng& rng) {
         if (!selectSomething(doc, rng, true))
             return 0;
         doc.insertAbove(pick(rng, 501), doc.proposedNumberAbove());
         return 1;
     }},
    {"insert below", [](CSondrelDoc& doc, Rng& rng) {
         if (!selectSomething(doc, rng, false))
             return 0;
         doc.insertBelow(pick(rng, 501), doc.proposedNumberBelow());
         return 1;
     }},
    {"delete points", [](CSondrelDoc& doc, Rng& rng) {
         if (!selectSomething(doc, rng, false))
             return 0;
         std::vector<int32_t> indices;
         // Each point is picked with one chance in three. The list can be empty and the case still
         // counts one step.
         for (int32_t i = 0; i < doc.component(doc.selection().current).pointCount; ++i)
             if (pick(rng, 3) == 0)
                 indices.push_back(i);
         doc.deletePoints(indices);
         return 1;
     }},
    {"delete components", [](CSondrelDoc& doc, Rng& rng) {
         if (doc.componentCount() < 2)
             return 0;
         selectSomething(doc, rng, false);
         std::vector<int32_t> lines;
         // Takes up to three rows from the front, each with one chance in four, and falls back to
         // one random row. The step count returned is the number of rows, so each deleted
         // component is expected as its own undo step.
         for (int32_t i = 0; i < doc.componentCount() && lines.size() < 3; ++i)
             if (pick(rng, 4) == 0)
                 lines.push_back(i);
         if (lines.empty())
             lines.push_back(pick(rng, doc.componentCount()));
         doc.deleteComponents(lines);
         return int(lines.size());
     }},
    {"delete one component", [](CSondrelDoc& doc, Rng& rng) {
         if (doc.componentCount() < 2)
             return 0;
         selectSomething(doc, rng, false);
         // Deletes a random row, which need not be the current one chosen just above.
         doc.deleteComponent(pick(rng, doc.componentCount()));
         return 1;
     }},
    {"insert into another component", [](CSondrelDoc& doc, Rng& rng) {
         if (!selectSomething(doc, rng, false))
             return 0;
         const int32_t row = pick(rng, doc.componentCount());
         // The position ranges over 0 to pointCount, so inserting after the last point is
         // included. No step is counted when insertPoint returns false.
         return doc.insertPoint(pick(rng, 501), pick(rng, 99999), pick(rng, doc.component(row).pointCount + 1), row)
                    ? 1
                    : 0;
     }},
    {"requirements", [](CSondrelDoc& doc, Rng& rng) {
         if (!selectSomething(doc, rng, false))
             return 0;
         const ComponentRecord& c = doc.component(doc.selection().current);
         // The second argument is the component's design plus 1 to 5, so it always differs from
         // the current design. Even so, only a change the call reports counts as a step.
         const bool changed = doc.applyRequirements(gbk(pick(rng, 2) ? "楼板" : "屋面板"), c.design + 1 + pick(rng, 5),
                                                    pick(rng, 12), -pick(rng, 12));
         return changed ? 1 : 0;
     }},
    {"check mark", [](CSondrelDoc& doc, Rng& rng) {
         if (doc.componentCount() == 0)
             return 0;
         std::vector<bool> marks;
         for (int32_t i = 0; i < doc.componentCount(); ++i)
             marks.push_back(doc.component(i).checkFlag != 0);
         // Exactly one mark differs from the current flags, so syncCheckMarks is handed one
         // change.
         const auto flip = std::size_t(pick(rng, doc.componentCount()));
         marks[flip] = !marks[flip];
         doc.syncCheckMarks(marks);
         return 1;
     }},
    {"merge", [](CSondrelDoc& doc, Rng& rng) {
         std::vector<ComponentRecord> incoming;
         // Makes one to three components named C0 to C5, so names can repeat within a merge and
         // across merges. Each has 0 to 7 points with value 118+i.
         const int32_t n = 1 + pick(rng, 3);
         for (int32_t i = 0; i < n; ++i)
             incoming.push_back(makeComponent("C" + std::to_string(pick(rng, 6)), 120, 8, -5,
                                              std::vector<int32_t>(std::size_t(pick(rng, 8)), 118 + i)));
         return doc.appendComponents(std::move(incoming)) ? 1 : 0;
     }},
};

// The document's history as the test expects it: the states it passed
// through, the current place among them, and how far undo and redo reach.
struct Timeline {
    // One entry per history position; an empty entry is a position whose bytes have not been seen
    // yet.
    std::vector<std::optional<Bytes>> states;
    std::size_t at = 0;
    int undoable = 0;
    int redoable = 0;

    // Example: at is 4 and a command takes three steps. states is cut to 5 entries, dropping what
    // could have been redone; two empty entries and the new state follow, and at becomes 7.
    // undoable stops at UndoHistory::kSlots, since the oldest steps fall out.
    void edited(int steps, Bytes after)
    {
        states.resize(at + 1);
        for (int i = 1; i < steps; ++i)
            states.emplace_back();  // between the steps of one command: learnt when first undone to
        states.emplace_back(std::move(after));
        at += std::size_t(steps);
        undoable = std::min(UndoHistory::kSlots, undoable + steps);
        redoable = 0;
    }
    // Compares with what the state was, or learns it.
    void check(const CSondrelDoc& doc, const char* what)
    {
        // The first visit stores the bytes, and every later visit to that position must match them
        // exactly.
        const Bytes now = saved(doc);
        if (!states[at])
            states[at] = now;
        else
            ASSERT_EQ(*states[at], now) << what << " to state " << at;
        // The counts are checked beside the state, so a history that restores the right bytes but
        // loses a step or keeps an extra one also fails.
        ASSERT_EQ(doc.canUndo(), undoable > 0) << what;
        ASSERT_EQ(doc.canRedo(), redoable > 0) << what;
        ASSERT_EQ(doc.undoHistory().count(), undoable) << what;
        ASSERT_EQ(doc.undoHistory().redoCount(), redoable) << what;
    }
    void undo(CSondrelDoc& doc)
    {
        doc.undo();
        // One position back; one step moves from undoable to redoable.
        --at, --undoable, ++redoable;
        check(doc, "undo");
    }
    void redo(CSondrelDoc& doc)
    {
        doc.redo();
        ++at, ++undoable, --redoable;
        check(doc, "redo");
    }
};

} // namespace

TEST(RedoTest, UndoAndRedoOverMixedEditsReturnEveryState)
{
    CSondrelDoc doc;
    fillDocument(doc, 6, 4);
    // A fixed seed makes every run take the same edits, so a failure repeats with the same trace.
    Rng rng(20261213);
    Timeline timeline;
    // Position 0 is the filled document before any edit.
    timeline.states.emplace_back(saved(doc));
    std::vector<int> applied(std::size(kEdits), 0);
    for (int edit = 0; edit < 300; ++edit) {
        const EditKind& kind = kEdits[std::size_t(edit) % std::size(kEdits)];
        SCOPED_TRACE(::testing::Message() << "edit " << edit << ": " << kind.name);
        const int steps = kind.apply(doc, rng);
        if (steps > 0) {
            ++applied[std::size_t(edit) % std::size(kEdits)];
            timeline.edited(steps, saved(doc));
            timeline.check(doc, kind.name);
        }
        // Now and then walk back and forth; twice all the way to the end of the history and back.
        const int back = (edit == 150 || edit == 299) ? timeline.undoable : (pick(rng, 3) == 0 ? pick(rng, 6) : 0);
        // At edits 150 and 299, everything undoable is undone. Otherwise, one time in three, 0 to
        // 5 undos happen, never past the start.
        for (int i = 0; i < back && timeline.undoable > 0; ++i)
            timeline.undo(doc);
        // At those two edits everything is redone. Otherwise 0 to redoable redos happen, so the
        // next edit may discard part of what could be redone.
        const int forward = (edit == 150 || edit == 299) ? timeline.redoable : pick(rng, timeline.redoable + 1);
        for (int i = 0; i < forward; ++i)
            timeline.redo(doc);
        // The ASSERTs inside Timeline::check return only from check, so the loop stops here rather
        // than running on from a broken state.
        if (HasFatalFailure())
            return;
    }
    // Each kind must succeed more than ten times out of its 30 tries, so no kind goes almost
    // untested.
    for (std::size_t k = 0; k < applied.size(); ++k)
        EXPECT_GT(applied[k], 10) << kEdits[k].name;
}

TEST(RedoTest, ANewEditClearsWhatCouldBeRedone)
{
    CSondrelDoc doc;
    fillDocument(doc, 2, 3);
    // The edits below act on point 0 of the current component.
    doc.selection().selectedPoint = 0;
    doc.editPoint(1, 1);
    doc.editPoint(2, 2);
    doc.undo();
    ASSERT_TRUE(doc.canRedo());
    doc.editPoint(3, 3);
    EXPECT_FALSE(doc.canRedo());
    doc.redo();  // nothing to redo: no change
    // Editing to 3 dropped the redo of 2, so the redo changed nothing. The next undo then returns
    // to 1, the value before the edit to 3.
    EXPECT_EQ(values(doc, 0)[0], 3);
    doc.undo();
    EXPECT_EQ(values(doc, 0)[0], 1);
}

TEST(RedoTest, AHundredStepsEachWay)
{
    CSondrelDoc doc;
    fillDocument(doc, 1, 1);
    doc.selection().selectedPoint = 0;
    // 101 edits, one more than the 100 steps the checks expect to be kept. After undoing
    // everything, the first value is 1, the first edit's value, not the original.
    for (int i = 1; i <= 101; ++i)
        doc.editPoint(i, i);
    while (doc.canUndo())
        doc.undo();
    EXPECT_EQ(doc.undoHistory().redoCount(), 100);
    EXPECT_EQ(values(doc, 0)[0], 1);
    for (int i = 0; i < 100; ++i)
        doc.redo();
    EXPECT_FALSE(doc.canRedo());
    EXPECT_EQ(values(doc, 0)[0], 101);
    EXPECT_EQ(doc.undoHistory().count(), 100);
}

TEST(RedoTest, StepsExchangeInPlaceWithoutAllocating)
{
    // A step taken back and forth stays in its slot: the slot's arrays and the
    // component's arrays are the same ones afterwards, whatever their length.
    CSondrelDoc doc;
    // 20000 points make the arrays large, so a copy would get new storage and different data
    // pointers.
    fillDocument(doc, 2, 20000);
    doc.selection().selectedPoint = 0;
    doc.editPoint(1, 1);
    // Two steps, an edit and a component deletion; the slot read next is the newest, the
    // deletion's.
    doc.deleteComponents({1});
    const int32_t* slotArray = doc.undoHistory().newest().values.data();
    const int32_t* pointArray = doc.component(0).values.data();
    // Three rounds of two undos and two redos pass both steps through both directions.
    for (int i = 0; i < 3; ++i) {
        doc.undo();
        doc.undo();
        doc.redo();
        doc.redo();
    }
    // Pointer equality, not equal contents, is what shows that no new storage was made.
    EXPECT_EQ(doc.undoHistory().newest().values.data(), slotArray);
    EXPECT_EQ(doc.component(0).values.data(), pointArray);
    EXPECT_EQ(values(doc, 0)[0], 1);
    EXPECT_EQ(doc.componentCount(), 1);
}
