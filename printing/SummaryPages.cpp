/*
 * Lays out the summary pages in layout units. parts() decides which parts a page holds and at what
 * height, and compose() draws each part. Page 1 carries the title, the figures, the histogram and
 * the first 15 table lines; each further page continues the table with 37 lines. Table lines join
 * the component's name and description, cut to fit, with the summary's own cells. The document
 * passed in is held by reference and read on every tableLine call.
 */
#include "SummaryPages.h"

#include <algorithm>

#include "Pagination.h"
#include "SummaryHistogram.h"
#include "document/ProjectSummaryText.h"
#include "document/SondrelDoc.h"
#include "platform/gbk/GbkCodec.h"

namespace {

constexpr double kLeft = 35;
constexpr double kRight = 370;
constexpr double kSecondColumn = 215;
constexpr double kRow = Pagination::kRow;
constexpr int32_t kFurtherTop = Pagination::kContentStart;
// Below the five figure lines of 12 units each and a 6-unit gap: 67 + 60 + 6 = 133.
constexpr int32_t kHistogramTop = SummaryPages::kFiguresTop + SummaryPages::kFigureLines * 12 + 6;
// The histogram's heading row, its 150 units and a 6-unit gap: 133 + 12 + 150 + 6 = 301.
constexpr int32_t kFirstTableTop = kHistogramTop + 12 + SummaryPages::kHistogramHeight + 6;

// These widths add up to 335, the span from kLeft to kRight, so the last column ends on the right
// edge.
constexpr double kWidths[SummaryPages::kColumns] = {64, 70, 26, 24, 32, 26, 26, 32, 35};
// Bytes of GBK text a column shows: a byte takes about half the chart face's height.
constexpr double kUnitsPerByte = 3.6;

void text(PageDisplayList& list, std::string s, double l, double t, double r, double b, PageAlign a,
          PageVAlign v = PageVAlign::Top, PageFont f = PageFont::Text)
{
    list.texts.push_back({std::move(s), l, t, r, b, f, a, v});
}

std::string cut(std::string_view gbk, double width)
{
    // Keeps the bytes that fit the width less 4 units of padding, then converts them to UTF-8. A
    // 64-unit column gives 60 / 3.6 = 16.7, so 16 bytes.
    return GbkCodec::toUtf8(std::string(GbkCodec::prefix(gbk, std::size_t((width - 4) / kUnitsPerByte))));
}

} // namespace

SummaryPages::SummaryPages(const CSondrelDoc& doc, ProjectSummary summary) : m_doc(doc), m_summary(std::move(summary))
{
}

int32_t SummaryPages::pageCount() const
{
    // Lines past the first page's 15, divided by 37 and rounded up, plus the first page. 60 lines
    // leave 45, giving (45 + 36) / 37 = 2, so 3 pages. Zero lines still make 1 page.
    const int64_t rest = std::max<int64_t>(0, int64_t(m_summary.lines.size()) - kFirstTableRows);
    return int32_t(1 + (rest + kFurtherTableRows - 1) / kFurtherTableRows);
}

std::vector<SummaryPart> SummaryPages::parts(int32_t page) const
{
    std::vector<SummaryPart> parts;
    // A page outside 1..pageCount() has no parts.
    if (page < 1 || page > pageCount())
        return parts;
    const int32_t lines = int32_t(m_summary.lines.size());
    if (page == 1) {
        parts.push_back({SummaryPart::Kind::Title, 43, 0, 0});
        parts.push_back({SummaryPart::Kind::Figures, kFiguresTop, 0, 0});
        parts.push_back({SummaryPart::Kind::Histogram, kHistogramTop, 0, 0});
        parts.push_back({SummaryPart::Kind::Table, kFirstTableTop, 0, std::min(lines, kFirstTableRows)});
        return parts;
    }
    const int32_t first = kFirstTableRows + (page - 2) * kFurtherTableRows;
    parts.push_back({SummaryPart::Kind::Table, kFurtherTop, first, std::min(lines - first, kFurtherTableRows)});
    return parts;
}

