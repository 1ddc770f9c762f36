/*
 * Splits the components into pages by replaying a small state machine: each component gets an
 * information block, then table blocks, then chart bands, and any of these may stop at the page's
 * content limit and resume on the next page. The constructor runs every page once without
 * collecting parts, only to record the state at each page start. `parts` restarts from the
 * recorded state of the wanted page and collects what that one page holds.
 */
#include "Pagination.h"

namespace {

// Room for one caption row and one block, so at least one block or band fits whenever this much is
// free and every page advances. A component with no points still needs this room before its
// zero-block table or chart part is placed.
constexpr int32_t kMinTablePart = 84;  // caption, one block and the gap after it

int32_t ceilDiv(int32_t a, int32_t b)
{
    return (a + b - 1) / b;
}

void add(std::vector<PagePart>* parts, const PagePart& part)
{
    if (parts)
        parts->push_back(part);
}

}  // namespace

Pagination::Pagination(std::vector<int32_t> pointCounts, bool printData, bool printCurve)
    : m_counts(std::move(pointCounts)), m_printData(printData), m_printCurve(printCurve)
{
    State state;
    // Stops after the page on which the last component's last section ends. With no components the
    // loop runs once, so there is exactly one page and it has no parts.
    for (bool last = false; !last;) {
        m_pageStarts.push_back(state);
        last = runPage(state, m_pageStarts.size() == 1, nullptr);
    }
}

int32_t Pagination::bandWidth(int32_t n)
{
    // Fewer than 22 points still get a 21-point band, and more than 100 points are split into
    // 100-point bands.
    if (n <= 21)
        return 21;
    return n <= 100 ? n : 100;
}

std::vector<PagePart> Pagination::parts(int32_t page) const
{
    std::vector<PagePart> parts;
    if (page < 1 || page > pageCount())
        return parts;
    State state = m_pageStarts[std::size_t(page - 1)];
    runPage(state, page == 1, &parts);
    return parts;
}

bool Pagination::runPage(State& state, bool firstPage, std::vector<PagePart>* parts) const
{
    int32_t y = kContentStart;
    // The title goes only on page 1 and only when something is printed; it pushes the content
    // start from 37 down to 67.
    if (firstPage && !m_counts.empty()) {
        add(parts, {PagePart::Kind::Title, -1, 0, 0, 0, 0});
        y = kContentStartAfterTitle;
    }
    while (state.cursor < int32_t(m_counts.size())) {
        switch (state.section) {
        case 0:
            // An information block is never split: with less than 60 units left, it starts the
            // next page.
            if (kContentLimit - y < kInfoHeight)
                return false;
            add(parts, {PagePart::Kind::Info, state.cursor, y, 0, 0, 0});
            y += kInfoHeight;
            state.section = 1;
            state.pointsDone = 0;
            break;
        case 1:
            if (!placeTable(state, y, parts))
                return false;
            break;
        default:
            if (!placeChart(state, y, parts))
                return false;
            break;
        }
    }
    return true;
}

bool Pagination::placeTable(State& state, int32_t& y, std::vector<PagePart>* parts) const
{
    if (!m_printData) {
        state.section = 2;
        state.pointsDone = 0;
        return true;
    }
    const int32_t free = kContentLimit - y;
    if (free < kMinTablePart)
        return false;
    const int32_t left = m_counts[std::size_t(state.cursor)] - state.pointsDone;
    const int32_t first = state.pointsDone;
    // Blocks that fit below the caption row, for example (383 − 12) / 72 = 5 blocks, or 50 points,
    // after page 1's title and information block.
    int32_t g = (free - kRow) / kBlock;
    if (kPointsPerBlock * g >= left) {
        // Everything left fits on this page, so only the blocks needed are used, for example 30
        // points take ceil(30 / 10) = 3 blocks, and the component moves on to its chart.
        g = ceilDiv(left, kPointsPerBlock);
        state.section = 2;
        state.pointsDone = 0;
    } else {
        state.pointsDone += kPointsPerBlock * g;
    }
    add(parts, {PagePart::Kind::Table, state.cursor, y, first, g, 0});
    // Caption row, blocks, and a trailing gap row. Continuing the example, 12 + 216 + 12 = 240
    // units, which brings y from 127 to 367.
    y += kRow + kBlock * g + kRow;
    return true;
}

bool Pagination::placeChart(State& state, int32_t& y, std::vector<PagePart>* parts) const
{
    if (!m_printCurve) {
        state.section = 0;
        state.pointsDone = 0;
        ++state.cursor;
        return true;
    }
    const int32_t free = kContentLimit - y;
    if (free < kMinTablePart)
        return false;
    const int32_t entry = state.cursor;
    const int32_t n = m_counts[std::size_t(entry)];
    const int32_t h = bandWidth(n);
    const int32_t left = n - state.pointsDone;
    const int32_t first = state.pointsDone;
    int32_t g = (free - kRow) / kBlock;
    // For 30 points the band width is 30. At y = 367 there are 143 units free, so 1 band fits and
    // holds all 30 points. y then reaches 463, and the next information block no longer fits on
    // the page.
    if (int64_t(h) * g >= left) {
        g = ceilDiv(left, h);
        state.section = 0;
        state.pointsDone = 0;
        ++state.cursor;
    } else {
        state.pointsDone += h * g;
    }
    add(parts, {PagePart::Kind::Chart, entry, y, first, g, h});
    y += kRow + kBlock * g + kRow;
    return true;
}
