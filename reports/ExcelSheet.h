#pragma once
// The data sheet of the checked components as cells, merges, widths and a
// frame: two heading rows, then one block of rows per component with six
// points a row from column C to H and the component's label and design
// merged down the block. Rows are produced one at a time, so a writer can
// stream a sheet of millions of points.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ReportSnapshot.h"
#include "SheetCell.h"

class ExcelSheet {
public:
    static constexpr int32_t kColumnCount = 8;  // A to H
    static constexpr int32_t kPointsPerRow = 6;
    static constexpr int32_t kHeadingRows = 2;
    static constexpr int64_t kMaxRows = 1048576;  // the most a spreadsheet holds
    static constexpr const char* kSheetName = "ORVEX报表";
    static constexpr const char* kTooManyRowsMessage =
        "选中构件的测点太多：Excel工作表最多只能容纳1048576行，报表未生成。请减少选中的构件后重试。";

    // A block's label: "name(description)", UTF-8.
    static std::string labelOf(const ReportComponent& component);

    struct Row {
        int32_t index = 0;  // from 0
        std::array<SheetCell, kColumnCount> cells;
        std::vector<SheetRange> mergesEndingHere;  // merges whose last row this is
        double height = 0;  // in points; 0 keeps the sheet's default row height
    };

    explicit ExcelSheet(std::vector<ReportComponent> components);

    const std::vector<ReportComponent>& components() const { return m_components; }
    static std::vector<SheetColumns> columns();
    // Heading rows plus every block's rows.
    int64_t rowCount() const { return kHeadingRows + m_blockRows; }
    bool fitsInSheet() const { return rowCount() <= kMaxRows; }
    int64_t pointCount() const { return m_points; }
    // The heading's three merges and two per block of more than one row.
    int64_t mergeCount() const { return m_merges; }
    SheetRange frame() const;
    // Rows of a component's block: one per six points, at least one.
    static int64_t blockRows(std::size_t pointCount);
    // Height of each row of a block of `rows` rows whose merged label is
    // `label`: the default, unless the label wraps to more lines than the
    // block holds, when the rows share the height the lines need, so that
    // the label never runs over the next block.
    static double blockRowHeight(const std::string& label, int64_t rows);
    static constexpr double kDefaultRowHeight = 15;  // points, the suites' default for an 11-point font
    // Printed on A4 with the heading rows on every page: the rows (from 0)
    // that begin a new page, so that no block that fits on a page is split
    // over two; at most kMaxPageBreaks, the most a spreadsheet keeps.
    std::vector<int32_t> pageBreaks() const;
    static constexpr std::size_t kMaxPageBreaks = 1023;

    // Calls `visit` for every row in order; stops early, returning false,
    // when `visit` does. A sheet that does not fit is not visited at all.
    bool forEachRow(const std::function<bool(const Row&)>& visit) const;

private:
    void fillHeading(Row& row) const;
    void fillBlockRow(Row& row, std::size_t index, int64_t rowInBlock, int64_t rows) const;
    CellStyle styleAt(int64_t row, int32_t column, bool heading) const;
    void setCell(Row& row, int32_t column, SheetCell::Kind kind, bool heading = false) const;

    std::vector<ReportComponent> m_components;
    std::vector<std::string> m_labels;  // one per component
    int64_t m_blockRows = 0;
    int64_t m_points = 0;
    int64_t m_merges = 3;
};
