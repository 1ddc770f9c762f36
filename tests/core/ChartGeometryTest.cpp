// The chart's numbers: the axes, steps, paging, labels and hit testing a view
// draws from, computed without widgets.
#include <gtest/gtest.h>

#include "DocFixture.h"
#include "document/ChartGeometry.h"

namespace {

// Each test gets a fresh fixture, so the document starts empty, with its initial selection and
// scroll position, unless load or the test changes them.
class ChartNumbers : public ::testing::Test {
protected:
    // Replaces every component with the given records and sets the selected point; a test may call
    // it again to swap the data while keeping its other selection state.
    void load(std::vector<ComponentRecord> components, int selected = 0)
    {
        doc.replaceComponents(std::move(components));
        doc.selection().selectedPoint = selected;
    }
    CSondrelDoc doc;
};

TEST_F(ChartNumbers, TwoHundredPointsInSevenHundredUnitsPageWithStep25)
{
    load({makeComponent("A", 100, 8, -5, std::vector<int>(200, 100))});
    const ChartLayout l = ChartGeometry::compute(doc, 700, 400);
    ASSERT_TRUE(l.drawn);
    EXPECT_EQ(l.step, 25);
    EXPECT_EQ(l.chart, (ChartRect{50, 20, 650, 350}));  // the x axis fills the chart
    EXPECT_EQ(l.visibleCount, 24);                       // multiples of 25 below 591
    EXPECT_EQ(l.points.size(), 24u);
    EXPECT_TRUE(l.scrollBarShown);
    // scrollMax is the point count less the visible count, 200 - 24 = 176, the first index that
    // still fills the chart to its end.
    EXPECT_EQ(l.scrollMax, 176);
    EXPECT_EQ(l.scrollBar, (ChartRect{50, 372, 650, 392}));
    // Scrolled to the right end: exactly the last P points.
    doc.selection().firstVisible = 176;
    // With firstVisible at 176 the layout holds indices 176 to 199, and number texts are the
    // 1-based numbers makeComponent assigns, so the last one reads 200.
    const ChartLayout end = ChartGeometry::compute(doc, 700, 400);
    EXPECT_EQ(end.points.front().index, 176);
    EXPECT_EQ(end.points.back().index, 199);
    EXPECT_EQ(end.points.back().number.text, "200");
}

TEST_F(ChartNumbers, PointsThatFitGetWiderStepsAndNoScrollBar)
{
    load({makeComponent("A", 100, 8, -5, {100, 104, 96, 110})});
    const ChartLayout l = ChartGeometry::compute(doc, 700, 400);
    // The step widens to 70 and the right edge becomes 50 + 4 * 70 + 10 = 340 instead of staying
    // at 650.
    EXPECT_EQ(l.step, 70);
    EXPECT_EQ(l.chart.right, 50 + 280 + 10);
    EXPECT_EQ(l.visibleCount, 5);  // n + 1
    EXPECT_FALSE(l.scrollBarShown);
    // Range: 95..110 widened by 15 / 5 = 3.
    EXPECT_EQ(l.lo, 92);
    EXPECT_EQ(l.hi, 113);
    EXPECT_EQ(l.points[3].y, 75);  // 350 - 320 * 18 / 21, truncated
    // Point 3 holds 110, above the upper limit 100 + 8 = 108, so it is not qualified.
    EXPECT_FALSE(l.points[3].qualified);
    EXPECT_TRUE(l.points[0].selected);
    EXPECT_EQ(l.upperStyle, LimitStyle::Red);
    EXPECT_EQ(l.scaleLabels.front().text, "92");
    EXPECT_EQ(l.scaleLabels.back().text, "113");
    // Ticks sit every 80 units, a quarter of the 320-unit plot height, going up from the axis at
    // 350 and leaving the axis itself out.
    EXPECT_EQ(l.yTicks, (std::vector<int32_t>{270, 190, 110, 30}));
}

TEST_F(ChartNumbers, AllAtDesignWithZeroDeviationsGivesDesignPlusMinusTenAndOliveLimits)
{
    // With design 120 and both deviations 0, every value and both limits equal 120, so the empty
    // range is widened to 10 on each side instead of by a fifth of its span.
    load({makeComponent("A", 120, 0, 0, {120, 120, 120})});
    const ChartLayout l = ChartGeometry::compute(doc, 700, 400);
    EXPECT_EQ(l.lo, 110);
    EXPECT_EQ(l.hi, 130);
    EXPECT_EQ(l.upperStyle, LimitStyle::Olive);
    EXPECT_EQ(l.lowerStyle, LimitStyle::Olive);
    EXPECT_EQ(l.upperY, l.designY);
    EXPECT_EQ(l.lowerY, l.designY);
    // The design line lands halfway up the 320-unit plot, at 190.
    EXPECT_EQ(l.designY, 350 - 320 / 2);
}

TEST_F(ChartNumbers, NothingIsDrawnWithoutComponentPointsOrRoom)
{
    // A fresh document has no component, so nothing else in the layout is checked.
    EXPECT_FALSE(ChartGeometry::compute(doc, 700, 400).hasComponent);
    load({makeComponent("E", 100, 8, -5, {})});
    ChartLayout l = ChartGeometry::compute(doc, 700, 400);
    EXPECT_TRUE(l.hasComponent);
    EXPECT_FALSE(l.drawn);
    EXPECT_FALSE(l.scrollBarShown);
    load({makeComponent("A", 100, 8, -5, std::vector<int>(200, 100))});
    // At 109 units wide or 79 tall nothing is drawn, and no scroll bar is shown even though 200
    // points would otherwise need one.
    for (auto [w, h] : {std::pair{109, 400}, std::pair{700, 79}}) {
        l = ChartGeometry::compute(doc, w, h);
        EXPECT_FALSE(l.drawn) << w << "x" << h;
        EXPECT_FALSE(l.scrollBarShown);
    }
}

TEST_F(ChartNumbers, ALonePointIsPlottedWithItsNumber)
{
    load({makeComponent("A", 100, 8, -5, {100})});
    const ChartLayout l = ChartGeometry::compute(doc, 700, 400);
    ASSERT_EQ(l.points.size(), 1u);
    EXPECT_EQ(l.points[0].number.text, "1");
}

// However near the axis's end the last point lies, its number stays clear of
// the arrowhead (wings to 5 units under the axis, 2 units wide) and above
// the scroll bar; the scale labels, the top one beside the y axis's
// arrowhead, end left of its wing.
TEST_F(ChartNumbers, LabelsStayClearOfTheArrowheadsAndTheScrollBar)
{
    load({makeComponent("A", 100, 8, -5, std::vector<int>(500, 100))});
    // nearTheEnd proves the sweep reached at least one width where the last point sits within 10
    // units of the axis's end, the case the label checks are about.
    bool nearTheEnd = false;
    // Each width shifts the step and point positions slightly, and 500 points keep the scroll bar
    // shown at every width.
    for (int width = 600; width < 650; ++width) {
        const ChartLayout l = ChartGeometry::compute(doc, width, 400);
        ASSERT_TRUE(l.scrollBarShown);
        nearTheEnd |= l.points.back().x >= l.chart.right - 10;
        for (const PlottedPoint& p : l.points) {
            EXPECT_GT(p.number.box.top, l.chart.bottom + 6) << width;
            EXPECT_LE(p.number.box.bottom, l.scrollBar.top) << width;
        }
        for (const ChartLabel& label : l.scaleLabels)
            EXPECT_LT(label.box.right, l.chart.left - 6) << width;
    }
    EXPECT_TRUE(nearTheEnd);
}

TEST_F(ChartNumbers, TheNearestPointWinsAndTheEarlierOnATie)
{
    ChartLayout l;
    // Points sit at (100,100), (150,100) and (200,50) with indices 0 to 2.
    l.points = {{100, 100, 0, true, false, {}}, {150, 100, 1, true, false, {}}, {200, 50, 2, true, false, {}}};
    // (125,100) is 25 units from both of the first two points, and the earlier one, 0, is
    // returned.
    EXPECT_EQ(ChartGeometry::nearestPoint(l, 125, 100), 0);
    // (140,300) is nearer point 1 (10 across, 200 down) than point 0 (40 across, 200 down) or
    // point 2 (60 across, 250 down).
    EXPECT_EQ(ChartGeometry::nearestPoint(l, 140, 300), 1);
    EXPECT_EQ(ChartGeometry::nearestPoint(l, 5000, -900), 2);
    // An empty layout has no point to pick, which is reported as -1.
    EXPECT_EQ(ChartGeometry::nearestPoint(ChartLayout{}, 1, 1), -1);
}

}  // namespace
