// The received-data import: layout, conversions, limits and short files,
// and what the document looks like afterwards.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TransferTestSupport.h"
#include "document/MemoryByteSource.h"
#include "document/SondrelDoc.h"
#include "transfer/ReceivedDataImport.h"
#include "transfer/ReplyBuilder.h"

namespace {

using Status = ReceivedDataImport::Status;

// Parses bytes without a document, so the status and components can be checked on their own.
ReceivedDataImport::Result importBytes(const std::vector<uint8_t>& bytes)
{
    MemoryByteSource source(bytes.data(), bytes.size());
    return ReceivedDataImport::read(source);
}

// A reply with `count` announced components and `blocks` empty blocks.
std::vector<uint8_t> emptyBlocks(uint32_t count, uint32_t blocks)
{
    // The length field at bytes 6 and 7 is left at 0. The Read rows below show that the import
    // does not check it. The count sits big-endian at bytes 10 and 11.
    std::vector<uint8_t> r = {'P', 'Q', 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(count >> 8), uint8_t(count)};
    // Each 8-byte block head holds four name codes of 0 (name "0000"), a point count of 0 and a
    // design of 100, like the example's second component.
    for (uint32_t i = 0; i < blocks; ++i)
        r.insert(r.end(), {0, 0, 0, 0, 0, 0, 0, 100});
    return r;
}

TEST(ReceivedDataImport, ExampleTwoComponents)
{
    const auto result = importBytes(exampleReply());
    ASSERT_EQ(result.status, Status::Read);
    ASSERT_EQ(result.components.size(), 2u);
    const ComponentRecord& a = result.components[0];
    EXPECT_STREQ(a.name, "12AZ");
    EXPECT_EQ(a.descriptionBytes(), "");
    EXPECT_EQ(a.design, 120);
    EXPECT_EQ(a.plusDeviation, 8);
    EXPECT_EQ(a.minusDeviation, -5);
    EXPECT_EQ(a.checkFlag, 0);
    EXPECT_EQ(a.capacity(), 3);
    EXPECT_EQ(a.pointCount, 3);
    EXPECT_EQ(a.values, (std::vector<int32_t>{118, 125, 131}));
    EXPECT_EQ(a.numbers, (std::vector<int32_t>{1, 2, 3}));
    const ComponentRecord& b = result.components[1];
    EXPECT_STREQ(b.name, "0000");
    EXPECT_EQ(b.design, 100);
    EXPECT_EQ(b.capacity(), 0);
    EXPECT_EQ(b.pointCount, 0);
}

TEST(ReceivedDataImport, NumbersAreBigEndianUnsigned)
{
    std::vector<uint8_t> r = emptyBlocks(1, 0);
    // Name codes 0,0,0,0; point count 00 02 = 2; design 01 2C = 300; values 01 2C = 300 and FF FF
    // = 65535, which would be -1 if read as signed.
    r.insert(r.end(), {0, 0, 0, 0, 0x00, 0x02, 0x01, 0x2C, 0x01, 0x2C, 0xFF, 0xFF});
    const auto result = importBytes(r);
    ASSERT_EQ(result.status, Status::Read);
    EXPECT_EQ(result.components[0].design, 300);
    EXPECT_EQ(result.components[0].values, (std::vector<int32_t>{300, 65535}));
}

TEST(ReceivedDataImport, NameCodes)
{
    // Codes 0-9 give digits and 10-35 give letters. Anything past 35 falls back to '0', as 36 and
    // 255 show.
    const std::pair<uint8_t, char> cases[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {35, 'Z'}, {36, '0'}, {255, '0'}};
    for (auto [code, expected] : cases)
        EXPECT_EQ(ReceivedDataImport::nameChar(code), expected) << int(code);
}

// Every announced byte must be there: a short file is a receive error, never
// points of 0 mm.
TEST(ReceivedDataImport, CountsAndShortFiles)
{
    std::vector<uint8_t> cutValues = exampleReply();
    // 12-byte header, 8-byte block head, then 2 of the 3 two-byte values.
    cutValues.resize(12 + 8 + 4);  // first block announces 3 values, 2 present
    std::vector<uint8_t> cutHead = exampleReply();
    // The example's second block has no values, so losing the last byte cuts into its head.
    cutHead.resize(cutHead.size() - 1);  // second block's head one byte short
    std::vector<uint8_t> trailing = exampleReply();
    // Extra bytes after the announced blocks are ignored; both components still read.
    trailing.insert(trailing.end(), {1, 2, 3});
    // "N = 20001" has all its blocks and still fails, so the limit itself is checked, not only
    // length. Every error row returns no components, even when earlier blocks were whole.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Status status;
        std::size_t components;
    } cases[] = {
        {"N = 0", emptyBlocks(0, 0), Status::Read, 0},
        {"N = 20000", emptyBlocks(20000, 20000), Status::Read, 20000},
        {"N = 20001", emptyBlocks(20001, 20001), Status::ReceiveError, 0},
        {"N = 65535 without blocks", emptyBlocks(65535, 0), Status::ReceiveError, 0},
        {"bytes after the last block", trailing, Status::Read, 2},
        {"empty file", {}, Status::ReceiveError, 0},
        {"only PQ", {'P', 'Q'}, Status::ReceiveError, 0},
        {"header cut", {'P', 'Q', 0, 0, 0, 0, 0, 12, 0, 0, 0}, Status::ReceiveError, 0},
        {"fewer blocks than N", emptyBlocks(3, 2), Status::ReceiveError, 0},
        {"values cut", cutValues, Status::ReceiveError, 0},
        {"block head cut", cutHead, Status::ReceiveError, 0},
    };
    for (const Case& c : cases) {
        const auto result = importBytes(c.bytes);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.components.size(), c.components) << c.name;
    }
}

