/*
 * Turns a Word template into a report's main part in three pieces: the XML before the data table,
 * a function that streams the table, and the XML after the table. fill() reads the package, parses
 * word/document.xml and hands the tree to one of two preparers. The ordinary format fills
 * placeholders in the main part, headers and footers, adds the project summary and replaces the
 * table placeholder paragraph; the Yunnan format replaces the last row of the first table instead.
 * Each preparer leaves a processing instruction where the table goes, serialises the tree and
 * splits the text there. writeMainPart() then writes the before text, the table and the after
 * text.
 */
#include "DocxTemplateFill.h"

#include <QFileInfo>
#include <QString>
#include <cstring>
#include <memory>
#include <pugixml.hpp>

#include "DocxGridTable.h"
#include "DocxPlaceholders.h"
#include "DocxSummaryBlock.h"
#include "DocxTemplateRows.h"
#include "DocxXmlText.h"
#include "OpenXmlOrder.h"
#include "reports/OrdinaryReport.h"
#include "reports/YunnanReport.h"

namespace {

// This is the serialised form of the processing instruction that markTablePlace inserts, and
// splitAtMarker searches the text for it.
constexpr const char* kMarker = "<?sondrel-table?>";
// 11906 - 2*1800 = 8306 twips.
constexpr int kDefaultTextWidthTwips = 11906 - 2 * 1800;  // A4 with Word's default margins

// The error out-parameter may be null, in which case the message is dropped.
void fail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
}

std::string damaged(const std::string& path, const std::string& why)
{
    return "报告模板文件已损坏：" + path + "\n" + why;
}

pugi::xml_node body(pugi::xml_document& document)
{
    return document.child("w:document").child("w:body");
}

// Replaces `node` by the marker where the streamed table goes.
pugi::xml_node markTablePlace(pugi::xml_node node)
{
    pugi::xml_node parent = node.parent();
    // A processing-instruction node named sondrel-table, which serialises as kMarker.
    pugi::xml_node marker = parent.insert_child_before(pugi::node_pi, node);
    marker.set_name("sondrel-table");
    // A table cell must end with a paragraph.
    const bool lastInCell = std::strcmp(parent.name(), "w:tc") == 0 && !node.next_sibling("w:p") &&
                            !node.next_sibling("w:tbl");
    if (lastInCell)
        parent.insert_child_after("w:p", node);
    parent.remove_child(node);
    return marker;
}

// Editors may save a page break next to the placeholder as a break
// character inside its paragraph rather than as a paragraph property. The
// breaks are kept around the table: one before any text starts the table on
// a new page, one after it starts what follows on a new page.
struct PageBreaks {
    bool before = false;
    bool after = false;
};

// A page break met before any non-empty text counts as a break before the table, and one met after
// text counts as a break after it; for example, a break, then text, then a break sets both.
PageBreaks pageBreaksIn(pugi::xml_node paragraph)
{
    PageBreaks breaks;
    bool textSeen = false;
    for (pugi::xpath_node x : paragraph.select_nodes(".//w:t | .//w:br[@w:type='page']")) {
        if (std::strcmp(x.node().name(), "w:t") == 0)
            textSeen = textSeen || *x.node().text().get() != 0;
        else
            (textSeen ? breaks.after : breaks.before) = true;
    }
    return breaks;
}

void breakPageAfter(pugi::xml_node marker)
{
    pugi::xml_node next = marker.next_sibling();
    // When a paragraph follows the marker, pageBreakBefore is set in its properties through
    // OpenXmlOrder; otherwise a new paragraph holding a page-break run is inserted after the
    // marker.
    if (next && std::strcmp(next.name(), "w:p") == 0) {
        pugi::xml_node pPr = next.child("w:pPr");
        if (!pPr)
            pPr = next.prepend_child("w:pPr");
        OpenXmlOrder::set(pPr, OpenXmlOrder::Properties::Paragraph, "w:pageBreakBefore");
        return;
    }
    pugi::xml_node p = marker.parent().insert_child_after("w:p", marker);
    p.append_child("w:r").append_child("w:br").append_attribute("w:type") = "page";
}

bool splitAtMarker(const std::string& xml, DocxTemplateFill::Parts& prepared)
{
    // Only the first marker is used for the split.
    const std::size_t at = xml.find(kMarker);
    if (at == std::string::npos)
        return false;
    prepared.before = xml.substr(0, at);
    prepared.after = xml.substr(at + std::strlen(kMarker));
    return true;
}

