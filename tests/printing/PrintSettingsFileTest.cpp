// The print settings file: its layout, the search through the numbered
// candidates, short files, values taken as stored and writes that replace
// the file only when complete.
#include <QDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/gbk/GbkCodec.h"
#include "printing/PrintSettingsFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolderBase.h"

namespace {

// A full set of non-default values shared by the round-trip and candidate tests. The header is GBK
// text with an ASCII letter and spaces, and the footer is empty, so its field starts with NUL.
PrintSettings sample()
{
    PrintSettings s = PrintSettings::defaults();
    s.headerText = gbk("检测 A 页眉");
    s.footerText = "";
    s.startPage = 7;
    s.pageNumberFormat = 4;
    s.pageNumberPosition = 2;
    s.printCurve = 0;
    s.printData = 1;
    s.printHeader = 1;
    s.printPageNumber = 0;
    s.printFooter = 1;
    return s;
}

// A full-size file that differs from a settings file only in its identification bytes.
QByteArray foreignFile()
{
    QByteArray bytes(int(PrintSettingsFile::kSize), '\0');
    bytes.replace(0, 22, "VELDRANES_DXR10_REPORT");
    return bytes;
}

std::string candidate(const TempFolderBase& temp, int index)
{
    return PrintSettingsFile::file().candidatePath(temp.folder, index);
}

// Layout trace: bytes 0..21 hold the identification with its NUL, and the header starts at 30 as
// NUL-terminated GBK. Byte 230 is NUL because the footer is empty. Eight int32 values sit at
// 430..461 (430 + 8×4 = 462): start page 7, format 4, position 2, curve 0, data 1, header 1, page
// number 0, footer 1.
TEST(PrintSettingsFile, WritesTheLayoutAndReadsItBack)
{
    TempFolderBase temp;
    ASSERT_TRUE(PrintSettingsFile::write(sample()));
    const QByteArray b = TempFolderBase::read(temp.folder + "DXR1_0PrintSet0.ini");
    ASSERT_EQ(b.size(), 462);
    EXPECT_EQ(QByteArray(b.constData(), 22), QByteArray("VELDRANES_DXR10_PRINT", 22));  // with its NUL
    EXPECT_EQ(QByteArray(b.constData() + 30), QByteArray::fromStdString(gbk("检测 A 页眉")));
    EXPECT_EQ(b.at(230), '\0');
    const std::int32_t expected[8] = {7, 4, 2, 0, 1, 1, 0, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TempFolderBase::int32At(b, 430 + 4 * i), expected[i]) << "integer " << i;

    PrintSettings read = PrintSettings::defaults();
    EXPECT_TRUE(PrintSettingsFile::readForPrinting(read));
    EXPECT_EQ(read, sample());
}

enum class Kind { Valid, Foreign, Missing };

// files gives the kind of candidates 0, 1, …, where Missing leaves a gap. foreignCount appends
// that many foreign candidates after them. found and dialogRead are the expected results of the
// two reads.
struct CandidateCase {
    const char* name;
    std::vector<Kind> files;  // candidates 0, 1, ...
    int foreignCount;         // more foreign files after those (to fill all 100)
    bool found;
    SettingsFile::Opening dialogRead;
};

class Candidates : public testing::TestWithParam<CandidateCase> {};

TEST_P(Candidates, FirstMatchingFileBeforeAGap)
{
    const CandidateCase& c = GetParam();
    TempFolderBase temp;
    std::vector<Kind> files = c.files;
    files.insert(files.end(), std::size_t(c.foreignCount), Kind::Foreign);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == Kind::Valid)
            TempFolderBase::write(candidate(temp, int(i)), TempFolderBase::bytes(PrintSettingsFile::serialize(sample())));
        else if (files[i] == Kind::Foreign)
            TempFolderBase::write(candidate(temp, int(i)), foreignFile());
    }
    const QByteArray firstBefore = TempFolderBase::read(candidate(temp, 0));

    PrintSettings forPrinting = PrintSettings::defaults();
    // readForPrinting returns whether a matching file was found. When none is found, the settings
    // keep their defaults.
    EXPECT_EQ(PrintSettingsFile::readForPrinting(forPrinting), c.found);
    EXPECT_EQ(forPrinting, c.found ? sample() : PrintSettings::defaults());
    EXPECT_EQ(TempFolderBase::read(candidate(temp, 0)), firstBefore) << "the printing never writes";

    PrintSettings forDialog = PrintSettings::defaults();
    EXPECT_EQ(PrintSettingsFile::readForDialog(forDialog), c.dialogRead);
    EXPECT_EQ(forDialog, c.found ? sample() : PrintSettings::defaults());
    const QByteArray firstAfter = TempFolderBase::read(candidate(temp, 0));
    // For a Created result, candidate 0 must then hold the serialized defaults; otherwise it must
    // be byte-for-byte as before.
    if (c.dialogRead == SettingsFile::Opening::Created)
        EXPECT_EQ(firstAfter, TempFolderBase::bytes(PrintSettingsFile::serialize(PrintSettings::defaults())));
    else
        EXPECT_EQ(firstAfter, firstBefore);
}

