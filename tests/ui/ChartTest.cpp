// The chart view: its click, paging, wheel, numbers and painting.
#include <QScrollBar>
#include <QWheelEvent>
#include <climits>

#include "UiFixture.h"
#include "document/ChartGeometry.h"

namespace {

// Each test starts with two components loaded: A with 200 values and B with 300, so the scroll
// tests have more points than one screen holds and a second component to switch to.
class ChartViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        load({makeComponent("A", 100, 8, -5, std::vector<int>(200, 100)),
              makeComponent("B", 100, 8, -5, std::vector<int>(300, 101))});
        frame()->chart()->resize(700, 400);
        // Running pending events after the resize lets the chart lay itself out at 700 by 400
        // before a test reads layout().
        QApplication::processEvents();
    }
    CSondrelView* chart() { return frame()->chart(); }
};

TEST_F(ChartViewTest, ClickSelectsTheNearestPointForAllViews)
{
    // Only the left button picks a point.
    const struct {
        Qt::MouseButton button;
        int selected;
    } kClicks[] = {{Qt::RightButton, 7}, {Qt::MiddleButton, 7}, {Qt::LeftButton, 5}};
    const PlottedPoint p = chart()->layout().points[5];  // a copy: every change lays the chart out anew
    // Each round first puts the selection back on point 7 and notifies, so a button that selects
    // nothing leaves 7 and only the left click moves it to 5. The click lands 3 pixels right of
    // point 5 near the top edge, so the chart must pick the nearest point by x.
    for (const auto& click : kClicks) {
        doc().selection().selectedPoint = 7;
        doc().notifyChanged();
        QTest::mouseClick(chart(), click.button, {}, QPoint(p.x + 3, 5));
        EXPECT_EQ(doc().selection().selectedPoint, click.selected) << click.button;
        // The table follows the chart's selection, and its selected row is the point index plus
        // one, so point 5 shows as row 6 and point 7 as row 8.
        EXPECT_EQ(frame()->table()->grid()->selectedRows(), (std::vector<int>{click.selected + 1})) << click.button;
    }
}

TEST_F(ChartViewTest, ScrollBarPagesByOneScreenAndResetsForAnotherComponent)
{
    QScrollBar* bar = chart()->scrollBar();
    ASSERT_TRUE(bar->isVisibleTo(chart()));
    // page is how many points fit on one screen; the bar's maximum is the last first-visible index
    // that still shows point 199, e.g. a page of 26 gives 174.
    const int page = chart()->layout().visibleCount;
    EXPECT_EQ(bar->maximum(), 200 - page);
    // A single step moves the first visible point by one and a page step by a whole screen, so
    // after both it is 1 + page; the bar writes straight into the document's selection.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(doc().selection().firstVisible, 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(doc().selection().firstVisible, 1 + page);
    EXPECT_EQ(chart()->layout().points.front().index, 1 + page);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(chart()->layout().points.back().index, 199);
    // Choosing component B in the list resets the bar and the first visible point to 0, even
    // though B has 300 points.
    list()->setCurrentRow(1);
    EXPECT_EQ(doc().selection().current, 1);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(chart()->layout().points.front().index, 0);
}

TEST_F(ChartViewTest, NumbersNeverOverlapAndWideOnesAreThinned)
{
    // Label widths are measured with this 10-pixel font; the overlap check holds only as far as
    // this font matches the one the chart paints its numbers with.
    const QFontMetrics metrics([] {
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(10);
        return font;
    }());
    // Walks the plotted points in order, treating each shown number as centred on pt.x: a width of
    // 15 spans pt.x - 7 to pt.x + 8. A left edge equal to the previous right edge already counts
    // as overlap, so neighbours need at least one free pixel between them.
    const auto shownDoNotOverlap = [&] {
        int previousRight = INT_MIN;
        for (const PlottedPoint& pt : chart()->layout().points) {
            if (!chart()->numberShown(pt))
                continue;
            const int width = metrics.horizontalAdvance(QString::fromStdString(pt.number.text));
            if (pt.x - width / 2 <= previousRight)
                return false;
            previousRight = pt.x + (width + 1) / 2;
        }
        return true;
    };
    EXPECT_EQ(chart()->numberStride(), 1);  // three digits fit at step 25
    EXPECT_TRUE(shownDoNotOverlap());
    // The last screen of 20000 points carries five-digit numbers, and the test expects these to
    // need a stride above 1.
    load({makeComponent("Many", 100, 8, -5, std::vector<int>(20000, 100))});
    chart()->scrollBar()->setValue(chart()->scrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_EQ(chart()->layout().points.back().number.text, "20000");
    EXPECT_GT(chart()->numberStride(), 1);
    EXPECT_TRUE(shownDoNotOverlap());
    int shown = 0;
    for (const PlottedPoint& pt : chart()->layout().points)
        shown += chart()->numberShown(pt) ? 1 : 0;
    // Thinning has a floor: at least a fifth of the points on screen, by integer division, keep
    // their number, e.g. 26 points need 5 shown.
    EXPECT_GE(shown, int(chart()->layout().points.size()) / 5);
}

TEST_F(ChartViewTest, TheWheelScrollsLikeTheScrollBar)
{
    // An angle delta of -120 is one wheel notch towards the user, which must advance the first
    // visible point and move the scroll bar to the same value; a +120 notch then brings the first
    // visible point back to 0.
    const QPointF at(100, 100);
    QWheelEvent down(at, chart()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart(), &down);
    const int moved = doc().selection().firstVisible;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(chart()->scrollBar()->value(), moved);
    QWheelEvent up(at, chart()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart(), &up);
    EXPECT_EQ(doc().selection().firstVisible, 0);
}

// Uses the bare fixture with one four-value component; even when the whole window is only 800 by
// 600, the chart keeps at least its minimum height and still draws.
TEST_F(UiTest, ASmallWindowKeepsAUsableChart)
{
    load({makeComponent("A", 100, 8, -5, {100, 104, 96, 110})});
    frame()->resize(800, 600);
    QApplication::processEvents();
    EXPECT_GE(frame()->chart()->height(), CSondrelView::kMinimumHeight);
    EXPECT_TRUE(frame()->chart()->layout().drawn);
}

TEST_F(ChartViewTest, PaintingDrawsTheChart)
{
    // grab() renders the chart into an image; near() accepts the colour on the given row or one
    // pixel above or below, allowing for rounding of the y positions.
    const QImage image = chart()->grab().toImage();
    const ChartLayout& l = chart()->layout();
    auto near = [&](int x, int y, QColor colour) {
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(x, y + dy) == colour)
                return true;
        return false;
    };
    EXPECT_TRUE(near(l.chart.left + 112, l.designY, QColor(0, 0, 255)));  // the polyline on the design
    EXPECT_TRUE(near(l.chart.left + 112, l.chart.bottom, QColor(0, 0, 0)));  // the x axis
    bool dotted = false;  // the upper limit, red and dotted
    // The limit line is dotted, so a single column could fall in a gap; scanning ten columns must
    // find at least one red pixel.
    for (int x = l.chart.left + 110; x < l.chart.left + 120; ++x)
        dotted = dotted || near(x, l.upperY, QColor(255, 0, 0));
    EXPECT_TRUE(dotted);
}

}  // namespace