int textWidthTwips(pugi::xml_node bodyNode)
{
    pugi::xml_node sectPr = bodyNode.child("w:sectPr");
    const int page = sectPr.child("w:pgSz").attribute("w:w").as_int(0);
    const int left = sectPr.child("w:pgMar").attribute("w:left").as_int(0);
    const int right = sectPr.child("w:pgMar").attribute("w:right").as_int(0);
    const int width = page - left - right;
    // Falls back to 8306 twips when pgSz is missing or the text width is 1440 twips (one inch) or
    // less; for example, 11906 - 1800 - 1800 = 8306 passes the test.
    return page > 0 && width > 1440 ? width : kDefaultTextWidthTwips;
}

// A bookmark at the very end of the body: its page is the last page, which
// the page texts of the template's headers refer to.
void markEnd(pugi::xml_node bodyNode)
{
    // The new id is one above the largest bookmark id in the body, and at least 1.
    int nextId = 1;
    for (pugi::xpath_node x : bodyNode.select_nodes(".//w:bookmarkStart"))
        nextId = std::max(nextId, x.node().attribute("w:id").as_int(0) + 1);
    // Any earlier bookmark with the end name is removed together with its matching ends, so only
    // the new bookmark carries that name.
    for (pugi::xpath_node x : bodyNode.select_nodes(".//w:bookmarkStart")) {
        if (std::strcmp(x.node().attribute("w:name").value(), DocxTemplateFill::kEndBookmark) != 0)
            continue;
        const std::string id = x.node().attribute("w:id").value();
        for (pugi::xpath_node end : bodyNode.select_nodes(".//w:bookmarkEnd"))
            if (id == end.node().attribute("w:id").value())
                end.node().parent().remove_child(end.node());
        x.node().parent().remove_child(x.node());
    }
    // The bookmark goes into the last block before sectPr when that block is a paragraph.
    // Otherwise an empty paragraph is added after that block, or at the start of the body if the
    // body is empty.
    pugi::xml_node last = bodyNode.last_child();
    if (std::strcmp(last.name(), "w:sectPr") == 0)
        last = last.previous_sibling();
    if (!last || std::strcmp(last.name(), "w:p") != 0)
        last = last ? bodyNode.insert_child_after("w:p", last) : bodyNode.prepend_child("w:p");
    pugi::xml_node start = last.append_child("w:bookmarkStart");
    start.append_attribute("w:id") = nextId;
    start.append_attribute("w:name") = DocxTemplateFill::kEndBookmark;
    last.append_child("w:bookmarkEnd").append_attribute("w:id") = nextId;
}

bool isHeaderOrFooter(const std::string& name)
{
    return (name.rfind("word/header", 0) == 0 || name.rfind("word/footer", 0) == 0) &&
           name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
}

bool prepareOrdinary(const WordReportJob& job, const std::vector<DocxEntry>& entries, pugi::xml_document& document,
                     DocxTemplateFill::Parts& prepared, std::string* error)
{
    // The report and the grid are shared, because the table function captures them and runs after
    // this function returns.
    auto report = std::make_shared<OrdinaryReport>(job.parameters, job.snapshot, job.reportDate);
    DocxPlaceholders::fill(document, report->fields());
    for (const DocxEntry& entry : entries) {
        if (!isHeaderOrFooter(entry.name))
            continue;
        pugi::xml_document part;
        std::string why;
        if (!DocxXmlText::parse(part, entry.bytes, &why))
            return fail(error, damaged(job.templatePath, entry.name + "：" + why)), false;
        // Only parts in which at least one placeholder was filled are rewritten.
        if (DocxPlaceholders::fill(part, report->fields()) > 0)
            prepared.changedParts.push_back({entry.name, DocxXmlText::ofDocument(part)});
    }
    // The summary is optional. Its changed parts are appended to the changed list, and its added
    // parts are the only added parts.
    if (pugi::xml_node summary = DocxPlaceholders::findParagraph(document, DocxSummaryBlock::kPlaceholder)) {
        DocxSummaryBlock::PackageChanges changes;
        std::string why;
        if (!DocxSummaryBlock::insert(document, summary, job.snapshot, job.summaryPicture,
                                      textWidthTwips(body(document)), entries, changes, why))
            return fail(error, damaged(job.templatePath, why)), false;
        for (DocxEntry& e : changes.changed)
            prepared.changedParts.push_back(std::move(e));
        prepared.addedParts = std::move(changes.added);
    }
    pugi::xml_node place = DocxPlaceholders::findParagraph(document, DocxTemplateFill::kTablePlaceholder);
    if (!place)
        return fail(error, damaged(job.templatePath, "模板中没有«检测结果»。")), false;
    const std::vector<int> widths(std::begin(OrdinaryReport::kColumnWidthsPt), std::end(OrdinaryReport::kColumnWidthsPt));
    auto grid = std::make_shared<DocxGridTable>(place, widths, textWidthTwips(body(document)));
    // The breaks are read before markTablePlace removes the paragraph.
    const PageBreaks breaks = pageBreaksIn(place);
    if (breaks.before)
        grid->breakPageBefore();
    const pugi::xml_node marker = markTablePlace(place);
    if (breaks.after)
        breakPageAfter(marker);
    // The end bookmark is placed once the body's blocks are final.
    markEnd(body(document));
    prepared.table = [report, grid](DocxStream& out) {
        auto rows = report->table();
        grid->write(*rows, out);
    };
    return splitAtMarker(DocxXmlText::ofDocument(document), prepared);
}

