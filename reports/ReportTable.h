#pragma once
// A report table as data: rows of cells of paragraphs, produced one row at a
// time so that a table of a million points never exists as a whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ReportParagraph {
    enum class Align { Inherit, Left, Centre, Justify };
    std::string text;             // UTF-8
    int32_t sizeHalfPoints = 0;   // 0: the table's default size
    bool plain = false;           // explicitly not bold
    Align align = Align::Inherit;
};

struct ReportCell {
    enum class Merge { None, Restart, Continue };
    int32_t span = 1;             // grid columns covered
    Merge verticalMerge = Merge::None;
    bool centreVertically = false;
    std::vector<ReportParagraph> paragraphs;  // at least one is written

    // One paragraph with the given text and look.
    void setSingle(std::string_view text, int32_t sizeHalfPoints = 0, bool plain = false,
                   ReportParagraph::Align align = ReportParagraph::Align::Inherit);
};

struct ReportRow {
    int32_t heightTwips = 0;      // 0: as high as its content
    // No merge crosses from the rows before into this one: a writer may
    // start a new table here without the reader seeing a difference.
    bool startsGroup = false;
    std::vector<ReportCell> cells;
};

class ReportTableSource {
public:
    virtual ~ReportTableSource() = default;
    // Fills `row` with the next row (reusing its storage); false after the last.
    virtual bool next(ReportRow& row) = 0;
};
