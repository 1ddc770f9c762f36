// The point table's columns fill the pane: the widths given to the grid are
// the least each column takes, and a wider pane shares its room among them in
// proportion; a narrower one scrolls.
#include <QHeaderView>
#include <QScrollBar>

#include "UiFixture.h"

namespace {

const std::vector<int> kTableWidths = {90, 105, 95, 85, 115, 80};

TEST(GridWidths, ARoomWiderThanTheColumnsIsSharedInProportion)
{
    struct Case {
        int room;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {570, kTableWidths},                       // exactly their sum
        {300, kTableWidths},                       // narrower: the least widths, scrolled
        {1140, {180, 210, 190, 170, 230, 160}},    // twice the sum
        {600, {94, 110, 100, 89, 121, 86}},        // the rounding left over goes to the last
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGridCtrl::spreadWidths(kTableWidths, c.room), c.widths) << c.room;
}

int columnsWidth(const CGridCtrl& grid)
{
    int sum = grid.verticalHeader()->width();
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        sum += grid.columnWidth(c);
    return sum;
}

TEST_F(UiTest, TheTableColumnsFillItsPaneAndScrollWhenItIsNarrower)
{
    load({makeComponent("T", 100, 8, -5, std::vector<int>(30, 100))});
    CGridCtrl* grid = frame()->table()->grid();
    QApplication::processEvents();
    ASSERT_GT(grid->viewport()->width() + grid->verticalHeader()->width(), 570);
    EXPECT_EQ(columnsWidth(*grid), grid->viewport()->width() + grid->verticalHeader()->width());
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);

    frame()->table()->resize(400, frame()->table()->height());
    QApplication::processEvents();
    EXPECT_EQ(grid->verticalHeader()->width(), 90);
    EXPECT_EQ(grid->columnWidth(4), 80);
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
