#pragma once
// Where a long report table is cut into tables of about a page, and what
// the rows on either side of a cut look like.
//
// A word processor lays out one table over many pages in time that grows
// faster than the table, so the rows are written as tables of about a page
// each, cut between groups of rows where one ends. A group longer than two
// pages is cut too: its merged cells start anew in the next table, and the
// borders across the cut are left out, so that they still read as one cell.
// Adjacent tables would be joined into one again; a paragraph a tenth of a
// point high keeps them apart without a visible gap (the two borders fall
// on one line).
//
// A table whose heading rows a word processor repeats on every page is cut
// where its pages end instead, and each new table starts a page, its
// heading rows at the top as before; cut anywhere else, a table would show
// its heading rows in the middle of a page. Where a page ends comes from
// estimated row heights; a cut inside a group starts its merged cells anew,
// their borders closed as at any page's end.
#include <functional>
#include <vector>

#include "reports/ReportTable.h"

class DocxTablePieces {
public:
    // Borders a cell leaves out where a merged cell goes on across a cut.
    enum class Edge { Closed, OpenTop, OpenBottom, Open };
    using Edges = std::vector<Edge>;  // one for each cell of a row

    // Written between the end of one table and the start of the next, and
    // the same starting a new page.
    static const char* const kBetweenTables;
    static const char* const kBetweenPages;

    using RowWriter = std::function<void(const ReportRow&, const Edges&)>;
    using CutWriter = std::function<void()>;
    // Hands every row of `source` to `writeRow` in order, calling `writeCut`
    // where one table ends and the next begins.
    static void write(ReportTableSource& source, const RowWriter& writeRow, const CutWriter& writeCut);

    struct Pages {
        int firstRoom = 0;  // twips of the first page the rows have
        int room = 0;       // twips of each further page, less its heading rows
        // The height of the next row; `lastOfGroup`: no merge goes on past it.
        std::function<int(const ReportRow& row, bool lastOfGroup)> height;
    };
    // As write(), cut where a page is full; `writeCut` writes kBetweenPages.
    static void writePages(ReportTableSource& source, const Pages& pages, const RowWriter& writeRow,
                           const CutWriter& writeCut);

private:
    static bool cutBefore(const ReportRow& held, const ReportRow& next, int rowsInTable);
};
