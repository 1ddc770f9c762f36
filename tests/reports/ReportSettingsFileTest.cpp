// The report settings file: its layout, the candidates, dates brought into
// the pickers' span when read and written, short files, the strength-grade
// list entry a stored grade selects.
#include <gtest/gtest.h>

#include "platform/gbk/GbkCodec.h"
#include "reports/ReportSettingsFile.h"
#include "tests/support/TempFolderBase.h"

namespace {

ReportParameters sample()
{
    // Non-default values for every stored text and date, with the Chinese texts GBK-encoded.
    ReportParameters p = ReportParameters::defaults();
    p.reportNumber = "BG-2024-001";
    p.projectName = gbk("某某住宅楼");
    p.strengthGrade = "C30";
    p.designUnit = gbk("设计院");
    p.startDate = {2010, 6, 15};
    p.testDate = {2011, 2, 28};
    return p;
}

// Shown texts whose years match sample()'s dates, so dateToWrite keeps those dates unchanged.
const ReportSettingsFile::ShownDates kShownAsStored{"2010/6/15", "2011年2月28日"};

std::string candidate(const TempFolderBase& temp, int index)
{
    return ReportSettingsFile::file().candidatePath(temp.folder, index);
}

TEST(ReportSettingsFile, WritesTheLayoutAndReadsItBack)
{
    TempFolderBase temp;
    ASSERT_TRUE(ReportSettingsFile::write(sample(), kShownAsStored));
    const QByteArray b = TempFolderBase::read(temp.folder + "DXR1_0ReportSet0.ini");
    // The layout is 2654 bytes: the signature at 0, the report number at 30, the project name at
    // 230, the grade at 430 and the design unit at 2430. Six int32 date parts follow from 2630
    // (start year, month, day, then test year, month, day). Each text is read up to its first zero
    // byte.
    ASSERT_EQ(b.size(), 2654);
    EXPECT_EQ(QByteArray(b.constData(), 23), QByteArray("VELDRANES_DXR10_REPORT", 23));
    EXPECT_EQ(QByteArray(b.constData() + 30), QByteArray("BG-2024-001"));
    EXPECT_EQ(QByteArray(b.constData() + 230), QByteArray::fromStdString(gbk("某某住宅楼")));
    EXPECT_EQ(QByteArray(b.constData() + 430), QByteArray("C30"));
    EXPECT_EQ(QByteArray(b.constData() + 2430), QByteArray::fromStdString(gbk("设计院")));
    const std::int32_t dates[6] = {2010, 6, 15, 2011, 2, 28};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TempFolderBase::int32At(b, 2630 + 4 * i), dates[i]) << i;

    ReportParameters read = ReportParameters::defaults();
    read.format = ReportParameters::Yunnan;
    // The format is not stored in the file, so the value set before reading survives it.
    EXPECT_EQ(ReportSettingsFile::readForDialog(read, kShownAsStored), SettingsFile::Opening::Read);
    ReportParameters expected = sample();
    expected.format = ReportParameters::Yunnan;  // not in the file
    EXPECT_EQ(read, expected);

    const std::string named = temp.base.filePath("named.ini").toStdString();
    TempFolderBase::write(named, b);
    read = ReportParameters::defaults();
    EXPECT_EQ(ReportSettingsFile::readFrom(named, read), SettingsFile::Status::Found);
    EXPECT_EQ(read, sample());
}

TEST(ReportSettingsFile, ForeignFileAtZeroAndValidAtOne)
{
    TempFolderBase temp;
    QByteArray foreign(2654, '\0');
    // A file with another signature at index 0 is treated as foreign.
    foreign.replace(0, 21, "VELDRANES_DXR10_PRINT");
    TempFolderBase::write(candidate(temp, 0), foreign);
    const ReportParameters defaults = ReportParameters::defaults();
    const ReportSettingsFile::ShownDates shownDefaults{"2005/5/30", "2005年5月30日"};

    // Index 1 missing: the defaults are written over index 0.
    ReportParameters p = defaults;
    // The defaults stay in `p`, and index 0 now holds exactly their serialized bytes.
    EXPECT_EQ(ReportSettingsFile::readForDialog(p, shownDefaults), SettingsFile::Opening::Created);
    EXPECT_EQ(p, defaults);
    EXPECT_EQ(TempFolderBase::read(candidate(temp, 0)),
              TempFolderBase::bytes(ReportSettingsFile::serialize(defaults, shownDefaults)));

    TempFolderBase::write(candidate(temp, 0), foreign);
    TempFolderBase::write(candidate(temp, 1), TempFolderBase::bytes(ReportSettingsFile::serialize(sample(), kShownAsStored)));
    // With a valid file at index 1, that file is read and the foreign file at 0 is left untouched.
    // readFrom reports NoMatch for the foreign file.
    EXPECT_EQ(ReportSettingsFile::readForDialog(p, shownDefaults), SettingsFile::Opening::Read);
    EXPECT_EQ(p, sample());
    EXPECT_EQ(TempFolderBase::read(candidate(temp, 0)), foreign);
    EXPECT_EQ(ReportSettingsFile::readFrom(candidate(temp, 0), p), SettingsFile::Status::NoMatch);
}

