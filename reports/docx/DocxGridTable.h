#pragma once
// Writes a report table as WordprocessingML tables of our own making: a
// grid of fixed proportions fitted to the page width, single borders, cell
// merges and the paragraph looks the rows ask for; a long table as a run of
// tables of about a page, which a reader sees as one. The table's default
// paragraph and run properties come from the template's placeholder.
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "DocxStream.h"
#include "DocxTablePieces.h"
#include "reports/ReportTable.h"

class DocxGridTable {
public:
    // `paragraph`: the template paragraph the table replaces (its properties
    // and the run properties of its first run become the defaults).
    DocxGridTable(pugi::xml_node paragraph, const std::vector<int>& columnWidthsPt, int textWidthTwips);

    // The table starts on a new page (as its paragraph did).
    void breakPageBefore() { m_breakBefore = true; }
    void write(ReportTableSource& source, DocxStream& out);

private:
    using Edge = DocxTablePieces::Edge;
    using Edges = DocxTablePieces::Edges;

    std::string tableStart() const;
    const std::string& paragraphProperties(ReportParagraph::Align align, bool first);
    const std::string& runProperties(int sizeHalfPoints, bool plain);
    void writeRow(const ReportRow& row, const Edges& edges, DocxStream& out);
    void writeCell(const ReportCell& cell, int width, Edge edge, DocxStream& out);

    pugi::xml_document m_scratch;
    pugi::xml_node m_basePPr;
    pugi::xml_node m_baseRPr;
    bool m_breakBefore = false;
    bool m_firstParagraph = true;
    std::vector<int> m_grid;  // twips
    std::map<int, std::string> m_pPr;
    std::map<int, std::string> m_rPr;
};
