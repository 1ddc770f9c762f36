/*
 * Writes a report table source as WordprocessingML markup into a DocxStream. The constructor
 * copies the template paragraph's paragraph and run properties into a scratch document, drops the
 * section, change-tracking and page-break elements from them, and turns the column widths into a
 * grid in twips. write() emits the table start, then lets DocxTablePieces::write drive the rows:
 * it calls back here for each row and at each point where one table closes and the next opens.
 * Property XML for each alignment, size and boldness combination is built once and cached in m_pPr
 * and m_rPr.
 */
#include "DocxGridTable.h"

#include <numeric>

#include "DocxTablePieces.h"
#include "DocxXmlText.h"
#include "OpenXmlOrder.h"

namespace {

using OpenXmlOrder::Properties;

// Inherit gives null, which leaves w:jc out so the alignment inherited from the template's
// properties applies.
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
    // When the paragraph has no w:pPr the copy yields an empty node, and an empty w:pPr stands in,
    // so later copies always start from an element.
    m_basePPr = m_scratch.append_copy(paragraph.child("w:pPr"));
    if (!m_basePPr)
        m_basePPr = m_scratch.append_child("w:pPr");
    // The page break is noted before it is stripped, so paragraphProperties can put it back on the
    // table's first paragraph alone.
    m_breakBefore = bool(m_basePPr.child("w:pageBreakBefore"));
    for (const char* name : {"w:sectPr", "w:pPrChange", "w:pageBreakBefore", "w:rPr"})
        OpenXmlOrder::remove(m_basePPr, name);
    // Run properties come from the first run, or failing that from the paragraph mark's w:rPr.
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
    // The sum of the point columns is kept; the remainder goes to the leftmost ones. Example:
    // point widths 20, 20, 21 sum to 61; a share of 3 gives 21, 20, 20.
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

// The key packs alignment and first-ness as int(align) * 2 + first. Returned references stay valid
// because std::map never moves its elements. The page break goes only on the first paragraph of
// the whole write, and only when the template paragraph had one or breakPageBefore was called. A
// pPr left empty becomes an empty string, so no empty element is written.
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

// The key is sizeHalfPoints * 2 + plain; for example, 28 half-points plain gives 57. Plain writes
// bold off explicitly, so a bold template run does not bolden the values. A size of 0 or less
// keeps the template's size.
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

// A w:tblW of 5000 in pct units (fiftieths of a percent) makes the table span the full text width.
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

// The start markup is built once and reused for every continuation table, so each piece repeats
// the same grid and borders.
void DocxGridTable::write(ReportTableSource& source, DocxStream& out)
{
    const std::string start = tableStart();
    out.raw(start);
    DocxTablePieces::write(
        source, [&](const ReportRow& row, const Edges& edges) { writeRow(row, edges, out); },
        [&] { out.raw("</w:tbl>").raw(DocxTablePieces::kBetweenTables).raw(start); });
    out.raw("</w:tbl>");
}

// A row with height 0 gets no w:trPr, leaving its height to the word processor. The grid column
// advances by each cell's span; a span running past the grid adds nothing more to the width.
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
        // The range-for has no counter, so the position comes from the pointer difference. Edges
        // are indexed by cell position, not grid column, and a cell without an entry counts as
        // Closed.
        const std::size_t index = std::size_t(&cell - row.cells.data());
        writeCell(cell, width, index < edges.size() ? edges[index] : Edge::Closed, out);
    }
    out.raw("</w:tr>");
}

// A Closed edge writes no w:tcBorders, so the table's borders apply; the other edges blank the
// top, the bottom or both. A cell always gets at least an empty w:p, since a table cell must hold
// a paragraph. m_firstParagraph is a member, so it stays cleared across continuation tables. A
// paragraph with empty text gets no run.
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
