#include "XlsxSheetWriter.h"

#include <array>
#include <vector>
#include <xlsxwriter.h>

#include "reports/ExcelSheet.h"
#include "XlsxMergeCountFix.h"
#include "document/AtomicFileWriter.h"

namespace {

constexpr int64_t kProgressStep = 4096;  // rows between two progress reports
constexpr uint8_t kPaperA4 = 9;

// One libxlsxwriter format per distinct cell style; the workbook owns them.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}

    lxw_format* get(const CellStyle& style)
    {
        lxw_format*& format = m_formats.at(style.key());
        if (!format)
            format = make(style);
        return format;
    }

private:
    lxw_format* make(const CellStyle& style)
    {
        lxw_format* format = workbook_add_format(m_workbook);
        format_set_align(format, style.horizontal == HAlign::Centre ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        format_set_align(format, style.vertical == VAlign::Distributed ? LXW_ALIGN_VERTICAL_DISTRIBUTED
                                                                       : LXW_ALIGN_VERTICAL_JUSTIFY);
        if (style.edges & EdgeTop) {
            format_set_top(format, LXW_BORDER_MEDIUM);
            format_set_top_color(format, LXW_COLOR_BLACK);
        }
        if (style.edges & EdgeBottom) {
            format_set_bottom(format, LXW_BORDER_MEDIUM);
            format_set_bottom_color(format, LXW_COLOR_BLACK);
        }
        if (style.edges & EdgeLeft) {
            format_set_left(format, LXW_BORDER_MEDIUM);
            format_set_left_color(format, LXW_COLOR_BLACK);
        }
        if (style.edges & EdgeRight) {
            format_set_right(format, LXW_BORDER_MEDIUM);
            format_set_right_color(format, LXW_COLOR_BLACK);
        }
        return format;
    }

    lxw_workbook* m_workbook;
    std::array<lxw_format*, CellStyle::kKeyCount> m_formats{};
};

class SheetStream {
public:
    SheetStream(lxw_workbook* workbook, lxw_worksheet* worksheet) : m_worksheet(worksheet), m_formats(workbook) {}

    void setColumns()
    {
        for (const SheetColumns& c : ExcelSheet::columns())
            check(worksheet_set_column(m_worksheet, lxw_col_t(c.first), lxw_col_t(c.last), c.width,
                                       m_formats.get(c.style)));
    }

    bool writeRow(const ExcelSheet::Row& row)
    {
        if (row.height > 0)
            check(worksheet_set_row(m_worksheet, lxw_row_t(row.index), row.height, nullptr));
        for (int32_t col = 0; col < ExcelSheet::kColumnCount; ++col)
            writeCell(row, col);
        for (const SheetRange& merge : row.mergesEndingHere)
            writeMerge(row, merge);
        return m_error == LXW_NO_ERROR;
    }

    lxw_error error() const { return m_error; }

private:
    void check(lxw_error error)
    {
        if (m_error == LXW_NO_ERROR)
            m_error = error;
    }

    void writeCell(const ExcelSheet::Row& row, int32_t col)
    {
        const SheetCell& cell = row.cells[std::size_t(col)];
        const auto r = lxw_row_t(row.index);
        const auto c = lxw_col_t(col);
        lxw_format* format = m_formats.get(cell.style);
        switch (cell.kind) {
        case SheetCell::Kind::None: break;
        case SheetCell::Kind::Blank: check(worksheet_write_blank(m_worksheet, r, c, format)); break;
        case SheetCell::Kind::Text: check(worksheet_write_string(m_worksheet, r, c, cell.text.c_str(), format)); break;
        case SheetCell::Kind::Number: check(worksheet_write_number(m_worksheet, r, c, cell.number, format)); break;
        }
    }

    // In constant-memory mode rows already streamed cannot be written again:
    // the merge call records the range but its writes into earlier rows are
    // refused (and ignored by the library), while the current row's cells in
    // the range get its one format. Writing them again restores each cell's
    // own value and frame edges.
    void writeMerge(const ExcelSheet::Row& row, const SheetRange& merge)
    {
        check(worksheet_merge_range(m_worksheet, lxw_row_t(merge.firstRow), lxw_col_t(merge.firstColumn),
                                    lxw_row_t(merge.lastRow), lxw_col_t(merge.lastColumn), "",
                                    m_formats.get(row.cells[std::size_t(merge.firstColumn)].style)));
        for (int32_t col = merge.firstColumn; col <= merge.lastColumn; ++col)
            writeCell(row, col);
    }

    lxw_worksheet* m_worksheet;
    FormatCache m_formats;
    lxw_error m_error = LXW_NO_ERROR;
};

bool writeWorkbook(const ExcelSheet& sheet, const std::string& path, std::string& error,
                   const XlsxSheetWriter::Progress& progress)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    // A library failure leaves `error` empty: the file writer then names
    // the cause (a full disk, for example) in the user's words.
    if (!workbook)
        return false;
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, ExcelSheet::kSheetName);
    // Printed one page wide: the eight columns belong together on paper.
    worksheet_fit_to_pages(worksheet, 1, 0);
    // The frame is the only line the cells carry; printed grid lines show
    // where one component's block ends and the next begins. Every page
    // repeats the heading rows and begins with a whole block.
    worksheet_gridlines(worksheet, LXW_SHOW_ALL_GRIDLINES);
    worksheet_set_paper(worksheet, kPaperA4);
    worksheet_repeat_rows(worksheet, 0, ExcelSheet::kHeadingRows - 1);
    std::vector<lxw_row_t> breaks;
    for (int32_t row : sheet.pageBreaks())
        breaks.push_back(lxw_row_t(row));
    breaks.push_back(0);  // the list's end
    if (breaks.size() > 1)
        worksheet_set_h_pagebreaks(worksheet, breaks.data());
    SheetStream stream(workbook, worksheet);
    stream.setColumns();
    const int64_t rowCount = sheet.rowCount();
    bool cancelled = false;
    const bool complete = sheet.forEachRow([&](const ExcelSheet::Row& row) {
        if (!stream.writeRow(row))
            return false;
        const int64_t written = row.index + 1;
        if (progress && (written % kProgressStep == 0 || written == rowCount) && !progress(written, rowCount)) {
            cancelled = true;
            return false;
        }
        return true;
    });
    // Closing also frees the workbook; an abandoned one is closed too.
    const lxw_error closed = workbook_close(workbook);
    if (cancelled)
        error = XlsxSheetWriter::kCancelledMessage;
    if (!complete || stream.error() != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return false;
    if (sheet.mergeCount() > XlsxMergeCountFix::kLargestCountWrittenRight &&
        !XlsxMergeCountFix::apply(path, sheet.mergeCount())) {
        error = std::string(XlsxSheetWriter::kFailurePrefix) + "无法更正合并单元格的数目。";
        return false;
    }
    return true;
}

} // namespace

bool XlsxSheetWriter::write(const ExcelSheet& sheet, const std::string& utf8Path, std::string* error,
                            const Progress& progress, const std::vector<std::string>& sources)
{
    std::string reason;
    std::string why;
    if (!sheet.fitsInSheet())
        reason = ExcelSheet::kTooManyRowsMessage;
    else if (AtomicFileWriter::writeViaPath(
                 utf8Path, [&](const std::string& staging) { return writeWorkbook(sheet, staging, reason, progress); },
                 &why, sources))
        return true;
    else if (reason.empty())
        reason = kFailurePrefix + why;
    if (error)
        *error = reason;
    return false;
}
