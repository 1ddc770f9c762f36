/*
 * Prints the page layout of a print job as JSON. run loads the options and the measurement file,
 * then builds a PageLayout from the checked components. render walks pages 1 to pageCount and
 * emits each page's data parts, then its summary parts, into one parts array.
 */
#include "PagesCommand.h"

#include <cstdio>

#include "DocumentJson.h"
#include "PrintJobInput.h"
#include "document/ProjectSummaryText.h"
#include "printing/PageLayout.h"

namespace {

std::string field(const char* name, int32_t value)
{
    // Each field begins with its own comma, so callers always write an object's first member
    // before adding any field.
    return std::string(",\"") + name + "\":" + std::to_string(value);
}

std::string renderPart(const PageLayout& layout, const PagePart& part)
{
    // The table is indexed by the enum value of part.kind, so its order must match PagePart::Kind.
    static const char* const kinds[] = {"title", "info", "table", "chart"};
    std::string out = std::string("{\"kind\":\"") + kinds[int(part.kind)] + "\"";
    // A title names no component, so its object ends after the kind.
    if (part.kind == PagePart::Kind::Title)
        return out + "}";
    // part.entry is a position in printList, and the component index stored at that position is
    // what gets written.
    out += field("component", layout.printList()[std::size_t(part.entry)]);
    out += field("y", part.y);
    if (part.kind == PagePart::Kind::Table) {
        // The piece of a table starting at block 0 gets the measurement-data caption; any later
        // piece gets the continuation caption.
        out += ",\"caption\":" + DocumentJson::quote(part.first == 0 ? "测量数据：(单位mm)" : "续表");
        out += field("first", part.first) + field("blocks", part.count);
    } else if (part.kind == PagePart::Kind::Chart) {
        out += ",\"caption\":" + DocumentJson::quote(part.first == 0 ? "统计图：(单位mm)" : "续图");
        // Charts use the same first-piece caption rule and also carry the band width.
        out += field("first", part.first) + field("bands", part.count) + field("width", part.bandWidth);
    }
    return out + "}";
}

std::string renderSummaryPart(const SummaryPages& pages, const SummaryPart& part)
{
    // The table is indexed by SummaryPart::Kind, so its order must match that enum.
    static const char* const kinds[] = {"summary-title", "summary-figures", "summary-histogram", "summary-table"};
    std::string out = std::string("{\"kind\":\"") + kinds[int(part.kind)] + "\"" + field("y", part.y);
    if (part.kind == SummaryPart::Kind::Figures) {
        out += ",\"figures\":[";
        bool first = true;
        for (const auto& [label, value] : ProjectSummaryText::figures(pages.summary())) {
            // The first flag puts commas only between pairs. Each figure is written as a
            // two-string [label, value] array.
            out += first ? "" : ",";
            out += "[" + DocumentJson::quote(label) + "," + DocumentJson::quote(value) + "]";
            first = false;
        }
        out += "]";
    } else if (part.kind == SummaryPart::Kind::Table) {
        out += field("first", part.first) + field("lines", part.count);
    }
    return out + "}";
}

}  // namespace

std::string PagesCommand::render(const PageLayout& layout)
{
    std::string out = "{\"result\":\"ok\"" + field("pageCount", layout.pageCount()) + ",\"pages\":[";
    for (int32_t p = 1; p <= layout.pageCount(); ++p) {
        out += p > 1 ? ",{" : "{";
        out += "\"page\":" + std::to_string(p) + ",\"number\":" + DocumentJson::quote(layout.pageNumberText(p));
        out += ",\"parts\":[";
        // firstPart is shared by both loops, so the comma logic spans data parts and summary parts
        // in one array.
        bool firstPart = true;
        for (const PagePart& part : layout.parts(p)) {
            out += firstPart ? "" : ",";
            out += renderPart(layout, part);
            firstPart = false;
        }
        for (const SummaryPart& part : layout.summaryParts(p)) {
            out += firstPart ? "" : ",";
            // summaryPages() is dereferenced for each summary part, so a page with summary parts
            // relies on the layout holding summary pages.
            out += renderSummaryPart(*layout.summaryPages(), part);
            firstPart = false;
        }
        out += "]}";
    }
    return out + "]}\n";
}

int PagesCommand::run(int argc, char** argv)
{
    PrintJobInput input;
    // Parsing starts at argv[2], skipping the first two arguments, and exactly one operand (IN) is
    // expected.
    if (const int status = input.load(argc, argv, 2, 1); status != PrintJobInput::kOk)
        return status;
    const PageLayout layout(input.doc, input.doc.checkedIndices(), input.settings, input.rule, input.summaryPages);
    std::fputs(render(layout).c_str(), stdout);
    return PrintJobInput::kOk;
}