TEST(ReceivedDataImport, BuilderRoundTrip)
{
    const auto generated = ReplyBuilder::generate(7, 40);
    const auto reply = ReplyBuilder::build(generated);
    // Bytes 6 and 7 hold the whole reply's length, big-endian, which the builder fills in.
    EXPECT_EQ(reply[6] << 8 | reply[7], int(reply.size()));
    const auto result = importBytes(reply);
    ASSERT_EQ(result.components.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_STREQ(result.components[i].name, generated[i].name);
        EXPECT_EQ(result.components[i].values, generated[i].values);
    }
}

// Counts the document's two notifications by assigning its hooks.
struct DocWatch {
    int changed = 0;
    int listRefresh = 0;
    explicit DocWatch(CSondrelDoc& doc)
    {
        doc.hooks().changed = [this] { ++changed; };
        doc.hooks().listRefresh = [this] { ++listRefresh; };
    }
};

TEST(ReceivedDataImport, DocumentAfterImport)
{
    CSondrelDoc doc;
    DocWatch watch(doc);
    const auto reply = exampleReply();
    MemoryByteSource source(reply.data(), reply.size());
    EXPECT_EQ(ReceivedDataImport::importInto(doc, source), Status::Read);
    EXPECT_EQ(doc.componentCount(), 2);
    EXPECT_TRUE(doc.isModified());
    // An import is not an undoable step: there is nothing to undo afterwards.
    EXPECT_FALSE(doc.canUndo());
    EXPECT_EQ(doc.selection().current, 0);
    EXPECT_EQ(doc.selection().selectedPoint, 0);
    EXPECT_EQ(doc.selection().firstVisible, 0);
    EXPECT_EQ(doc.selection().repaintHint, -1);
    EXPECT_EQ(doc.undoHistory().arrayLength(), 3);
    // One import sends each notification exactly once.
    EXPECT_EQ(watch.listRefresh, 1);
    EXPECT_EQ(watch.changed, 1);
}