using Opening = SettingsFile::Opening;
// The search stops at the first missing candidate, so GapEndsTheSearch never reaches the valid
// file at 2. When all 100 names are foreign, the result is NoMatch and nothing is written. With 99
// foreign files, creation succeeds.
INSTANTIATE_TEST_SUITE_P(
    PrintSettingsFile, Candidates,
    testing::Values(CandidateCase{"ValidAt0", {Kind::Valid}, 0, true, Opening::Read},
                    CandidateCase{"ForeignAt0ValidAt1", {Kind::Foreign, Kind::Valid}, 0, true, Opening::Read},
                    CandidateCase{"NoFile", {}, 0, false, Opening::Created},
                    CandidateCase{"ForeignAt0Only", {Kind::Foreign}, 0, false, Opening::Created},
                    CandidateCase{"GapEndsTheSearch", {Kind::Foreign, Kind::Missing, Kind::Valid}, 0, false,
                                  Opening::Created},
                    CandidateCase{"HundredForeign", {}, 100, false, Opening::NoMatch},
                    CandidateCase{"NinetyNineForeign", {}, 99, false, Opening::Created}),
    [](const testing::TestParamInfo<CandidateCase>& info) { return std::string(info.param.name); });

// The candidates run from 0 to 99, and the last one is still searched.
TEST(PrintSettingsFile, ValidAt99IsStillFound)
{
    TempFolderBase temp;
    for (int i = 0; i < 99; ++i)
        TempFolderBase::write(candidate(temp, i), foreignFile());
    TempFolderBase::write(candidate(temp, 99), TempFolderBase::bytes(PrintSettingsFile::serialize(sample())));
    PrintSettings read = PrintSettings::defaults();
    EXPECT_TRUE(PrintSettingsFile::readForPrinting(read));
    EXPECT_EQ(read, sample());
}

TEST(PrintSettingsFile, ValuesAreTakenAsStoredAndShortFilesKeepTheRest)
{
    // The values are not range-checked: start page 99, format −3, position 6 and curve 2 come back
    // exactly as written.
    PrintSettings odd = sample();
    odd.startPage = 99;
    odd.pageNumberFormat = -3;
    odd.pageNumberPosition = 6;
    odd.printCurve = 2;
    const std::vector<char> full = PrintSettingsFile::serialize(odd);
    PrintSettings read = PrintSettings::defaults();
    ASSERT_TRUE(PrintSettingsFile::parse(full.data(), full.size(), read));
    EXPECT_EQ(read, odd);

    // Ends inside the third integer: header, footer, start page and format
    // are read, the position and the flags keep what they had.
    read = PrintSettings::defaults();
    // 440 − 430 leaves 10 bytes of integers: the whole values at 430–433 and 434–437, plus only
    // two bytes of the third.
    ASSERT_TRUE(PrintSettingsFile::parse(full.data(), 440, read));
    PrintSettings expected = PrintSettings::defaults();
    expected.headerText = odd.headerText;
    expected.footerText = odd.footerText;
    expected.startPage = 99;
    expected.pageNumberFormat = -3;
    EXPECT_EQ(read, expected);

    // Only the identification: nothing changes, but it is a settings file.
    read = sample();
    // 30 bytes cover the identification, so parse reports a settings file but changes nothing. 10
    // bytes are fewer than the 22 identification bytes, so parse returns false.
    EXPECT_TRUE(PrintSettingsFile::parse(full.data(), 30, read));
    EXPECT_EQ(read, sample());
    EXPECT_FALSE(PrintSettingsFile::parse(full.data(), 10, read));
}