bool prepareYunnan(const WordReportJob& job, pugi::xml_document& document, DocxTemplateFill::Parts& prepared,
                   std::string* error)
{
    // The data row is the last w:tr of the first table found anywhere in the body.
    pugi::xml_node table = body(document).select_node(".//w:tbl").node();
    pugi::xml_node dataRow = table.last_child();
    while (dataRow && std::strcmp(dataRow.name(), "w:tr") != 0)
        dataRow = dataRow.previous_sibling();
    auto rows = std::make_shared<DocxTemplateRows>(dataRow, YunnanReport::kColumns);
    if (!rows->usable())
        return fail(error, damaged(job.templatePath, "模板的第一个表格最后一行应有9个单元格。")), false;
    // Yunnan templates get no placeholder filling, no summary and no end bookmark; only the data
    // row is replaced.
    markTablePlace(dataRow);
    auto report = std::make_shared<YunnanReport>(job.snapshot);
    prepared.table = [report, rows](DocxStream& out) {
        auto source = report->table();
        rows->write(*source, out);
    };
    return splitAtMarker(DocxXmlText::ofDocument(document), prepared);
}

} // namespace

bool DocxTemplateFill::fill(const WordReportJob& job, std::string* error)
{
    // A missing file gets its own message rather than the damaged-template one.
    if (!QFileInfo(QString::fromStdString(job.templatePath)).isFile())
        return fail(error, "找不到报告模板文件：" + job.templatePath), false;
    std::string problem;
    if (!DocxPackageReader::read(job.templatePath, m_entries, &problem))
        return fail(error, damaged(job.templatePath, problem)), false;
    const DocxEntry* main = nullptr;
    for (const DocxEntry& e : m_entries)
        if (e.name == kDocumentPart)
            main = &e;
    if (!main)
        return fail(error, damaged(job.templatePath, "缺少word/document.xml。")), false;
    pugi::xml_document document;
    if (!DocxXmlText::parse(document, main->bytes, &problem))
        return fail(error, damaged(job.templatePath, std::string(kDocumentPart) + "：" + problem)), false;
    if (!body(document))
        return fail(error, damaged(job.templatePath, "word/document.xml中没有正文。")), false;

    const bool ready = job.parameters.format == ReportParameters::Yunnan
                           ? prepareYunnan(job, document, m_parts, error)
                           : prepareOrdinary(job, m_entries, document, m_parts, error);
    // A preparer that fails without a message, such as a failed split, still yields the
    // damaged-template text with an empty reason.
    if (!ready && error && error->empty())
        *error = damaged(job.templatePath, "");
    // The added parts join m_entries even when preparation failed, so any later pass over the
    // entries includes them.
    for (DocxEntry& added : m_parts.addedParts)
        m_entries.push_back(std::move(added));
    return ready;
}

const std::string* DocxTemplateFill::changedPart(const std::string& name) const
{
    // Returns null when the part was not changed, in which case the template's own bytes stand.
    for (const DocxEntry& e : m_parts.changedParts)
        if (e.name == name)
            return &e.bytes;
    return nullptr;
}

std::size_t DocxTemplateFill::mainPartTextBytes() const
{
    // Counts only the fixed text; the streamed table is not included.
    return m_parts.before.size() + m_parts.after.size();
}

void DocxTemplateFill::writeMainPart(DocxStream& out) const
{
    // The order matters: the table function writes into the same stream, between the two halves.
    out.raw(m_parts.before);
    m_parts.table(out);
    out.raw(m_parts.after);
}
