#include "DocxTemplateRows.h"

#include "DocxXmlText.h"
#include "OpenXmlOrder.h"

namespace {

using OpenXmlOrder::Properties;

std::string cellOpen(pugi::xml_node templateCell, ReportCell::Merge merge)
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
    for (pugi::xml_node tc : cells) {
        Column c;
        for (auto merge : {ReportCell::Merge::None, ReportCell::Merge::Restart, ReportCell::Merge::Continue})
            c.open[int(merge)] = cellOpen(tc, merge);
        c.runOpen = runOpen(tc);
        m_columns.push_back(std::move(c));
    }
}

void DocxTemplateRows::write(ReportTableSource& source, DocxStream& out)
{
    ReportRow row;
    while (source.next(row))
        writeRow(row, out);
}

void DocxTemplateRows::writeRow(const ReportRow& row, DocxStream& out)
{
    out.raw(m_rowOpen);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const ReportCell* cell = i < row.cells.size() ? &row.cells[i] : nullptr;
        out.raw(m_columns[i].open[cell ? int(cell->verticalMerge) : 0]);
        if (cell && !cell->paragraphs.empty() && !cell->paragraphs.front().text.empty())
            out.raw(m_columns[i].runOpen).text(cell->paragraphs.front().text).raw("</w:t></w:r>");
        out.raw("</w:p></w:tc>");
    }
    out.raw("</w:tr>");
}
