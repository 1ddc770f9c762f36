/*
 * Cuts a stream of report rows into successive tables by one of two rules. write() counts rows: it
 * cuts before a group's first row once the table holds 30 rows, or inside a group after 60 rows
 * when both rows have the same number of cells, and it leaves the borders across such a cut open.
 * writePages() sums estimated row heights and cuts where the next row would overflow the page.
 * Both hold one row back so that the row after it can decide the cut.
 */
#include "DocxTablePieces.h"

namespace {

constexpr int kRowsPerTable = 30;
constexpr int kRowsPerTableInAGroup = 2 * kRowsPerTable;

} // namespace

const char* const DocxTablePieces::kBetweenTables =
    "<w:p><w:pPr><w:snapToGrid w:val=\"0\"/>"
    "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" w:lineRule=\"exact\"/>"
    "<w:rPr><w:sz w:val=\"2\"/><w:szCs w:val=\"2\"/></w:rPr></w:pPr></w:p>";

const char* const DocxTablePieces::kBetweenPages =
    "<w:p><w:pPr><w:pageBreakBefore/><w:snapToGrid w:val=\"0\"/>"
    "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2\" w:lineRule=\"exact\"/>"
    "<w:rPr><w:sz w:val=\"2\"/><w:szCs w:val=\"2\"/></w:rPr></w:pPr></w:p>";

bool DocxTablePieces::cutBefore(const ReportRow& held, const ReportRow& next, int rowsInTable)
{
    if (next.startsGroup)
        return rowsInTable >= kRowsPerTable;
    return rowsInTable >= kRowsPerTableInAGroup && held.cells.size() == next.cells.size();
}

void DocxTablePieces::write(ReportTableSource& source, const RowWriter& writeRow, const CutWriter& writeCut)
{
    // Each row is held until the next is known: a cut inside a group
    // changes the bottom borders of the row before it.
    ReportRow held, next;
    Edges heldEdges, nextEdges;
    bool holding = source.next(held);
    heldEdges.assign(held.cells.size(), Edge::Closed);
    int rowsInTable = 0;
    while (holding) {
        const bool more = source.next(next);
        // The + 1 counts the held row itself, so the first cut falls after 30 rows.
        const bool cut = more && cutBefore(held, next, rowsInTable + 1);
        nextEdges.assign(next.cells.size(), Edge::Closed);
        // At a cut inside a group, each continuing merge restarts in the new table. The held cell
        // drops its bottom border, or both borders if it already lost its top one, and the new
        // cell drops its top border.
        if (cut && !next.startsGroup) {
            for (std::size_t i = 0; i < next.cells.size(); ++i) {
                if (next.cells[i].verticalMerge != ReportCell::Merge::Continue)
                    continue;
                next.cells[i].verticalMerge = ReportCell::Merge::Restart;
                heldEdges[i] = heldEdges[i] == Edge::OpenTop ? Edge::Open : Edge::OpenBottom;
                nextEdges[i] = Edge::OpenTop;
            }
        }
        writeRow(held, heldEdges);
        ++rowsInTable;
        if (cut) {
            writeCut();
            rowsInTable = 0;
        }
        std::swap(held, next);
        std::swap(heldEdges, nextEdges);
        holding = more;
    }
}

void DocxTablePieces::writePages(ReportTableSource& source, const Pages& pages, const RowWriter& writeRow,
                                 const CutWriter& writeCut)
{
    // A row's height is known once the row after it tells whether its group
    // ends there.
    ReportRow held, next;
    Edges edges;
    bool holding = source.next(held);
    int used = 0;
    int room = pages.firstRoom;
    while (holding) {
        const bool more = source.next(next);
        const int height = pages.height(held, !more || next.startsGroup);
        // The used > 0 test keeps at least one row in every table, even a row taller than the
        // page.
        if (used > 0 && used + height > room) {
            writeCut();
            // A continuing merge cannot cross into a new table, so it restarts there; the borders
            // stay closed, as at the end of any page.
            for (ReportCell& cell : held.cells)
                if (cell.verticalMerge == ReportCell::Merge::Continue)
                    cell.verticalMerge = ReportCell::Merge::Restart;
            used = 0;
            // After the first cut, every further table gets the full room of a later page.
            room = pages.room;
        }
        edges.assign(held.cells.size(), Edge::Closed);
        writeRow(held, edges);
        used += height;
        std::swap(held, next);
        holding = more;
    }
}
