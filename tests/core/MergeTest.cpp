// Merging components into a document: suffixed names that fit their field,
// one undoable step, the component limit, and files read before anything
// changes.
#include <gtest/gtest.h>

#include <fstream>

#include "DocFixture.h"
#include "LbyBuilder.h"
#include "TempDir.h"
#include "document/ComponentNames.h"
#include "transfer/DocumentMerge.h"
#include "transfer/ReplyBuilder.h"

namespace {

// Copies at most 32 bytes of each name, so a 32-byte name has no NUL; every record gets the points
// 101 and 102.
std::vector<ComponentRecord> named(const std::vector<std::string>& gbkNames)
{
    std::vector<ComponentRecord> out;
    for (const std::string& name : gbkNames) {
        out.push_back(makeComponent("", 100, 8, -5, {101, 102}));
        std::memcpy(out.back().name, name.data(), std::min<std::size_t>(name.size(), 32));
    }
    return out;
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

TEST(MergeTest, NamesAlreadyTakenGetASuffixThatFitsTheField)
{
    const std::string ban = gbk("板");  // two bytes in GBK
    const struct {
        const char* what;
        std::vector<std::string> existing;
        std::vector<std::string> incoming;
        std::vector<std::string> expected;
    } cases[] = {
        {"free names stay", {"B001"}, {"B002", "C1"}, {"B002", "C1"}},
        {"a taken name", {"B001"}, {"B001"}, {"B001 (2)"}},
        {"the next free suffix", {"B001", "B001 (2)"}, {"B001", "B001"}, {"B001 (3)", "B001 (4)"}},
        {"twice in one merge", {}, {"A", "A", "A"}, {"A", "A (2)", "A (3)"}},
        {"Chinese names", {gbk("一层板")}, {gbk("一层板")}, {gbk("一层板 (2)")}},
        // 31 bytes: the base is cut to 27, which would split the 14th character.
        {"cut at a character boundary", {repeat(ban, 15) + "A"}, {repeat(ban, 15) + "A"}, {repeat(ban, 13) + " (2)"}},
        {"cut after a single byte", {"A" + repeat(ban, 15)}, {"A" + repeat(ban, 15)}, {"A" + repeat(ban, 13) + " (2)"}},
        // A full field without its NUL, as a file may hold it.
        {"a name of 32 bytes", {repeat("N", 32)}, {repeat("N", 32)}, {repeat("N", 27) + " (2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSondrelDoc doc;
        doc.replaceComponents(named(c.existing));
        ASSERT_TRUE(doc.appendComponents(named(c.incoming)));
        const std::vector<std::string> all = names(doc);
        const std::vector<std::string> appended(all.begin() + std::ptrdiff_t(c.existing.size()), all.end());
        EXPECT_EQ(appended, c.expected);
        // Every name leaves room for the field's NUL, and prefix returning the full length shows
        // that no half character is left at the end.
        for (const std::string& name : appended) {
            EXPECT_LE(name.size(), 31u);
            EXPECT_EQ(GbkCodec::prefix(name, name.size()).size(), name.size());  // whole characters only
        }
    }
    // " (100)" takes 6 bytes, leaving 25 for the base; 25 would split a character, so 12
    // characters (24 bytes) remain.
    EXPECT_EQ(ComponentNames::suffixed(repeat(ban, 15), 100), repeat(ban, 12) + " (100)");
}

TEST(MergeTest, OneUndoableStepAfterTheDocumentsOwn)
{
    CSondrelDoc doc;
    int listRefreshes = 0;
    // Counts list refreshes; a merge must cause more than one.
    doc.hooks().listRefresh = [&] { ++listRefreshes; };
    fillDocument(doc, 3, 2);
    doc.selection().current = 1;
    doc.setModifiedFlag(false);
    ASSERT_TRUE(doc.appendComponents(named({"C1", "X"})));
    // C1 is already taken, so the merged one becomes "C1 (2)", while X keeps its name.
    EXPECT_EQ(names(doc), (std::vector<std::string>{"C0", "C1", "C2", "C1 (2)", "X"}));
    EXPECT_EQ(doc.undoHistory().count(), 1);
    EXPECT_EQ(doc.selection().current, 3);  // the first merged component is shown
    EXPECT_TRUE(doc.isModified());
    EXPECT_GT(listRefreshes, 1);
    // Kept so that after redo the test can see the same value buffer come back.
    const int32_t* merged = doc.component(3).values.data();

    doc.undo();
    EXPECT_EQ(names(doc), (std::vector<std::string>{"C0", "C1", "C2"}));
    // With the merged components gone, the selection falls back to index 2, the last remaining
    // component.
    EXPECT_EQ(doc.selection().current, 2);
    doc.redo();
    EXPECT_EQ(names(doc), (std::vector<std::string>{"C0", "C1", "C2", "C1 (2)", "X"}));
    EXPECT_EQ(doc.component(3).values.data(), merged);  // moved back, not copied
    EXPECT_EQ(values(doc, 4), (std::vector<int32_t>{101, 102}));
}

TEST(MergeTest, PassingTwentyThousandComponentsIsRefusedUnchanged)
{
    CSondrelDoc doc;
    fillDocument(doc, 19999, 0);
    // 19999 + 2 would exceed 20000, so nothing is added and no undo step is recorded; one more
    // still fits.
    EXPECT_FALSE(doc.appendComponents(named({"a", "b"})));
    EXPECT_EQ(doc.componentCount(), 19999);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(doc.appendComponents(named({"a"})));
    EXPECT_EQ(doc.componentCount(), 20000);
}

TEST(MergeTest, FilesAreReadFirstAndUnreadableOnesNamed)
{
    TempDir dir;
    const std::string a = dir.file("a.lby"), b = dir.file("b.lby"), received = dir.file("up.tem");
    LbyBuilder().file({{gbk("一层板"), "", 120, 8, -5, 1, {118, 125}, {}}}).save(a);
    LbyBuilder().file({{gbk("一层板"), "", 120, 8, -5, 0, {130}, {}}, {"B1", "", 100, 8, -5, 0, {99}, {}}}).save(b);
    {
        const auto reply = ReplyBuilder::build(ReplyBuilder::generate(2, 3));
        std::ofstream(received, std::ios::binary).write(reinterpret_cast<const char*>(reply.data()),
                                                        std::streamsize(reply.size()));
    }
    const std::string broken = std::string(SONDREL_FIXTURES) + "/truncated.lby";
    const std::string notOurs = std::string(SONDREL_FIXTURES) + "/wrong-magic.lby";
    const std::string missing = dir.file("missing.lby");

    CSondrelDoc doc;
    fillDocument(doc, 1, 1);
    // One unreadable file blocks the whole merge. The message names each failed path in the order
    // given, one per line, after a heading line.
    DocumentMerge::Outcome outcome = DocumentMerge::mergeFiles(doc, {a, broken, b, notOurs, missing});
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.message, std::string("下列文件无法读取，未合并：\n") + broken + "\n" + notOurs + "\n" + missing);
    EXPECT_EQ(doc.componentCount(), 1);
    EXPECT_FALSE(doc.canUndo());

    outcome = DocumentMerge::mergeFiles(doc, {a, b, received});
    EXPECT_TRUE(outcome.merged);
    // 1 component from a, 2 from b and the rest from the received file make 5; the document then
    // holds 6.
    EXPECT_EQ(outcome.components, 5);
    const std::vector<std::string> expected = {"C0", gbk("一层板"), gbk("一层板 (2)"), "B1"};
    const std::vector<std::string> all = names(doc);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 4), expected);
    EXPECT_EQ(doc.componentCount(), 6);
    // The component taken from a keeps its check flag of 1, while b's component of the same name
    // is suffixed.
    EXPECT_EQ(doc.component(1).checkFlag, 1);
    EXPECT_EQ(doc.undoHistory().count(), 1);
    doc.undo();
    EXPECT_EQ(doc.componentCount(), 1);

    CSondrelDoc full;
    fillDocument(full, 19999, 0);
    // b holds two components, and 19999 + 2 is over the limit, so nothing is merged.
    outcome = DocumentMerge::mergeFiles(full, {b});
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.message, "合并后构件数将超过20000，未合并。");
    EXPECT_EQ(full.componentCount(), 19999);
}
