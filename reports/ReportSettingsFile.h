#pragma once
// The report settings file "DXR1_0ReportSet<n>.ini" in the program's
// temporary folder: 2654 bytes, the identification "VELDRANES_DXR10_REPORT",
// the thirteen texts of the report parameters in 200-byte fields, then the
// start and the test date as year, month and day, little-endian 32-bit.
// Dates are brought into the span the date pickers allow when read and
// when written; the report format is not kept in the file.
#include <cstddef>
#include <string>
#include <vector>

#include "ReportParameters.h"
#include "document/SettingsFile.h"

class ReportSettingsFile {
public:
    static constexpr std::size_t kSize = 2654;
    static constexpr std::size_t kTextWidth = 200;
    static constexpr const char* kSignature = "VELDRANES_DXR10_REPORT";
    static constexpr const char* kNameStem = "DXR1_0ReportSet";
    static constexpr std::int32_t kFirstYear = 1971;
    static constexpr std::int32_t kLastYear = 2037;

    // What the two date pickers display when the settings are written: the
    // year written is checked against the year the text shows.
    struct ShownDates {
        std::string start;
        std::string test;
    };

    static const SettingsFile& file();

    // Fills the texts and dates of `p` from a file's bytes; false (and `p`
    // untouched) when they do not begin with the identification. Fields the
    // bytes end before keep their values.
    static bool parse(const char* data, std::size_t size, ReportParameters& p);
    static std::vector<char> serialize(const ReportParameters& p, const ShownDates& shown);

    // The dialog's read: fills `p` from the file of the temporary folder, or
    // writes `p` (the defaults) there when there is none.
    static SettingsFile::Opening readForDialog(ReportParameters& p, const ShownDates& shown,
                                               std::string* error = nullptr);
    // The saved parameters as the dialog would show them, without writing a
    // file: `p` keeps its values when the temporary folder holds none.
    static SettingsFile::Status readSaved(ReportParameters& p);
    // A named file of the same layout (the command-line tool's option).
    static SettingsFile::Status readFrom(const std::string& path, ReportParameters& p);
    // Replaces file number 0 of the temporary folder, all or nothing.
    static bool write(const ReportParameters& p, const ShownDates& shown, std::string* error = nullptr);

    // A stored date made valid: a year outside 1971..2037 becomes 1971, a
    // month outside 1..12 becomes 1, a day outside 1..31 becomes 1; a day
    // beyond the end of its month runs on into the next month.
    static ReportDate dateAsRead(ReportDate stored);
    // The date as written: its year unless the year shown in `shownText`
    // lies outside 1971..2037 (then 1971), with the same limits as reading
    // but without running on.
    static ReportDate dateToWrite(const ReportDate& date, const std::string& shownText);
    // The year a picker's text shows: its leading digits after blanks, no
    // digits counting as 0; two-digit years 0..49 are 2000..2049 and 50..99
    // are 1950..1999.
    static std::int32_t shownYear(const std::string& shownText);
};
