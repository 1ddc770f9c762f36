/*
 * Checks reading and writing of measurement files through CSondrelDoc. Tests build files with
 * LbyBuilder, save them into a temporary directory and open them with readFile. Its OpenResult
 * separates Read, NotRead (not this format, document untouched) and ReadError (damaged content,
 * document emptied). Saved files are compared byte for byte with builder output, and a failing
 * sink inside AtomicFileWriter checks that an interrupted save keeps the old file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DocFixture.h"
#include "LbyBuilder.h"
#include "TempDir.h"
#include "document/AtomicFileWriter.h"
#include "document/MeasurementFile.h"

namespace {

using Open = CSondrelDoc::OpenResult;

class MeasurementFileTest : public ::testing::Test {
protected:
    // Each call overwrites the named file in the same directory, so a loop can reuse one name.
    Open open(const LbyBuilder& builder, const std::string& name = "in.lby")
    {
        const std::string path = dir.file(name);
        builder.save(path);
        return doc.readFile(path);
    }

    TempDir dir;
    CSondrelDoc doc;
};

} // namespace

TEST_F(MeasurementFileTest, ReadsVersionTwoFields)
{
    // Duplicate and unordered numbers such as 4, 4, 9 are read as written.
    LbyComponent a{gbk("板A"), gbk("三层"), 120, 8, -5, 1, {118, 125, 131}, {4, 4, 9}};
    LbyComponent b{"B", "", 100, 6, -3, 0, {}, {}};
    ASSERT_EQ(open(LbyBuilder().file({a, b})), Open::Read);
    ASSERT_EQ(doc.componentCount(), 2);
    EXPECT_EQ(doc.recordArrayLength(), 2);
    const ComponentRecord& c = doc.component(0);
    EXPECT_EQ(GbkCodec::toUtf8(c.nameBytes()), "板A");
    EXPECT_EQ(GbkCodec::toUtf8(c.descriptionBytes()), "三层");
    EXPECT_EQ(c.design, 120);
    EXPECT_EQ(c.plusDeviation, 8);
    EXPECT_EQ(c.minusDeviation, -5);
    EXPECT_EQ(c.checkFlag, 1);
    EXPECT_EQ(c.capacity(), 3);
    EXPECT_EQ(values(doc, 0), (std::vector<int32_t>{118, 125, 131}));
    EXPECT_EQ(numbers(doc, 0), (std::vector<int32_t>{4, 4, 9}));
    EXPECT_EQ(doc.component(1).pointCount, 0);
    EXPECT_EQ(doc.selection().current, 0);
    EXPECT_EQ(doc.selection().selectedPoint, 0);
    // The undo arrays are sized to the longest component, 3 points here.
    EXPECT_EQ(doc.undoHistory().arrayLength(), 3);
    EXPECT_EQ(doc.title(), "in.lby");
    EXPECT_FALSE(doc.isModified());
}

TEST_F(MeasurementFileTest, VersionOneHasShortDescriptionsAndSavesAsVersionTwo)
{
    LbyComponent a{"v1", gbk("短描述"), 90, 5, -5, 2, {80, 95}, {}};
    ASSERT_EQ(open(LbyBuilder().file({a, a}, 1)), Open::Read);
    ASSERT_EQ(doc.componentCount(), 2);
    EXPECT_EQ(GbkCodec::toUtf8(doc.component(1).descriptionBytes()), "短描述");
    EXPECT_EQ(values(doc, 1), (std::vector<int32_t>{80, 95}));
    EXPECT_NE(doc.component(0).checkFlag, 0);  // a flag byte of 2 reads as checked

    const std::string out = dir.file("out.lby");
    ASSERT_TRUE(doc.saveAll(out));
    const auto bytes = TempDir::read(out);
    // 21 = 15 magic + 2 version + 4 count; each version 2 block is 305 bytes plus 8 per point, so
    // 321 per component here.
    ASSERT_EQ(bytes.size(), 21u + 2 * (305 + 8 * 2));
    // Byte 15 is the low byte of the version, written as 2 even though version 1 was read.
    EXPECT_EQ(bytes[15], 2);
    // Written text fields are zero after their NUL.
    for (std::size_t i = 21 + 2; i < 21 + 32; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
}

TEST_F(MeasurementFileTest, SavedFileIsExactlyAsLaidOut)
{
    std::vector<ComponentRecord> records;
    records.push_back(makeComponent("A", 120, 8, -5, {118, 125, 131}, {1, 2, 3}));
    records.push_back(makeComponent("empty", 100, 8, -5, {}));
    doc.replaceComponents(std::move(records));
    // Set after replaceComponents so the flag byte written is 1.
    doc.component(0).checkFlag = 1;
    const std::string out = dir.file("out.lby");
    ASSERT_TRUE(doc.saveAll(out));

    LbyComponent a{"A", "", 120, 8, -5, 1, {118, 125, 131}, {1, 2, 3}};
    LbyComponent e{"empty", "", 100, 8, -5, 0, {}, {}};
    EXPECT_EQ(TempDir::read(out), LbyBuilder().file({a, e}).bytes);
}

TEST_F(MeasurementFileTest, AnEmptyFileOpensAndKeepsTheComponents)
{
    fillDocument(doc, 3);
    doc.setModifiedFlag(true);
    // A zero-length file counts as read, yet the components stay; only the title and the modified
    // flag follow the new file.
    EXPECT_EQ(open(LbyBuilder(), "empty.lby"), Open::Read);
    EXPECT_EQ(doc.componentCount(), 3);
    EXPECT_EQ(doc.title(), "empty.lby");
    EXPECT_FALSE(doc.isModified());
}

TEST_F(MeasurementFileTest, NotAMeasurementFileChangesNothing)
{
    const struct {
        const char* name;
        LbyBuilder file;
    } cases[] = {
        {"magic", LbyBuilder().magic("MORVANTE.LX.").i16(2).i32(1)},
        {"version3", LbyBuilder().header(3, 1)},
        {"version0", LbyBuilder().header(0, 1)},
        {"short", LbyBuilder().magic("MORVANTE.LB.")},
        {"text", LbyBuilder().field("plain text, not ours\n", 21)},
    };
    for (const auto& c : cases) {
        fillDocument(doc, 3);
        doc.setPathName(dir.file("mine.lby"));
        doc.setModifiedFlag(true);
        doc.selection().selectedPoint = 2;
        EXPECT_EQ(open(c.file, std::string(c.name) + ".lby"), Open::NotRead) << c.name;
        EXPECT_EQ(doc.componentCount(), 3) << c.name;
        EXPECT_EQ(doc.title(), "mine.lby") << c.name;
        EXPECT_EQ(doc.pathName(), dir.file("mine.lby")) << c.name;
        EXPECT_TRUE(doc.isModified()) << c.name;
        EXPECT_EQ(doc.selection().selectedPoint, 2) << c.name;
    }
    // Bytes 13 and 14 of the magic are not looked at.
    EXPECT_EQ(open(LbyBuilder().magic("MORVANTE.LB.\0zz").i16(2).i32(0)), Open::Read);
}

TEST_F(MeasurementFileTest, BrokenContentLeavesNoComponents)
{
    LbyComponent one{"x", "", 100, 8, -5, 0, {1, 2}, {}};
    // Dropping the last 3 bytes cuts into the second block's last number.
    LbyBuilder truncated = LbyBuilder().file({one, one});
    truncated.bytes.resize(truncated.bytes.size() - 3);
    // Covers 20001 components, a point count of -1, 20001 points announced over two values, a
    // truncated file and a count field only 2 bytes long. Each is a ReadError that empties the
    // document and clears its selection and undo history.
    const struct {
        const char* name;
        LbyBuilder file;
    } cases[] = {
        {"too many components", LbyBuilder().header(2, 20001)},
        {"negative point count", LbyBuilder().header(2, 1).block(one, 2, -1).i32(0)},
        {"more points announced than held", LbyBuilder().header(2, 1).block(one, 2, 20001)},
        {"truncated values", truncated},
        {"count missing", LbyBuilder().magic().i16(2).i16(0)},
        // A tiny file announcing huge counts must fail without allocating them.
        {"huge announcement", LbyBuilder().header(2, 20000).block(one, 2, 20000)},
    };
    for (const auto& c : cases) {
        fillDocument(doc, 2);
        EXPECT_EQ(open(c.file), Open::ReadError) << c.name;
        EXPECT_EQ(doc.componentCount(), 0) << c.name;
        EXPECT_EQ(doc.selection().current, -1) << c.name;
        EXPECT_FALSE(doc.canUndo());
    }
}

TEST_F(MeasurementFileTest, TwentyThousandComponentsAndAnyPointCountTheFileHolds)
{
    LbyBuilder many = LbyBuilder().header(2, 20000);
    for (int i = 0; i < 20000; ++i)
        many.block(LbyComponent{});
    EXPECT_EQ(open(many), Open::Read);
    EXPECT_EQ(doc.componentCount(), 20000);
    // 20000 components with no points are accepted, the limit refused at 20001 above.
    EXPECT_EQ(doc.undoHistory().arrayLength(), 0);  // no points: the snapshots get no arrays
    EXPECT_EQ(doc.undoHistory().allocatedSlots(), 0);

    // An import makes up to 65535 points, inserts more: every such file reopens.
    for (const int32_t count : {20000, 20001, 65535, 70000}) {
        // Unlike components, points have no 20000 limit. The last value is 7 and numbers default
        // to 1..n, so the last number equals the count, and the undo arrays grow to it.
        LbyComponent longest;
        longest.values.assign(std::size_t(count), 100);
        longest.values.back() = 7;
        EXPECT_EQ(open(LbyBuilder().file({longest})), Open::Read) << count;
        EXPECT_EQ(doc.component(0).pointCount, count);
        EXPECT_EQ(doc.component(0).values.back(), 7);
        EXPECT_EQ(doc.component(0).numbers.back(), count);
        EXPECT_EQ(doc.undoHistory().arrayLength(), count);
    }
}

TEST_F(MeasurementFileTest, AComponentGrownPastTwentyThousandSavesAndReopens)
{
    std::vector<int32_t> points(20000, 120);
    doc.replaceComponents({makeComponent("big", 120, 8, -5, points)});
    doc.selection().selectedPoint = 19999;
    // Appends after the last point, giving 20001 points, then saves and reopens them in a second
    // document.
    doc.insertBelow(130, 20001);
    const std::string out = dir.file("grown.lby");
    ASSERT_TRUE(doc.saveAll(out));
    CSondrelDoc other;
    ASSERT_EQ(other.readFile(out), Open::Read);
    EXPECT_EQ(other.component(0).pointCount, 20001);
    EXPECT_EQ(other.component(0).values[20000], 130);
}

TEST_F(MeasurementFileTest, ZeroComponentsClearsTheSelection)
{
    fillDocument(doc, 2);
    EXPECT_EQ(open(LbyBuilder().header(2, 0)), Open::Read);
    EXPECT_EQ(doc.componentCount(), 0);
    EXPECT_EQ(doc.selection().current, -1);
    // Reading zero components sets the current index, the selected point and the first visible row
    // all to -1.
    EXPECT_EQ(doc.selection().selectedPoint, -1);
    EXPECT_EQ(doc.selection().firstVisible, -1);
}

TEST_F(MeasurementFileTest, FieldWithoutNulIsTheWholeFieldAndRoundTrips)
{
    // Name and description fill their whole fields with no NUL; they read back whole and save to
    // the same bytes.
    LbyComponent c{std::string(32, 'N'), std::string(256, 'D'), 100, 8, -5, 0, {1}, {}};
    ASSERT_EQ(open(LbyBuilder().file({c})), Open::Read);
    EXPECT_EQ(doc.component(0).nameBytes(), std::string(32, 'N'));
    EXPECT_EQ(doc.component(0).descriptionBytes(), std::string(256, 'D'));
    EXPECT_EQ(doc.component(0).design, 100);
    const std::string out = dir.file("out.lby");
    ASSERT_TRUE(doc.saveAll(out));
    EXPECT_EQ(TempDir::read(out), LbyBuilder().file({c}).bytes);
}

TEST_F(MeasurementFileTest, SelectiveSaveWritesCheckedComponentsInListOrder)
{
    fillDocument(doc, 5, 2);
    const std::string out = dir.file("abc.txt");
    // Writes only rows 1 and 3; the .txt name does not stop the file from being read back as a
    // measurement file.
    ASSERT_TRUE(doc.saveComponents(out, {1, 3}));
    CSondrelDoc other;
    ASSERT_EQ(other.readFile(out), Open::Read);
    EXPECT_EQ(names(other), (std::vector<std::string>{"C1", "C3"}));
    // Two components of 2 points each: 21 + 2 × (305 + 16) bytes.
    EXPECT_EQ(TempDir::read(out).size(), 21u + 2 * (305 + 16));
}

TEST_F(MeasurementFileTest, FailedSaveLeavesTheOldFileByteForByte)
{
    fillDocument(doc, 3, 1000);
    const std::string path = dir.file("kept.lby");
    LbyBuilder old = LbyBuilder().file({LbyComponent{"old", "", 1, 2, -3, 0, {7}, {}}});
    old.save(path);

    // A sink that fails after 5000 bytes, as a full disk would.
    class FailingSink : public ByteSink {
    public:
        explicit FailingSink(ByteSink& inner) : m_inner(inner) {}
        // Counts every requested byte, even of refused writes, so the call that passes 5000 fails,
        // and so does every later call.
        bool write(const void* data, std::size_t size) override
        {
            m_written += size;
            return m_written <= 5000 && m_inner.write(data, size);
        }

    private:
        ByteSink& m_inner;
        std::size_t m_written = 0;
    };
    // Three components of 1000 points each make a file far beyond 5000 bytes, so the write is sure
    // to fail partway.
    const auto records = doc.recordsAt({0, 1, 2});
    std::string error;
    const bool ok = AtomicFileWriter::write(
        path, [&](ByteSink& sink) {
            FailingSink failing(sink);
            return MeasurementFile::write(failing, records);
        },
        &error);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    // The target still holds the builder's old bytes after the failed write.
    EXPECT_EQ(TempDir::read(path), old.bytes);
    // Nothing is left behind beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A folder that does not exist makes saveAll return false.
    EXPECT_FALSE(doc.saveAll(dir.file("no-such-folder/x.lby")));
}
