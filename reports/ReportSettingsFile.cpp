/*
 * Reads and writes the report settings file through one shared SettingsFile descriptor. parse
 * checks the identification, skips its width, then reads the thirteen fixed-width texts and the
 * two dates; serialize writes the same layout, and both walk texts(), so the field order is
 * defined once. Dates are normalized on both paths: read dates run an overlong day into the next
 * month, and written dates get their year checked against the picker's shown text. The dialog,
 * saved and named-file reads differ only in where the bytes come from and whether a missing file
 * gets created.
 */
#include "ReportSettingsFile.h"

#include <array>

#include "document/FixedLayoutReader.h"
#include "document/FixedLayoutWriter.h"
#include "platform/tempfolder/TempFolder.h"

namespace {

// The thirteen texts in the order of the file.
template <class Parameters>
auto texts(Parameters& p)
{
    // Pointers rather than copies, so the same list serves reading (mutable parameters) and
    // writing (const parameters deduce const std::string*).
    return std::array{&p.reportNumber,     &p.projectName,     &p.strengthGrade,  &p.projectAddress,
                      &p.projectStructure, &p.testInstrument,  &p.personnel,      &p.testContent,
                      &p.client,           &p.testingUnit,     &p.constructionUnit, &p.supervisionUnit,
                      &p.designUnit};
}

bool leapYear(std::int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t daysIn(std::int32_t year, std::int32_t month)
{
    static constexpr std::int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already be 1..12; the only caller runs withinLimits first.
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

ReportDate withinLimits(ReportDate d)
{
    // Each field is clamped on its own; a day of 31 in a 30-day month passes here and is left for
    // dateAsRead to roll over.
    if (d.year < ReportSettingsFile::kFirstYear || d.year > ReportSettingsFile::kLastYear)
        d.year = ReportSettingsFile::kFirstYear;
    if (d.month < 1 || d.month > 12)
        d.month = 1;
    if (d.day < 1 || d.day > 31)
        d.day = 1;
    return d;
}

void readDate(FixedLayoutReader& in, ReportDate& date)
{
    in.int32(date.year);
    in.int32(date.month);
    in.int32(date.day);
    // Normalized straight after reading, e.g. a stored 2021-02-30 becomes 2021-03-02.
    date = ReportSettingsFile::dateAsRead(date);
}

void writeDate(FixedLayoutWriter& out, const ReportDate& date)
{
    out.int32(date.year);
    out.int32(date.month);
    out.int32(date.day);
}

} // namespace

const SettingsFile& ReportSettingsFile::file()
{
    // Built once, on the first call, and shared by every read and write.
    static const SettingsFile settingsFile(kNameStem, kSignature, kSize);
    return settingsFile;
}

bool ReportSettingsFile::parse(const char* data, std::size_t size, ReportParameters& p)
{
    if (!file().matches(data, size))
        return false;
    FixedLayoutReader in(data, size);
    in.skip(SettingsFile::kSignatureWidth);
    for (std::string* text : texts(p))
        in.text(kTextWidth, *text);
    readDate(in, p.startDate);
    readDate(in, p.testDate);
    return true;
}

std::vector<char> ReportSettingsFile::serialize(const ReportParameters& p, const ShownDates& shown)
{
    FixedLayoutWriter out(kSize);
    out.text(SettingsFile::kSignatureWidth, kSignature);
    for (const std::string* text : texts(p))
        out.text(kTextWidth, *text);
    writeDate(out, dateToWrite(p.startDate, shown.start));
    writeDate(out, dateToWrite(p.testDate, shown.test));
    return out.bytes();
}

SettingsFile::Opening ReportSettingsFile::readForDialog(ReportParameters& p, const ShownDates& shown,
                                                        std::string* error)
{
    // The read callback ignores parse's result, so bytes without the identification leave p
    // unchanged; the create callback writes p as given.
    return file().readOrCreate(
        TempFolder::path(), [&p](const std::vector<char>& bytes) { parse(bytes.data(), bytes.size(), p); },
        [&p, &shown] { return serialize(p, shown); }, error);
}

SettingsFile::Status ReportSettingsFile::readSaved(ReportParameters& p)
{
    const SettingsFile::Content content = file().find(TempFolder::path());
    if (content.status == SettingsFile::Status::Found)
        parse(content.bytes.data(), content.bytes.size(), p);
    return content.status;
}

SettingsFile::Status ReportSettingsFile::readFrom(const std::string& path, ReportParameters& p)
{
    const SettingsFile::Content content = file().readFile(path);
    if (content.status == SettingsFile::Status::Found)
        parse(content.bytes.data(), content.bytes.size(), p);
    return content.status;
}

bool ReportSettingsFile::write(const ReportParameters& p, const ShownDates& shown, std::string* error)
{
    return file().write(TempFolder::path(), serialize(p, shown), error);
}

ReportDate ReportSettingsFile::dateAsRead(ReportDate stored)
{
    ReportDate d = withinLimits(stored);
    const std::int32_t length = daysIn(d.year, d.month);
    if (d.day > length) {
        // Day is at most 31 here, so one month of run-on is enough: 2023-04-31 becomes 2023-05-01.
        d.day -= length;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

ReportDate ReportSettingsFile::dateToWrite(const ReportDate& date, const std::string& shownText)
{
    ReportDate d = date;
    const std::int32_t shown = shownYear(shownText);
    // Only the shown text's year is tested; the stored year is kept otherwise. E.g. shown "99"
    // gives 1999, in range, so d.year stays, then withinLimits still clamps it.
    if (shown < kFirstYear || shown > kLastYear)
        d.year = kFirstYear;
    return withinLimits(d);
}

std::int32_t ReportSettingsFile::shownYear(const std::string& shownText)
{
    // When the text is all blanks this is npos, the loop never runs, n stays 0 and the result is
    // 2000. E.g. " 2024/5/1" gives 2024, "71" gives 1971, "1234567" keeps 123456.
    std::size_t i = shownText.find_first_not_of(" \t\r\n\v\f");
    std::int32_t n = 0;
    // Digits beyond the sixth cannot give a year in range; stop before overflow.
    for (int digits = 0; i < shownText.size() && shownText[i] >= '0' && shownText[i] <= '9'; ++i, ++digits)
        if (digits < 6)
            n = n * 10 + (shownText[i] - '0');
    if (n < 50)
        return 2000 + n;
    if (n < 100)
        return 1900 + n;
    return n;
}
