/*
 * Turns a report snapshot into the rows of a nine-column table, which callers pull one at a time
 * through next(). Each component becomes a block of rowsOf(point count) rows. Its number,
 * description with name, design value and mean sit in columns 0, 1, 2 and 8 of the block's first
 * row, and are merged down over the rest of the block when it has more than one row. Columns 3 to
 * 7 hold five point values a row. A snapshot without components yields a single row of empty
 * cells.
 */
#include "YunnanReport.h"

#include <algorithm>
#include <cstdint>

#include "ReportText.h"

namespace {

using Merge = ReportCell::Merge;

class YunnanTable : public ReportTableSource {
public:
    explicit YunnanTable(const ReportSnapshot& snapshot) : m_snapshot(snapshot) {}

    // The position lives in m_component and m_rowInBlock, which advance only after a row is
    // filled; the call returns false once every component has been handed out. For example, 12
    // values give rowsOf 3 rows, and the third row holds values 10 and 11 followed by three empty
    // point cells.
    bool next(ReportRow& row) override
    {
        row.heightTwips = 0;
        row.startsGroup = m_rowInBlock == 0;
        row.cells.resize(YunnanReport::kColumns);
        if (m_snapshot.components.empty())
            return emptyRow(row);
        if (m_component >= m_snapshot.components.size())
            return false;
        const ReportComponent& c = m_snapshot.components[m_component];
        const int32_t rows = YunnanReport::rowsOf(c.values.size());
        // A one-row block needs no merge; in a longer block the first row restarts the vertical
        // merge and every later row continues it.
        const Merge merge = rows < 2 ? Merge::None : m_rowInBlock == 0 ? Merge::Restart : Merge::Continue;
        for (ReportCell& cell : row.cells) {
            cell.span = 1;
            cell.centreVertically = false;
            cell.verticalMerge = Merge::None;
        }
        for (std::size_t column : {0u, 1u, 2u, 8u})
            row.cells[column].verticalMerge = merge;
        // Only the block's first row carries the component's texts; the merged cells below it get
        // empty paragraphs.
        if (m_rowInBlock == 0)
            blockTexts(row, c);
        else
            for (std::size_t column : {0u, 1u, 2u, 8u})
                row.cells[column].setSingle("");
        const std::size_t first = std::size_t(m_rowInBlock) * YunnanReport::kPointsPerRow;
        for (std::size_t k = 0; k < YunnanReport::kPointsPerRow; ++k) {
            m_text.clear();
            if (first + k < c.values.size())
                ReportText::appendInt(m_text, c.values[first + k]);
            row.cells[3 + k].setSingle(m_text);
        }
        // After the block's last row the state moves to the next component, so the next call
        // starts a new block with startsGroup true.
        if (++m_rowInBlock == rows) {
            m_rowInBlock = 0;
            ++m_component;
        }
        return true;
    }

private:
    // Gives one fully reset row of empty cells on the first call and false on every later one, so
    // an empty snapshot still yields exactly one row.
    bool emptyRow(ReportRow& row)
    {
        if (m_emptyDone)
            return false;
        m_emptyDone = true;
        for (ReportCell& cell : row.cells) {
            cell = ReportCell{};
            cell.setSingle("");
        }
        return true;
    }

    void blockTexts(ReportRow& row, const ReportComponent& c)
    {
        m_text.clear();
        // The number shown is the component's 1-based position in the snapshot.
        ReportText::appendInt(m_text, int32_t(m_component + 1));
        row.cells[0].setSingle(m_text);
        row.cells[1].setSingle(
            ReportText::withParenthesis(ReportText::fromGbk(c.description), ReportText::fromGbk(c.name)));
        m_text.clear();
        ReportText::appendInt(m_text, c.design);
        row.cells[2].setSingle(m_text);
        m_text.clear();
        ReportText::appendInt(m_text, YunnanReport::mean(c));
        row.cells[8].setSingle(m_text);
    }

    // Held by reference, so the snapshot must outlive this table source.
    const ReportSnapshot& m_snapshot;
    std::size_t m_component = 0;
    int32_t m_rowInBlock = 0;
    bool m_emptyDone = false;
    // A reused buffer for number texts, cleared before each use.
    std::string m_text;
};

} // namespace

int32_t YunnanReport::mean(const ReportComponent& component)
{
    // The single-precision mean of values near the 32-bit limits can round
    // past them; the cell keeps to the range the values themselves have.
    return int32_t(std::clamp<int64_t>(component.truncatedMean, INT32_MIN, INT32_MAX));
}

std::unique_ptr<ReportTableSource> YunnanReport::table() const
{
    return std::make_unique<YunnanTable>(m_snapshot);
}
