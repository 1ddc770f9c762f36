#pragma once
// The print settings record: what decorates a printed page (header, footer,
// page number) and what is printed of each component. Texts are the GBK
// bytes as the settings file holds them; integers are taken as stored, so a
// reader of the record checks ranges where it indexes a table.
#include <cstdint>
#include <string>

struct PrintSettings {
    std::string headerText;  // GBK
    std::string footerText;  // GBK
    std::int32_t startPage = 1;           // 1..50
    std::int32_t pageNumberFormat = 2;    // 0..4, see pageNumberText
    std::int32_t pageNumberPosition = 4;  // 0..5: top left/centre/right, bottom left/centre/right
    std::int32_t printCurve = 1;
    std::int32_t printData = 1;
    std::int32_t printHeader = 1;
    std::int32_t printPageNumber = 1;
    std::int32_t printFooter = 0;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;

    static constexpr int kFormatCount = 5;
    static constexpr int kPositionCount = 6;

    // The record a new dialog, the "默认" button and printing without a
    // settings file start from.
    static PrintSettings defaults();

    // The page-number text (UTF-8) of page n of t in `format`; a format
    // outside the table is treated as the default format. The numbers are
    // 64-bit: a stored start page as high as 2147483647 plus the page count
    // still counts on.
    static std::string pageNumberText(std::int32_t format, std::int64_t n, std::int64_t t);

    // Where the printed page and the dialog's miniature put the page number:
    // the stored position, or the default one when the stored value lies
    // outside the table (a damaged or hand-made settings file).
    std::int32_t numberPosition() const;
    // Whether a page number is printed in the header zone (positions 0 to 2)
    // or in the footer zone (3 to 5).
    bool numberInHeader() const { return printPageNumber != 0 && numberPosition() < 3; }
    bool numberInFooter() const { return printPageNumber != 0 && numberPosition() >= 3; }

    // The page number and the header text would share the centre of the
    // header zone (position 1), or the page number and the footer text the
    // centre of the footer zone (position 4), where the page puts them. Texts
    // of blanks only count as empty.
    bool headerConflict() const;
    bool footerConflict() const;

    // `gbk` without leading and trailing blanks (spaces, tabs, line breaks).
    static std::string trimBlanks(const std::string& gbk);
};
