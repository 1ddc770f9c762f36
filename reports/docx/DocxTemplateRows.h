#pragma once
// Writes report rows in the likeness of a template's table row: every cell
// keeps the template cell's properties and its first paragraph's paragraph
// and run properties; only the vertical merge and the text change.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "DocxStream.h"
#include "reports/ReportTable.h"

class DocxTemplateRows {
public:
    // `row`: the template's w:tr; usable() tells whether it has `columns` cells.
    DocxTemplateRows(pugi::xml_node row, std::size_t columns);
    bool usable() const { return m_usable; }

    void write(ReportTableSource& source, DocxStream& out);

private:
    struct Column {
        std::string open[3];   // <w:tc> with its properties for each merge kind, up to the run
        std::string runOpen;   // <w:r> with its properties and <w:t>
    };
    void writeRow(const ReportRow& row, DocxStream& out);

    std::string m_rowOpen;
    std::vector<Column> m_columns;
    bool m_usable = false;
};
