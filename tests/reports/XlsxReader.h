#pragma once
// Reads back what a test needs of an .xlsx workbook: the first sheet's name,
// cells, merges, columns, row heights and print options, and each cell format's alignment and borders.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct XlsxCell {
    std::string type;   // the cell's t attribute: "inlineStr", "s", "str", or empty for a number
    std::string value;  // text or number as written
    int style = 0;      // index into the cell formats
};

struct XlsxFormat {
    std::string horizontal;  // alignment attributes, empty when absent
    std::string vertical;
    uint8_t mediumEdges = 0;  // Edge bits of the sides drawn medium in black
    uint8_t anyEdges = 0;     // Edge bits of the sides with any line
};

struct XlsxColumn {
    int min = 0;
    int max = 0;
    double width = 0;
    int style = 0;
};

struct XlsxBook {
    bool ok = false;
    std::string error;
    std::string sheetName;
    std::map<std::string, XlsxCell> cells;  // by reference, "A1"
    std::vector<std::string> merges;        // "A3:A5"
    std::string mergeCountAttribute;
    std::vector<XlsxColumn> columns;
    std::vector<XlsxFormat> formats;
    int lastRow = 0;  // 1-based, 0 when no cell
    std::map<int, double> rowHeights;  // rows (1-based) given a height of their own, in points
    bool printsGridLines = false;
    std::string paperSize;                   // the page setup's paperSize, "9" for A4
    std::vector<int> pageBreaks;             // rows (from 0) that begin a printed page
    std::string printTitles;                 // rows repeated on every printed page, "$1:$2"

    const XlsxCell* cell(const std::string& ref) const;
    const XlsxFormat* format(const std::string& ref) const;
};

XlsxBook readXlsx(const std::string& path);
// "C5" for row 5 (1-based) and column index 2.
std::string cellRef(int row, int column);
