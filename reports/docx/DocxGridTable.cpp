#include "DocxGridTable.h"

#include <numeric>

#include "DocxXmlText.h"
#include "OpenXmlOrder.h"

namespace {

using OpenXmlOrder::Properties;

// A word processor lays out one table over many pages in time that grows
// faster than the table, so the rows are written as tables of about a page
// each, cut between groups of rows where one ends. A group longer than two
// pages is cut too: its merged cells start anew in the next table, and the
// borders across the cut are left out, so that they still read as one cell.
// Adjacent tables would be joined into one again; a paragraph a tenth of a
// point high keeps them apart without a visible gap (the two borders fall
// on one line).
constexpr int kRowsPerTable = 30;
constexpr int kRowsPerTableInAGroup = 2 * kRowsPerTable;
constexpr const char* kBetweenTables =
    "<w:p><w:pPr><w:snapToGrid w:val=\"0\"/>"
    "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" w:lineRule=\"exact\"/>"
    "<w:rPr><w:sz w:val=\"2\"/><w:szCs w:val=\"2\"/></w:rPr></w:pPr></w:p>";

bool cutBefore(const ReportRow& held, const ReportRow& next, int rowsInTable)
{
    if (next.startsGroup)
        return rowsInTable >= kRowsPerTable;
    return rowsInTable >= kRowsPerTableInAGroup && held.cells.size() == next.cells.size();
}

const char* jcValue(ReportParagraph::Align align)
{
    switch (align) {
    case ReportParagraph::Align::Left: return "left";
    case ReportParagraph::Align::Centre: return "center";
    case ReportParagraph::Align::Justify: return "both";
    case ReportParagraph::Align::Inherit: break;
    }
    return nullptr;
}

} // namespace

