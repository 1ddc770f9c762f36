#include "DocxTemplateRows.h"

#include "DocxRowHeights.h"
#include "DocxXmlText.h"
#include "OpenXmlOrder.h"

namespace {

using OpenXmlOrder::Properties;
using Edge = DocxTablePieces::Edge;

// The paragraph between two tables, in twips.
constexpr int kBetweenPagesHeight = 2;
// Heading rows are copied into every table of a long run: rows of more
// than this, or taller than three quarters of a page, are not a heading's,
// and the tables are then cut without them.
constexpr std::size_t kMaxHeadingBytes = 64 * 1024;

// Leaves out the cell's top or bottom borders (or both), keeping the
// children of w:tcBorders in their schema order (top, start, left, bottom, ...).
void leaveOut(pugi::xml_node tcPr, Edge edge)
{
    if (edge == Edge::Closed)
        return;
    pugi::xml_node borders = OpenXmlOrder::child(tcPr, Properties::TableCell, "w:tcBorders");
    if (edge == Edge::OpenTop || edge == Edge::Open) {
        while (borders.remove_child("w:top")) {
        }
        borders.prepend_child("w:top").append_attribute("w:val") = "nil";
    }
    if (edge == Edge::OpenBottom || edge == Edge::Open) {
        while (borders.remove_child("w:bottom")) {
        }
        pugi::xml_node after;
        for (const char* name : {"w:top", "w:start", "w:left"})
            if (pugi::xml_node n = borders.child(name))
                after = n;
        pugi::xml_node bottom = after ? borders.insert_child_after("w:bottom", after) : borders.prepend_child("w:bottom");
        bottom.append_attribute("w:val") = "nil";
    }
}

std::string cellOpen(pugi::xml_node templateCell, ReportCell::Merge merge, Edge edge)
{
    pugi::xml_document scratch;
    pugi::xml_node tcPr = scratch.append_copy(templateCell.child("w:tcPr"));
    if (!tcPr)
        tcPr = scratch.append_child("w:tcPr");
    OpenXmlOrder::remove(tcPr, "w:vMerge");
    if (merge != ReportCell::Merge::None) {
        pugi::xml_node vMerge = OpenXmlOrder::set(tcPr, Properties::TableCell, "w:vMerge");
        if (merge == ReportCell::Merge::Restart)
            vMerge.append_attribute("w:val") = "restart";
    }
    leaveOut(tcPr, edge);
    pugi::xml_node p = templateCell.child("w:p");
    pugi::xml_node pPr = scratch.append_copy(p.child("w:pPr"));
    std::string xml = "<w:tc>";
    if (tcPr.first_child())
        xml += DocxXmlText::of(tcPr);
    xml += "<w:p>";
    if (pPr && pPr.first_child())
        xml += DocxXmlText::of(pPr);
    return xml;
}

std::string runOpen(pugi::xml_node templateCell)
{
    pugi::xml_node p = templateCell.child("w:p");
    pugi::xml_node source = p.child("w:r").child("w:rPr");
    if (!source)
        source = p.child("w:pPr").child("w:rPr");
    pugi::xml_document scratch;
    pugi::xml_node rPr = scratch.append_copy(source);
    std::string xml = "<w:r>";
    if (rPr) {
        for (const char* name : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
            OpenXmlOrder::remove(rPr, name);
        if (rPr.first_child())
            xml += DocxXmlText::of(rPr);
    }
    return xml + "<w:t xml:space=\"preserve\">";
}

bool repeatsOnEveryPage(pugi::xml_node row)
{
    pugi::xml_node header = row.child("w:trPr").child("w:tblHeader");
    if (!header)
        return false;
    const std::string value = header.attribute("w:val").as_string("true");
    return value != "0" && value != "false" && value != "off";
}

// The heading rows of `table` a word processor repeats on every page: the
// first ones marked so, before `dataRow`.
std::vector<pugi::xml_node> repeatedHeadings(pugi::xml_node table, pugi::xml_node dataRow)
{
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node tr = table.child("w:tr"); tr && tr != dataRow && repeatsOnEveryPage(tr);
         tr = tr.next_sibling("w:tr"))
        rows.push_back(tr);
    return rows;
}

// The start of a table like the template row's own: its properties, its
// grid and its repeated heading rows (rows not marked to repeat are shown
// once, as in the template); bookmarks stay in the first copy only, as a
// name may mark one place.
std::string tableStart(pugi::xml_node table, const std::vector<pugi::xml_node>& headings)
{
    std::string xml = "<w:tbl>";
    pugi::xml_node tblPr = table.child("w:tblPr");
    xml += tblPr ? DocxXmlText::of(tblPr) : "<w:tblPr/>";
    pugi::xml_node grid = table.child("w:tblGrid");
    xml += grid ? DocxXmlText::of(grid) : "<w:tblGrid/>";
    for (pugi::xml_node tr : headings) {
        pugi::xml_document scratch;
        pugi::xml_node copy = scratch.append_copy(tr);
        for (pugi::xpath_node x : copy.select_nodes(".//w:bookmarkStart | .//w:bookmarkEnd"))
            x.node().parent().remove_child(x.node());
        xml += DocxXmlText::of(copy);
    }
    return xml;
}

} // namespace