// None announced: the old components are gone and the list and views are
// refreshed. A receive error imports nothing: the old components, their
// modified state and the views stay as they were.
TEST(ReceivedDataImport, DocumentWithoutComponentsOrAfterAReceiveError)
{
    // Losing the last byte cuts the second block's head, as in the short-file rows.
    std::vector<uint8_t> cut = exampleReply();
    cut.pop_back();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        Status status;
        int components;
        int notifications;
    } cases[] = {
        {"none announced", emptyBlocks(0, 0), Status::Read, 0, 1},
        {"too many", emptyBlocks(20001, 0), Status::ReceiveError, 2, 0},
        {"short file", cut, Status::ReceiveError, 2, 0},
        {"only PQ", {'P', 'Q'}, Status::ReceiveError, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSondrelDoc doc;
        const auto first = exampleReply();
        MemoryByteSource before(first.data(), first.size());
        // Each case starts from the example's two components, imported and so marked modified.
        ReceivedDataImport::importInto(doc, before);
        // Installed after the first import, so only the second import is counted.
        DocWatch watch(doc);
        MemoryByteSource source(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ReceivedDataImport::importInto(doc, source), c.status);
        EXPECT_EQ(doc.componentCount(), c.components);
        // Once the document is empty current is -1. After an error the earlier selection of 0
        // stays.
        EXPECT_EQ(doc.selection().current, c.components > 0 ? 0 : -1);
        // An empty import leaves the document unmodified. After an error, the modified mark from
        // the first import remains.
        EXPECT_EQ(doc.isModified(), c.components > 0);
        EXPECT_EQ(watch.listRefresh, c.notifications);
        EXPECT_EQ(watch.changed, c.notifications);
    }
}

struct CliRun {
    int exitCode;
    QString out;
};

// Runs the command-line tool at the path SONDREL_CLI names, waiting up to 30 seconds. It returns
// the exit code and standard output read as UTF-8.
CliRun runCli(const QStringList& args)
{
    QProcess cli;
    cli.start(SONDREL_CLI, args);
    cli.waitForFinished(30000);
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput())};
}

TEST(SondrelCliImport, PrintsJsonAndReportsReceiveErrors)
{
    QTemporaryDir dir;
    const std::string good = dir.filePath("good.tem").toStdString();
    const std::string bad = dir.filePath("bad.tem").toStdString();
    writeFileBytes(good, exampleReply());
    writeFileBytes(bad, {'P', 'Q'});

    const CliRun ok = runCli({"import", QString::fromStdString(good)});
    EXPECT_EQ(ok.exitCode, 0);
    // Matched as substrings, so the spacing inside each fragment must match the tool's output
    // exactly.
    EXPECT_TRUE(ok.out.contains(R"("result": "ok")")) << ok.out.toStdString();
    EXPECT_TRUE(ok.out.contains(R"("name": "12AZ")"));
    EXPECT_TRUE(ok.out.contains(R"("values": [118, 125, 131], "numbers": [1, 2, 3])"));

    const CliRun error = runCli({"import", QString::fromStdString(bad)});
    EXPECT_EQ(error.exitCode, 1);
    EXPECT_TRUE(error.out.contains(R"("result": "receive-error")"));
    EXPECT_TRUE(error.out.contains(QString::fromUtf8(ReceivedDataImport::kReceiveErrorMessage)));
    // Even on a receive error, an empty components list is printed.
    EXPECT_TRUE(error.out.contains(R"("components": [])")) << error.out.toStdString();
    // A short received-data file is not converted into a measurement file.
    const QString none = dir.filePath("none.lby");
    // Exit code 1 and no output file: a failed import stops the conversion before any file is
    // made.
    EXPECT_EQ(runCli({"convert", QString::fromStdString(bad), none}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(none));

    // convert takes a received-data file too; the result reads back the same.
    const QString lby = dir.filePath("out.lby");
    EXPECT_EQ(runCli({"convert", QString::fromStdString(good), lby}).exitCode, 0);
    const CliRun dumped = runCli({"dump", lby});
    EXPECT_EQ(dumped.exitCode, 0);
    // Everything after the first "components" key must match, so a convert then dump shows the
    // same components the import printed.
    EXPECT_EQ(dumped.out.section("\"components\"", 1), ok.out.section("\"components\"", 1));
}

} // namespace
