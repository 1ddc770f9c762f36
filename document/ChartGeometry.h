#pragma once
// Where everything of the thickness chart goes, computed from the document
// and the client size alone, so that the screen view only paints it and the
// printed chart can share the vertical range.
#include <cstdint>
#include <string>
#include <vector>

class CSondrelDoc;

struct ChartRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const ChartRect&) const = default;
};

struct ChartLabel {
    std::string text;
    ChartRect box;
};

struct PlottedPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t index = 0;       // point index in the component
    bool qualified = true;   // judged by the in-tolerance test
    bool selected = false;   // the document's selected point
    ChartLabel number;       // "%d" of index + 1, under the axis
};

enum class LimitStyle { Red, Olive };

struct ChartLayout {
    bool hasComponent = false;   // a current component exists
    bool drawn = false;          // axes, lines and points are drawn
    int64_t lo = 0;              // vertical range; limits may lie beyond 32 bits
    int64_t hi = 0;
    ChartRect chart;             // right is the end of the x axis
    int32_t step = 0;            // horizontal distance between points
    int32_t visibleCount = 0;    // P: points shown at once (number of x ticks)
    int32_t designY = 0;
    int32_t upperY = 0;
    int32_t lowerY = 0;
    LimitStyle upperStyle = LimitStyle::Red;
    LimitStyle lowerStyle = LimitStyle::Red;
    std::vector<int32_t> xTicks;
    std::vector<int32_t> yTicks;
    std::vector<ChartLabel> scaleLabels;
    std::vector<PlottedPoint> points;
    int32_t firstVisible = 0;
    bool scrollBarShown = false;
    int32_t scrollMax = 0;       // range 0 .. scrollMax
    ChartRect scrollBar;         // where the bar goes when shown
};

class ChartGeometry {
public:
    static ChartLayout compute(const CSondrelDoc& doc, int32_t clientWidth, int32_t clientHeight);

    // Index into layout.points nearest to (x, y); the earlier wins a tie;
    // -1 when nothing is plotted.
    static int32_t nearestPoint(const ChartLayout& layout, int32_t x, int32_t y);

    // Vertical screen position of thickness v in a chart of the given range.
    static float yOf(const ChartLayout& layout, int64_t value);
};
