/*
 * Estimates table row heights in twips from the template's cell widths, font sizes and paragraph
 * spacing. A DocxRowHeights object is built from a template row and then fed the report's rows in
 * order through next(). For each column it keeps the height a vertically merged block still owes,
 * until the last row of the group. Static helpers give the height of a template row, the page
 * height less the section's top and bottom margins, and the height the paragraphs above a table
 * already take on the page.
 */
#include "DocxRowHeights.h"

#include <algorithm>
#include <cstring>

#include "reports/CellTextLines.h"

namespace {

// Word's default left and right cell margins.
constexpr int kCellMargins = 2 * 108;
// A line of text is about 1.3 times its font size high in the fonts the
// templates use; 1.4 keeps a line in hand.
constexpr int kLinePerMille = 1400;
// A4 with Word's default margins, for a section that does not say.
constexpr int kDefaultRoom = 16838 - 2 * 1440;

int twipsOf(pugi::xml_attribute a, int fallback)
{
    return a ? a.as_int(fallback) : fallback;
}

std::string textOf(pugi::xml_node node)
{
    std::string s;
    for (pugi::xpath_node t : node.select_nodes(".//w:t"))
        s += t.node().text().get();
    return s;
}

} // namespace

DocxRowHeights::Column DocxRowHeights::columnOf(pugi::xml_node cell)
{
    Column c;
    // The width is the cell's less Word's default margins, never below 0; a cell without w:tcW
    // gets 0.
    c.width = std::max(0, cell.child("w:tcPr").child("w:tcW").attribute("w:w").as_int(0) - kCellMargins);
    pugi::xml_node p = cell.child("w:p");
    pugi::xml_node rPr = p.child("w:r").child("w:rPr");
    setParagraph(c, p, rPr ? rPr : p.child("w:pPr").child("w:rPr"));
    return c;
}

void DocxRowHeights::setParagraph(Column& column, pugi::xml_node p, pugi::xml_node rPr)
{
    // The size is in half-points: 24 when the run has no w:sz, and at least 2, so the unit in
    // textHeight is never 0.
    column.size = std::max(2, rPr.child("w:sz").attribute("w:val").as_int(24));
    pugi::xml_node spacing = p.child("w:pPr").child("w:spacing");
    column.spacing = twipsOf(spacing.attribute("w:before"), 0) + twipsOf(spacing.attribute("w:after"), 0);
}

// Height 0 when the row has no w:trHeight. Only hRule "exact" fixes the height; anything else
// counts as a minimum.
DocxRowHeights::Rule DocxRowHeights::ruleOf(pugi::xml_node row)
{
    pugi::xml_node height = row.child("w:trPr").child("w:trHeight");
    return {height.attribute("w:val").as_int(0), std::strcmp(height.attribute("w:hRule").value(), "exact") == 0};
}

// Example: size 24 gives 120 twips a unit, so a width of 1800 holds 15 units, and two lines need 2
// * 24 * 10 * 1.4 = 672 twips plus spacing. A width of 0 counts as 2 units.
int DocxRowHeights::textHeight(const std::string& utf8, const Column& column)
{
    // A half-width unit is half the font size: size / 2 points, 10 twips a half-point.
    const int unit = column.size * 5;
    const int units = column.width > 0 ? column.width / unit : 2;
    const int lines = CellTextLines::count(utf8, units);
    return lines * column.size * 10 * kLinePerMille / 1000 + column.spacing;
}

DocxRowHeights::DocxRowHeights(pugi::xml_node row)
{
    for (pugi::xml_node tc = row.child("w:tc"); tc; tc = tc.next_sibling("w:tc"))
        m_columns.push_back(columnOf(tc));
    m_pending.assign(m_columns.size(), 0);
    m_rule = ruleOf(row);
}

// A merged block's text height is recorded on its Restart row. Each row's height is taken off what
// every column still owes, and the group's last row must hold the remainder. Example: 900 twips
// over three rows of 200 leaves 700, then 500, and the last row grows to 500. An exact rule
// ignores all of this.
int DocxRowHeights::next(const ReportRow& row, bool lastOfGroup)
{
    int need = 0;
    for (std::size_t i = 0; i < m_columns.size() && i < row.cells.size(); ++i) {
        const ReportCell& cell = row.cells[i];
        const std::string text = cell.paragraphs.empty() ? std::string() : cell.paragraphs.front().text;
        const int own = textHeight(text, m_columns[i]);
        if (cell.verticalMerge == ReportCell::Merge::None)
            need = std::max(need, own);
        else if (cell.verticalMerge == ReportCell::Merge::Restart)
            m_pending[i] = own;
        if (cell.verticalMerge != ReportCell::Merge::None && lastOfGroup)
            need = std::max(need, m_pending[i]);
    }
    const int height = m_rule.exact ? m_rule.height : std::max(m_rule.height, need);
    for (int& pending : m_pending)
        pending = std::max(0, pending - height);
    return height;
}

// Each cell's whole text is measured with the font of its first paragraph.
int DocxRowHeights::ofTemplateRow(pugi::xml_node row)
{
    int need = 0;
    for (pugi::xml_node tc = row.child("w:tc"); tc; tc = tc.next_sibling("w:tc"))
        need = std::max(need, textHeight(textOf(tc), columnOf(tc)));
    const Rule rule = ruleOf(row);
    return rule.exact ? rule.height : std::max(rule.height, need);
}

// Margins count by their magnitude. Without a page size, or with less than an inch (1440 twips) of
// room, the A4 default applies.
int DocxRowHeights::pageRoom(pugi::xml_node table)
{
    pugi::xml_node body = table;
    while (body && std::strcmp(body.name(), "w:body") != 0)
        body = body.parent();
    pugi::xml_node sectPr = body.child("w:sectPr");
    const int page = sectPr.child("w:pgSz").attribute("w:h").as_int(0);
    const int top = std::abs(sectPr.child("w:pgMar").attribute("w:top").as_int(0));
    const int bottom = std::abs(sectPr.child("w:pgMar").attribute("w:bottom").as_int(0));
    const int room = page - top - bottom;
    return page > 0 && room > 1440 ? room : kDefaultRoom;
}

// True only when the table sits directly in the body and everything above it is paragraphs with no
// section or page break; used is then their summed height, measured at a width of 9000 twips.
bool DocxRowHeights::spaceBefore(pugi::xml_node table, int& used)
{
    used = 0;
    if (std::strcmp(table.parent().name(), "w:body") != 0)
        return false;
    for (pugi::xml_node n = table.previous_sibling(); n; n = n.previous_sibling()) {
        if (std::strcmp(n.name(), "w:p") != 0)
            return false;
        if (n.select_node(".//w:sectPr | .//w:br[@w:type='page'] | .//w:pageBreakBefore"))
            return false;
        Column c;
        c.width = 9000;
        setParagraph(c, n, n.child("w:r").child("w:rPr"));
        used += textHeight(textOf(n), c);
    }
    return true;
}
