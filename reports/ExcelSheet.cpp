#include "ExcelSheet.h"

#include <algorithm>
#include <cmath>

#include "CellTextLines.h"

#include "platform/gbk/GbkCodec.h"

namespace {

constexpr int32_t kColumnA = 0;
constexpr int32_t kColumnB = 1;
constexpr int32_t kColumnC = 2;
constexpr double kLabelWidth = 20;
constexpr double kPointWidth = 7;
// The height of a wrapped line of 11-point Chinese text (15 points in
// LibreOffice, measured; 14.25 in Excel with 宋体), and a little room above
// and below the lines.
constexpr double kLineHeight = 15;
constexpr double kLabelPadding = 3;
// Row heights are whole pixels at 96 dpi.
constexpr double kPixelPoints = 0.75;
// The rows of a printed A4 page (842 points) between the default top and
// bottom margins (0.75 inch each) and below the repeated heading rows,
// with a line's height kept in hand for the suites' rounding.
constexpr double kPrintedBlockHeight = 842 - 2 * 54 - 2 * ExcelSheet::kDefaultRowHeight - 15;

} // namespace

std::string ExcelSheet::labelOf(const ReportComponent& component)
{
    return GbkCodec::toUtf8(component.name) + "(" + GbkCodec::toUtf8(component.description) + ")";
}

ExcelSheet::ExcelSheet(std::vector<ReportComponent> components) : m_components(std::move(components))
{
    m_labels.reserve(m_components.size());
    for (const ReportComponent& c : m_components) {
        m_labels.push_back(labelOf(c));
        const int64_t rows = blockRows(c.values.size());
        m_blockRows += rows;
        m_merges += rows > 1 ? 2 : 0;
        m_points += static_cast<int64_t>(c.values.size());
    }
}

int64_t ExcelSheet::blockRows(std::size_t pointCount)
{
    return pointCount == 0 ? 1 : static_cast<int64_t>((pointCount + kPointsPerRow - 1) / kPointsPerRow);
}

double ExcelSheet::blockRowHeight(const std::string& label, int64_t rows)
{
    const int32_t lines = CellTextLines::count(label, CellTextLines::unitsPerLine(kLabelWidth));
    rows = std::max<int64_t>(rows, 1);
    if (lines <= rows)
        return 0;
    const double perRow = (lines * kLineHeight + kLabelPadding) / double(rows);
    return std::max(kDefaultRowHeight, std::ceil(perRow / kPixelPoints) * kPixelPoints);
}

std::vector<int32_t> ExcelSheet::pageBreaks() const
{
    std::vector<int32_t> breaks;
    if (!fitsInSheet())
        return breaks;
    int64_t row = kHeadingRows;
    double used = 0;  // height of the rows on the current page
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        const int64_t rows = blockRows(m_components[i].values.size());
        const double height = blockRowHeight(m_labels[i], rows);
        const double blockHeight = double(rows) * (height > 0 ? height : kDefaultRowHeight);
        if (used > 0 && used + blockHeight > kPrintedBlockHeight) {
            if (breaks.size() == kMaxPageBreaks)
                break;
            breaks.push_back(static_cast<int32_t>(row));
            used = 0;
        }
        // A block longer than a page runs over pages of its own.
        used = std::fmod(used + blockHeight, kPrintedBlockHeight);
        row += rows;
    }
    return breaks;
}

std::vector<SheetColumns> ExcelSheet::columns()
{
    const CellStyle plain{HAlign::Left, VAlign::Justify, 0};
    return {{kColumnA, kColumnB, kLabelWidth, plain}, {kColumnC, kColumnCount - 1, kPointWidth, plain}};
}

SheetRange ExcelSheet::frame() const
{
    return {0, 0, static_cast<int32_t>(rowCount() - 1), kColumnCount - 1};
}

CellStyle ExcelSheet::styleAt(int64_t row, int32_t column, bool heading) const
{
    CellStyle style;
    if (heading) {
        style.horizontal = HAlign::Centre;
        style.vertical = VAlign::Distributed;
    }
    if (row == 0)
        style.edges |= EdgeTop;
    if (row == rowCount() - 1)
        style.edges |= EdgeBottom;
    if (column == 0)
        style.edges |= EdgeLeft;
    if (column == kColumnCount - 1)
        style.edges |= EdgeRight;
    return style;
}