TEST(ReportSettingsFile, DatesAsRead)
{
    struct Case {
        ReportDate stored;
        ReportDate read;
    };
    // A year outside 1971–2037 becomes 1971 with its month and day kept, so 2100-2-29 becomes
    // 1971-2-29 and rolls to 1971-3-1. A month or day out of range, such as 13, 0 or 32, resets
    // the date to 1971-1-1. Days past a month's end roll forward, as 2004-2-30 becomes 2004-3-1 in
    // a leap year.
    const Case cases[] = {
        {{1900, 13, 0}, {1971, 1, 1}},    {{2005, 2, 31}, {2005, 3, 3}},  {{2004, 2, 30}, {2004, 3, 1}},
        {{2000, 2, 29}, {2000, 2, 29}},   {{2100, 2, 29}, {1971, 3, 1}},  {{2005, 4, 31}, {2005, 5, 1}},
        {{2037, 12, 31}, {2037, 12, 31}}, {{2038, 1, 1}, {1971, 1, 1}},   {{1971, 0, 32}, {1971, 1, 1}},
        {{-5, -1, -1}, {1971, 1, 1}},     {{2005, 5, 30}, {2005, 5, 30}},
    };
    for (const Case& c : cases) {
        const ReportDate d = ReportSettingsFile::dateAsRead(c.stored);
        EXPECT_EQ(d, c.read) << c.stored.year << "-" << c.stored.month << "-" << c.stored.day << " read as " << d.year
                             << "-" << d.month << "-" << d.day;
    }
}

TEST(ReportSettingsFile, YearWrittenFollowsTheShownText)
{
    struct Case {
        const char* shown;
        std::int32_t shownYear;
        ReportDate date;
        ReportDate written;
    };
    // shownYear reads the leading digits after any spaces. Two digits map 00–49 to 20xx and 50–99
    // to 19xx, no digits give 2000, and long runs give 999999. A shown year outside 1971–2037
    // makes 1971 the year written; otherwise the date's own year is written.
    const Case cases[] = {
        {"2010/6/15", 2010, {2010, 6, 15}, {2010, 6, 15}},
        {"2010年6月15日", 2010, {2010, 6, 15}, {2010, 6, 15}},
        {"  05-6-15", 2005, {2010, 6, 15}, {2010, 6, 15}},  // the date's own year is written
        {"49/1/1", 2049, {2010, 6, 15}, {1971, 6, 15}},
        {"50/1/1", 1950, {2010, 6, 15}, {1971, 6, 15}},
        {"99", 1999, {2010, 6, 15}, {2010, 6, 15}},
        {"70-1-1", 1970, {2010, 6, 15}, {1971, 6, 15}},
        {"", 2000, {2010, 6, 15}, {2010, 6, 15}},
        {"x2010", 2000, {2010, 6, 15}, {2010, 6, 15}},
        {"1970/12/31", 1970, {2010, 6, 15}, {1971, 6, 15}},
        {"2037/1/1", 2037, {2037, 1, 1}, {2037, 1, 1}},
        {"99999999999/1/1", 999999, {2010, 6, 15}, {1971, 6, 15}},
        {"2010/6/15", 2010, {1900, 13, 0}, {1971, 1, 1}},  // then the limits of reading
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportSettingsFile::shownYear(c.shown), c.shownYear) << c.shown;
        EXPECT_EQ(ReportSettingsFile::dateToWrite(c.date, c.shown), c.written) << c.shown;
    }
}

TEST(ReportSettingsFile, ShortFileKeepsThePreviousValuesOfMissingFields)
{
    const std::vector<char> full = ReportSettingsFile::serialize(sample(), kShownAsStored);
    ReportParameters p = ReportParameters::defaults();
    p.startDate = {2020, 2, 10};
    // Ends inside the start date's day: texts and year and month are read.
    ASSERT_TRUE(ReportSettingsFile::parse(full.data(), 2640, p));
    EXPECT_EQ(p.reportNumber, "BG-2024-001");
    EXPECT_EQ(p.designUnit, sample().designUnit);
    EXPECT_EQ(p.startDate, (ReportDate{2010, 6, 10}));
    EXPECT_EQ(p.testDate, ReportParameters::defaults().testDate);

    // Ends inside the second text: only the report number is read.
    p = ReportParameters::defaults();
    // 300 lies between the project name's start at 230 and the grade at 430. The cut name is not
    // read and keeps its default.
    ASSERT_TRUE(ReportSettingsFile::parse(full.data(), 300, p));
    ReportParameters expected = ReportParameters::defaults();
    expected.reportNumber = "BG-2024-001";
    EXPECT_EQ(p, expected);
}

TEST(ReportSettingsFile, StrengthGradeSelectsTheFirstEntryBeginningWithIt)
{
    // The grade list runs C10 to C35 at indices 0 to 5, and matching is by prefix, ignoring case:
    // "C" gives 0, "C2" gives 2 and "c35" gives 5. An empty grade, a trailing space or a missing
    // "C" gives -1.
    const std::pair<const char*, int> cases[] = {{"C25", 3}, {"C3", 4}, {"c35", 5}, {"C", 0},   {"C2", 2},
                                                 {"C40", -1}, {"", -1}, {"C25 ", -1}, {"25", -1}};
    for (auto [grade, index] : cases)
        EXPECT_EQ(ReportParameters::strengthGradeIndex(grade), index) << grade;
}

TEST(ReportSettingsFile, RememberedFormatStartsAtOrdinaryAndFollowsTheLastConfirmed)
{
    // This holds only while no earlier test in the process has left Yunnan remembered. The dialog
    // tests reset it in TearDown.
    EXPECT_EQ(ReportParameters::rememberedFormat(), ReportParameters::Ordinary);
    ReportParameters::rememberFormat(ReportParameters::Yunnan);
    EXPECT_EQ(ReportParameters::rememberedFormat(), ReportParameters::Yunnan);
    ReportParameters::rememberFormat(ReportParameters::Ordinary);
    EXPECT_EQ(ReportParameters::rememberedFormat(), ReportParameters::Ordinary);
}

} // namespace
