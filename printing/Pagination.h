#pragma once
// Splits the printed components over pages: an information block, the data
// table in blocks of ten points and the chart in bands, each of the latter
// two able to continue on the following pages. The state at the start of
// every page is kept, so counting the pages is one pass and any page's parts
// come without running through the pages before it.
#include <cstdint>
#include <vector>

struct PagePart {
    enum class Kind { Title, Info, Table, Chart };
    Kind kind = Kind::Title;
    int32_t entry = -1;      // position in the print list
    int32_t y = 0;           // layout units
    int32_t first = 0;       // first point index shown by a table or chart part
    int32_t count = 0;       // table blocks or chart bands
    int32_t bandWidth = 0;   // chart: points per band
};

class Pagination {
public:
    static constexpr int32_t kContentStart = 37;
    static constexpr int32_t kContentStartAfterTitle = 67;
    static constexpr int32_t kContentLimit = 510;
    static constexpr int32_t kRow = 12;
    static constexpr int32_t kBlock = 72;
    static constexpr int32_t kInfoHeight = 60;
    static constexpr int32_t kPointsPerBlock = 10;

    // pointCounts: the point count of each print list entry, in list order.
    Pagination(std::vector<int32_t> pointCounts, bool printData, bool printCurve);

    int32_t pageCount() const { return int32_t(m_pageStarts.size()); }
    // Parts of page `page` (1..pageCount()), top to bottom.
    std::vector<PagePart> parts(int32_t page) const;

    // Points per chart band for a component of n points.
    static int32_t bandWidth(int32_t n);

private:
    struct State {
        int32_t cursor = 0;
        int32_t section = 0;  // 0 information block, 1 data table, 2 chart
        int32_t pointsDone = 0;
    };

    // Lays out one page from `state`, leaving it at the next page's start;
    // true when the content ends on this page.
    bool runPage(State& state, bool firstPage, std::vector<PagePart>* parts) const;
    bool placeTable(State& state, int32_t& y, std::vector<PagePart>* parts) const;
    bool placeChart(State& state, int32_t& y, std::vector<PagePart>* parts) const;

    std::vector<int32_t> m_counts;
    bool m_printData;
    bool m_printCurve;
    std::vector<State> m_pageStarts;
};
