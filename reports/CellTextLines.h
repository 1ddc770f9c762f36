#pragma once
// How many lines a text wraps to in a spreadsheet cell of a given width, as
// the office suites wrap it: Chinese characters take two half-width units and
// may break anywhere, a run of Latin characters stays together, and
// closing punctuation never starts a line. The count errs on the high side,
// since the suites' fonts differ: a text must never need more lines than
// its cell was given.
#include <cstdint>
#include <string>

class CellTextLines {
public:
    // Half-width units a line holds in a column `width` characters wide, in
    // the narrowest of the suites (Excel's Calibri 11 with a 等线 or 宋体
    // fallback for Chinese).
    static int32_t unitsPerLine(double width);
    // Lines `utf8` takes in a line of `units` half-width units; at least 1.
    static int32_t count(const std::string& utf8, int32_t units);
};