void ExcelSheet::setCell(Row& row, int32_t column, SheetCell::Kind kind, bool heading) const
{
    SheetCell& cell = row.cells[static_cast<std::size_t>(column)];
    cell.kind = kind;
    cell.text.clear();
    cell.number = 0;
    cell.style = styleAt(row.index, column, heading);
    // An empty cell needs writing only when it carries part of the frame.
    if (kind == SheetCell::Kind::None && cell.style.edges != 0)
        cell.kind = SheetCell::Kind::Blank;
}

void ExcelSheet::fillHeading(Row& row) const
{
    using Kind = SheetCell::Kind;
    row.height = 0;
    if (row.index == 0) {
        setCell(row, kColumnA, Kind::Text, true);
        row.cells[kColumnA].text = "构件名称和描述";
        setCell(row, kColumnB, Kind::Text, true);
        row.cells[kColumnB].text = "设计厚度(mm)";
        setCell(row, kColumnC, Kind::Text, true);
        row.cells[kColumnC].text = "实 测 厚 度 (mm)";
        for (int32_t col = kColumnC + 1; col < kColumnCount; ++col)
            setCell(row, col, Kind::Blank, true);
        row.mergesEndingHere = {{0, kColumnC, 0, kColumnCount - 1}};
        return;
    }
    setCell(row, kColumnA, Kind::Blank, true);
    setCell(row, kColumnB, Kind::Blank, true);
    for (int32_t col = kColumnC; col < kColumnCount; ++col) {
        setCell(row, col, Kind::Number);
        row.cells[static_cast<std::size_t>(col)].number = col - kColumnC + 1;
    }
    row.mergesEndingHere = {{0, kColumnA, 1, kColumnA}, {0, kColumnB, 1, kColumnB}};
}

void ExcelSheet::fillBlockRow(Row& row, std::size_t index, int64_t rowInBlock, int64_t rows) const
{
    const ReportComponent& component = m_components[index];
    // The height is the same for all of a block's rows: it is worked out
    // once, on the first.
    if (rowInBlock == 0)
        row.height = blockRowHeight(m_labels[index], rows);
    using Kind = SheetCell::Kind;
    if (rowInBlock == 0) {
        setCell(row, kColumnA, Kind::Text);
        row.cells[kColumnA].text = m_labels[index];
        setCell(row, kColumnB, Kind::Number);
        row.cells[kColumnB].number = component.design;
    } else {
        // The later rows of a block belong to the merged label and design.
        setCell(row, kColumnA, Kind::Blank);
        setCell(row, kColumnB, Kind::Blank);
    }
    const std::size_t first = static_cast<std::size_t>(rowInBlock) * kPointsPerRow;
    for (int32_t col = kColumnC; col < kColumnCount; ++col) {
        const std::size_t point = first + static_cast<std::size_t>(col - kColumnC);
        if (point < component.values.size()) {
            setCell(row, col, Kind::Number);
            row.cells[static_cast<std::size_t>(col)].number = component.values[point];
        } else {
            setCell(row, col, Kind::None);
        }
    }
    row.mergesEndingHere.clear();
    if (rows > 1 && rowInBlock == rows - 1) {
        const auto start = static_cast<int32_t>(row.index - rowInBlock);
        row.mergesEndingHere = {{start, kColumnA, row.index, kColumnA}, {start, kColumnB, row.index, kColumnB}};
    }
}

bool ExcelSheet::forEachRow(const std::function<bool(const Row&)>& visit) const
{
    if (!fitsInSheet())
        return false;
    Row row;
    for (row.index = 0; row.index < kHeadingRows; ++row.index) {
        fillHeading(row);
        if (!visit(row))
            return false;
    }
    for (std::size_t c = 0; c < m_components.size(); ++c) {
        const int64_t rows = blockRows(m_components[c].values.size());
        for (int64_t i = 0; i < rows; ++i, ++row.index) {
            fillBlockRow(row, c, i, rows);
            if (!visit(row))
                return false;
        }
    }
    return true;
}
