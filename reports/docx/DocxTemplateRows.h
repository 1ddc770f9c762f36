#pragma once
// Writes report rows in the likeness of a template's table row: every cell
// keeps the template cell's properties and its first paragraph's paragraph
// and run properties; only the vertical merge and the text change. A long
// run of rows is cut into tables of about a page; each new table has the
// template table's properties and grid. Where the template's heading rows
// are marked to repeat on every page, the tables are cut where pages end
// and each begins with those rows.
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "DocxRowHeights.h"
#include "DocxStream.h"
#include "DocxTablePieces.h"
#include "reports/ReportTable.h"

class DocxTemplateRows {
public:
    // `row`: the template's w:tr, the last of its table; usable() tells
    // whether it has `columns` cells.
    DocxTemplateRows(pugi::xml_node row, std::size_t columns);
    bool usable() const { return m_usable; }

    // Writes the rows in place of the template row: the template's table
    // is open before them and closed after them.
    void write(ReportTableSource& source, DocxStream& out);

private:
    static constexpr int kMerges = 3;
    static constexpr int kEdges = 4;
    struct Column {
        // <w:tc> with its properties for each merge kind and edge, up to the run
        std::string open[kMerges][kEdges];
        std::string runOpen;  // <w:r> with its properties and <w:t>
    };
    void writeRow(const ReportRow& row, const DocxTablePieces::Edges& edges, DocxStream& out);

    std::string m_rowOpen;
    bool m_byPage = false;
    DocxTablePieces::Pages m_pages;
    std::optional<DocxRowHeights> m_heights;  // when cut by page
    std::string m_cut;  // from the end of one table to the first data row of the next
    std::vector<Column> m_columns;
    bool m_usable = false;
};
