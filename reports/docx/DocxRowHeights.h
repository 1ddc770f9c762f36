#pragma once
// How high a word processor makes the rows of a template's table, and how
// much of a page the table has: enough to end each table of a long run
// where a page ends. A row is as high as its template row says, or as its
// tallest text needs; a merged cell's text is spread over its rows, and
// what they cannot hold makes its last row taller. Texts err on the high
// side (a row too many would spill onto a page of its own); rows of the
// template's own height are exact.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "reports/ReportTable.h"

class DocxRowHeights {
public:
    // `row`: the template's data row, whose cells the report's rows repeat.
    explicit DocxRowHeights(pugi::xml_node row);

    // The height of the next row of the report in twips; `lastOfGroup`: no
    // merge goes on past it. Called once for each row, in order.
    int next(const ReportRow& row, bool lastOfGroup);
    // The height of one of the template's rows as it stands.
    static int ofTemplateRow(pugi::xml_node row);
    // The height of the page's text area of the section the table is in.
    static int pageRoom(pugi::xml_node table);
    // Whether what comes before the table on its first page can be judged
    // (the table stands in the body, after paragraphs only); `used`: their
    // height.
    static bool spaceBefore(pugi::xml_node table, int& used);

private:
    struct Column {
        int width = 0;   // twips of text
        int size = 24;   // half-points
        int spacing = 0; // twips above and below the paragraph
    };
    // The template row's height and whether it is exact.
    struct Rule {
        int height = 0;  // twips
        bool exact = false;
    };
    static Column columnOf(pugi::xml_node cell);
    // The font size of `rPr` and the spacing of paragraph `p`.
    static void setParagraph(Column& column, pugi::xml_node p, pugi::xml_node rPr);
    static Rule ruleOf(pugi::xml_node row);
    static int textHeight(const std::string& utf8, const Column& column);

    std::vector<Column> m_columns;
    std::vector<int> m_pending;  // height a merged cell's text still needs
    Rule m_rule;
};