void SummaryPages::figuresAt(PageDisplayList& list, int32_t top) const
{
    // figures must return at least one entry, since the first one is read without a check.
    const auto all = ProjectSummaryText::figures(m_summary);
    // The rule's title takes the first line alone; the others go two to a line.
    text(list, all[0].first + all[0].second, kLeft, top, kRight, top + kRow, PageAlign::Left);
    for (std::size_t i = 1; i < all.size(); ++i) {
        // Entries 1 and 2 share row 1, 3 and 4 share row 2, and odd entries take the left column.
        // The five reserved lines therefore hold the title and eight further entries.
        const double y = top + kRow * double((i + 1) / 2);
        const double x = i % 2 == 1 ? kLeft : kSecondColumn;
        text(list, all[i].first + all[i].second, x, y, kRight, y + kRow, PageAlign::Left);
    }
}

std::vector<std::string> SummaryPages::tableLine(int32_t index) const
{
    const ProjectSummary::Line& line = m_summary.lines[std::size_t(index)];
    const ComponentRecord& c = m_doc.component(line.index);
    // The name and description come as GBK bytes and are cut to their column's width before
    // conversion; the other cells come ready from ProjectSummaryText.
    std::vector<std::string> cells = {cut(c.nameBytes(), kWidths[0]), cut(c.descriptionBytes(), kWidths[1])};
    for (std::string& cell : ProjectSummaryText::lineCells(line))
        cells.push_back(std::move(cell));
    return cells;
}

void SummaryPages::tableAt(PageDisplayList& list, const SummaryPart& part) const
{
    const double y = part.y;
    text(list, part.first == 0 ? "构件汇总：" : "续表", kLeft, y, kRight, y + kRow, PageAlign::Left);
    const double top = y + kRow;
    // The header row counts as a row, so rows + 1 horizontal rules enclose rows data and header.
    const int32_t rows = part.count + 1;
    for (int32_t i = 0; i <= rows; ++i)
        list.lines.push_back({{kLeft, top + kRow * i}, {kRight, top + kRow * i}});
    double x = kLeft;
    for (int32_t column = 0; column < kColumns; ++column) {
        // Each column draws the rule on its left edge; the rule after the loop closes the right
        // edge.
        list.lines.push_back({{x, top}, {x, top + kRow * rows}});
        text(list, ProjectSummaryText::kHeaders[column], x, top, x + kWidths[column], top + kRow, PageAlign::Centre, PageVAlign::Centre,
             PageFont::Chart);
        x += kWidths[column];
    }
    list.lines.push_back({{kRight, top}, {kRight, top + kRow * rows}});
    for (int32_t i = 0; i < part.count; ++i) {
        const double rowTop = top + kRow * (i + 1);
        const std::vector<std::string> cells = tableLine(part.first + i);
        x = kLeft;
        for (int32_t column = 0; column < kColumns; ++column) {
            // The name and description read from the left with a 2-unit inset; the other columns
            // are centred.
            const PageAlign align = column < 2 ? PageAlign::Left : PageAlign::Centre;
            const double inset = column < 2 ? 2 : 0;
            text(list, cells[std::size_t(column)], x + inset, rowTop, x + kWidths[column], rowTop + kRow, align,
                 PageVAlign::Centre, PageFont::Chart);
            x += kWidths[column];
        }
    }
}

void SummaryPages::compose(PageDisplayList& list, int32_t page) const
{
    for (const SummaryPart& part : parts(page)) {
        switch (part.kind) {
        case SummaryPart::Kind::Title:
            // The title's box ends at the fixed height 60.
            text(list, "项目汇总", kLeft, part.y, kRight, 60, PageAlign::Centre, PageVAlign::Top, PageFont::Title);
            break;
        case SummaryPart::Kind::Figures: figuresAt(list, part.y); break;
        case SummaryPart::Kind::Histogram:
            text(list, "偏差分布：(单位mm)", kLeft, part.y, kRight, part.y + kRow, PageAlign::Left);
            // The histogram's box starts one row below its heading and spans kLeft..kRight with
            // kHistogramHeight.
            SummaryHistogram::compose(list, m_summary,
                                      {kLeft, double(part.y + kRow), kRight, double(part.y + kRow + kHistogramHeight)});
            break;
        case SummaryPart::Kind::Table: tableAt(list, part); break;
        }
    }
}