DocxGridTable::DocxGridTable(pugi::xml_node paragraph, const std::vector<int>& columnWidthsPt, int textWidthTwips)
{
    m_basePPr = m_scratch.append_copy(paragraph.child("w:pPr"));
    if (!m_basePPr)
        m_basePPr = m_scratch.append_child("w:pPr");
    m_breakBefore = bool(m_basePPr.child("w:pageBreakBefore"));
    for (const char* name : {"w:sectPr", "w:pPrChange", "w:pageBreakBefore", "w:rPr"})
        OpenXmlOrder::remove(m_basePPr, name);
    pugi::xml_node rPr = paragraph.child("w:r").child("w:rPr");
    if (!rPr)
        rPr = paragraph.child("w:pPr").child("w:rPr");
    m_baseRPr = m_scratch.append_copy(rPr);
    if (!m_baseRPr)
        m_baseRPr = m_scratch.append_child("w:rPr");
    m_baseRPr.set_name("w:rPr");
    for (const char* name : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
        OpenXmlOrder::remove(m_baseRPr, name);

    // Preferred widths, scaled to the width of the page's text. The point
    // columns share their width equally, so that a three-digit value at
    // 14 pt fits on one line in every one of them; a word processor fitting
    // the table to its content would widen the narrow first one likewise.
    std::vector<int> widths = columnWidthsPt;
    if (widths.size() > 2) {
        const int points = std::accumulate(widths.begin() + 2, widths.end(), 0);
        const int share = int(widths.size() - 2);
        for (std::size_t i = 2; i < widths.size(); ++i)
            widths[i] = points / share + (int(i - 2) < points % share ? 1 : 0);
    }
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    for (int w : widths)
        m_grid.push_back(total > 0 ? int((long long)w * textWidthTwips / total) : 0);
}

const std::string& DocxGridTable::paragraphProperties(ReportParagraph::Align align, bool first)
{
    const int key = int(align) * 2 + (first ? 1 : 0);
    auto it = m_pPr.find(key);
    if (it != m_pPr.end())
        return it->second;
    pugi::xml_document scratch;
    pugi::xml_node pPr = scratch.append_copy(m_basePPr);
    if (first && m_breakBefore)
        OpenXmlOrder::set(pPr, Properties::Paragraph, "w:pageBreakBefore");
    if (const char* jc = jcValue(align))
        OpenXmlOrder::set(pPr, Properties::Paragraph, "w:jc").append_attribute("w:val") = jc;
    return m_pPr[key] = pPr.first_child() ? DocxXmlText::of(pPr) : std::string();
}

const std::string& DocxGridTable::runProperties(int sizeHalfPoints, bool plain)
{
    const int key = sizeHalfPoints * 2 + (plain ? 1 : 0);
    auto it = m_rPr.find(key);
    if (it != m_rPr.end())
        return it->second;
    pugi::xml_document scratch;
    pugi::xml_node rPr = scratch.append_copy(m_baseRPr);
    if (plain) {
        OpenXmlOrder::set(rPr, Properties::Run, "w:b").append_attribute("w:val") = "0";
        OpenXmlOrder::set(rPr, Properties::Run, "w:bCs").append_attribute("w:val") = "0";
    }
    if (sizeHalfPoints > 0) {
        OpenXmlOrder::set(rPr, Properties::Run, "w:sz").append_attribute("w:val") = sizeHalfPoints;
        OpenXmlOrder::set(rPr, Properties::Run, "w:szCs").append_attribute("w:val") = sizeHalfPoints;
    }
    return m_rPr[key] = rPr.first_child() ? DocxXmlText::of(rPr) : std::string();
}

std::string DocxGridTable::tableStart() const
{
    std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        xml += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
    // Narrow cell margins leave the point columns room for their values.
    xml += "</w:tblBorders><w:tblCellMar><w:left w:w=\"57\" w:type=\"dxa\"/><w:right w:w=\"57\" w:type=\"dxa\"/>"
           "</w:tblCellMar></w:tblPr><w:tblGrid>";
    for (int w : m_grid)
        xml += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    return xml + "</w:tblGrid>";
}

bool DocxGridTable::write(ReportTableSource& source, DocxStream& out)
{
    const std::string start = tableStart();
    out.raw(start);
    // Each row is held until the next is known: a cut inside a group
    // changes the bottom borders of the row before it.
    ReportRow held, next;
    Edges heldEdges, nextEdges;
    bool holding = source.next(held);
    heldEdges.assign(held.cells.size(), Edge::Closed);
    int rowsInTable = 0;
    while (holding) {
        const bool more = source.next(next);
        const bool cut = more && cutBefore(held, next, rowsInTable + 1);
        nextEdges.assign(next.cells.size(), Edge::Closed);
        if (cut && !next.startsGroup) {
            for (std::size_t i = 0; i < next.cells.size(); ++i) {
                if (next.cells[i].verticalMerge != ReportCell::Merge::Continue)
                    continue;
                next.cells[i].verticalMerge = ReportCell::Merge::Restart;
                heldEdges[i] = heldEdges[i] == Edge::OpenTop ? Edge::Open : Edge::OpenBottom;
                nextEdges[i] = Edge::OpenTop;
            }
        }
        writeRow(held, heldEdges, out);
        ++rowsInTable;
        if (cut) {
            out.raw("</w:tbl>").raw(kBetweenTables).raw(start);
            rowsInTable = 0;
        }
        std::swap(held, next);
        std::swap(heldEdges, nextEdges);
        holding = more;
    }
    out.raw("</w:tbl>");
    return true;
}

void DocxGridTable::writeRow(const ReportRow& row, const Edges& edges, DocxStream& out)
{
    out.raw("<w:tr>");
    if (row.heightTwips > 0)
        out.raw("<w:trPr><w:trHeight w:val=\"").number(row.heightTwips).raw("\"/></w:trPr>");
    std::size_t column = 0;
    for (const ReportCell& cell : row.cells) {
        int width = 0;
        for (int k = 0; k < cell.span && column < m_grid.size(); ++k)
            width += m_grid[column++];
        const std::size_t index = std::size_t(&cell - row.cells.data());
        writeCell(cell, width, index < edges.size() ? edges[index] : Edge::Closed, out);
    }
    out.raw("</w:tr>");
}

void DocxGridTable::writeCell(const ReportCell& cell, int width, Edge edge, DocxStream& out)
{
    out.raw("<w:tc><w:tcPr><w:tcW w:w=\"").number(width).raw("\" w:type=\"dxa\"/>");
    if (cell.span > 1)
        out.raw("<w:gridSpan w:val=\"").number(cell.span).raw("\"/>");
    if (cell.verticalMerge == ReportCell::Merge::Restart)
        out.raw("<w:vMerge w:val=\"restart\"/>");
    else if (cell.verticalMerge == ReportCell::Merge::Continue)
        out.raw("<w:vMerge/>");
    if (edge != Edge::Closed) {
        out.raw("<w:tcBorders>");
        if (edge == Edge::OpenTop || edge == Edge::Open)
            out.raw("<w:top w:val=\"nil\"/>");
        if (edge == Edge::OpenBottom || edge == Edge::Open)
            out.raw("<w:bottom w:val=\"nil\"/>");
        out.raw("</w:tcBorders>");
    }
    if (cell.centreVertically)
        out.raw("<w:vAlign w:val=\"center\"/>");
    out.raw("</w:tcPr>");
    if (cell.paragraphs.empty())
        out.raw("<w:p/>");
    for (const ReportParagraph& p : cell.paragraphs) {
        out.raw("<w:p>").raw(paragraphProperties(p.align, m_firstParagraph));
        m_firstParagraph = false;
        if (!p.text.empty()) {
            out.raw("<w:r>").raw(runProperties(p.sizeHalfPoints, p.plain));
            out.raw("<w:t xml:space=\"preserve\">").text(p.text).raw("</w:t></w:r>");
        }
        out.raw("</w:p>");
    }
    out.raw("</w:tc>");
}