DocxTemplateRows::DocxTemplateRows(pugi::xml_node row, std::size_t columns)
{
    std::vector<pugi::xml_node> cells;
    for (pugi::xml_node tc = row.child("w:tc"); tc; tc = tc.next_sibling("w:tc"))
        cells.push_back(tc);
    m_usable = cells.size() == columns;
    if (!m_usable)
        return;
    m_rowOpen = "<w:tr>" + DocxXmlText::of(row.child("w:trPr"));
    const pugi::xml_node table = row.parent();
    std::vector<pugi::xml_node> headings = repeatedHeadings(table, row);
    std::size_t headingBytes = 0;
    int headingHeight = 0;
    for (pugi::xml_node tr : headings) {
        headingBytes += DocxXmlText::of(tr).size();
        headingHeight += DocxRowHeights::ofTemplateRow(tr);
    }
    const int pageRoom = DocxRowHeights::pageRoom(table);
    if (headingBytes > kMaxHeadingBytes || headingHeight > pageRoom * 3 / 4)
        headings.clear();
    // Where the space above the table cannot be judged (another table before
    // it, a table in a table), pages cannot be followed: the tables are cut
    // between blocks, each with the repeated heading rows.
    int before = 0;
    m_byPage = !headings.empty() && DocxRowHeights::spaceBefore(table, before);
    if (m_byPage) {
        // A hundredth of the page in hand for borders and rounding.
        const int room = pageRoom * 99 / 100;
        int aboveData = 0;
        for (pugi::xml_node tr = table.child("w:tr"); tr && tr != row; tr = tr.next_sibling("w:tr"))
            aboveData += DocxRowHeights::ofTemplateRow(tr);
        m_pages.firstRoom = room - before - aboveData;
        m_pages.room = room - kBetweenPagesHeight - headingHeight;
        m_heights.emplace(row);
    }
    m_cut = std::string("</w:tbl>") +
            (m_byPage ? DocxTablePieces::kBetweenPages : DocxTablePieces::kBetweenTables) +
            tableStart(table, headings);
    for (pugi::xml_node tc : cells) {
        Column c;
        for (auto merge : {ReportCell::Merge::None, ReportCell::Merge::Restart, ReportCell::Merge::Continue})
            for (auto edge : {Edge::Closed, Edge::OpenTop, Edge::OpenBottom, Edge::Open})
                c.open[int(merge)][int(edge)] = cellOpen(tc, merge, edge);
        c.runOpen = runOpen(tc);
        m_columns.push_back(std::move(c));
    }
}

void DocxTemplateRows::write(ReportTableSource& source, DocxStream& out)
{
    const auto row = [&](const ReportRow& r, const DocxTablePieces::Edges& edges) { writeRow(r, edges, out); };
    const auto cut = [&] { out.raw(m_cut); };
    if (m_byPage) {
        DocxRowHeights heights = *m_heights;  // fresh for each report
        DocxTablePieces::Pages pages = m_pages;
        pages.height = [&heights](const ReportRow& r, bool last) { return heights.next(r, last); };
        DocxTablePieces::writePages(source, pages, row, cut);
    } else
        DocxTablePieces::write(source, row, cut);
}

void DocxTemplateRows::writeRow(const ReportRow& row, const DocxTablePieces::Edges& edges, DocxStream& out)
{
    out.raw(m_rowOpen);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const ReportCell* cell = i < row.cells.size() ? &row.cells[i] : nullptr;
        const int edge = int(i < edges.size() ? edges[i] : Edge::Closed);
        out.raw(m_columns[i].open[cell ? int(cell->verticalMerge) : 0][edge]);
        if (cell && !cell->paragraphs.empty() && !cell->paragraphs.front().text.empty())
            out.raw(m_columns[i].runOpen).text(cell->paragraphs.front().text).raw("</w:t></w:r>");
        out.raw("</w:p></w:tc>");
    }
    out.raw("</w:tr>");
}