TEST(PrintSettingsFile, TextsTooLongForTheirFieldAreCutAtAWholeCharacter)
{
    PrintSettings s = sample();
    s.headerText.clear();
    // 120 two-byte characters make 240 bytes, too many for the field. The stored text is cut to
    // 198 bytes, which is 99 whole characters, so no half character is left, and the file stays
    // 462 bytes.
    for (int i = 0; i < 120; ++i)
        s.headerText += gbk("页");
    const std::vector<char> bytes = PrintSettingsFile::serialize(s);
    ASSERT_EQ(bytes.size(), 462u);
    PrintSettings read;
    ASSERT_TRUE(PrintSettingsFile::parse(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.headerText, s.headerText.substr(0, 198));
}

TEST(PrintSettingsFile, AFailedWriteLeavesTheOldFileByteForByte)
{
    TempFolderBase temp;
    ASSERT_TRUE(PrintSettingsFile::write(sample()));
    const QByteArray before = TempFolderBase::read(candidate(temp, 0));

    // A file size limit below the layout's size makes the write fail part way.
    bool written = true;
    {
        FileSizeLimit limit(100);
        written = PrintSettingsFile::write(PrintSettings::defaults());
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(TempFolderBase::read(candidate(temp, 0)), before);
    // The write goes through a staging file that replaces the old one only when complete. After
    // the failure the folder holds just the original file.
    EXPECT_EQ(QDir(QString::fromStdString(temp.folder)).entryList(QDir::Files).size(), 1) << "no staging file left";
}

TEST(PrintSettingsFile, NamedFileForTheCommandLine)
{
    TempFolderBase temp;
    const std::string valid = temp.base.filePath("valid.ini").toStdString();
    const std::string foreign = temp.base.filePath("foreign.ini").toStdString();
    TempFolderBase::write(valid, TempFolderBase::bytes(PrintSettingsFile::serialize(sample())));
    TempFolderBase::write(foreign, foreignFile());

    // readFrom reads one named path and tells the three outcomes apart. The failed reads leave the
    // settings as they were.
    PrintSettings read = PrintSettings::defaults();
    EXPECT_EQ(PrintSettingsFile::readFrom(valid, read), SettingsFile::Status::Found);
    EXPECT_EQ(read, sample());
    read = PrintSettings::defaults();
    EXPECT_EQ(PrintSettingsFile::readFrom(foreign, read), SettingsFile::Status::NoMatch);
    EXPECT_EQ(PrintSettingsFile::readFrom(temp.base.filePath("missing.ini").toStdString(), read),
              SettingsFile::Status::NoFile);
    EXPECT_EQ(read, PrintSettings::defaults());
}

TEST(PrintSettingsFile, NoFileAndAFailingDiskMeanNoFileAndAFailedWrite)
{
    TempFolderBase temp;
    PrintSettings s = PrintSettings::defaults();
    FileSizeLimit limit(100);
    // With no file and every write cut short, neither read finds anything, the dialog read cannot
    // create a file, write() fails, and no candidate 0 is left behind.
    EXPECT_FALSE(PrintSettingsFile::readForPrinting(s));
    EXPECT_EQ(PrintSettingsFile::readForDialog(s), SettingsFile::Opening::CreateFailed);
    EXPECT_FALSE(PrintSettingsFile::write(s));
    EXPECT_FALSE(TempFolderBase::exists(candidate(temp, 0)));
}

} // namespace
