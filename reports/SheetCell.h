#pragma once
// What one cell of a spreadsheet holds and how it looks, independent of the
// file format: the sheet content computes these, a writer turns them into a
// file.
#include <cstdint>
#include <string>

// Alignments carry the spreadsheet object model's small numbers they stand
// for: horizontal 2 is left, 3 centre; vertical 4 justify, 5 distributed.
enum class HAlign : uint8_t { Left = 2, Centre = 3 };
enum class VAlign : uint8_t { Justify = 4, Distributed = 5 };

// Edges of a cell that carry the medium frame line.
enum Edge : uint8_t { EdgeTop = 1, EdgeBottom = 2, EdgeLeft = 4, EdgeRight = 8 };

struct CellStyle {
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Justify;
    uint8_t edges = 0;  // Edge bits

    // A small key, unique per style, for writers that cache formats.
    static constexpr unsigned kKeyCount = 1024;
    unsigned key() const { return unsigned(horizontal) << 8 | unsigned(vertical) << 4 | edges; }
    bool operator==(const CellStyle&) const = default;
};

struct SheetCell {
    enum class Kind : uint8_t {
        None,    // nothing is written: the column's format applies
        Blank,   // no value, but its own style (a frame edge, part of a merge)
        Text,    // always a string, never read as a number or a formula
        Number,
    };
    Kind kind = Kind::None;
    std::string text;  // UTF-8
    int32_t number = 0;
    CellStyle style;
};

// A rectangle of cells, rows and columns counted from 0.
struct SheetRange {
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
    bool operator==(const SheetRange&) const = default;
};

struct SheetColumns {
    int32_t first = 0;
    int32_t last = 0;
    double width = 0;  // in the spreadsheet's character widths
    CellStyle style;
};
