// The point table's rows, texts, colours and selected row.
#include <QScrollBar>

#include "UiFixture.h"
#include "platform/gridctrl/GridCtrl.h"

namespace {

struct CellCase {
    int design;
    int value;
    int number;
    const char* numberText;
    const char* deviation;
    const char* relative;
    const char* judgement;
};

const CellCase kCells[] = {
    {120, 126, 1, "00001", "6", "5.00%", "√"},
    {120, 114, 7, "00007", "-6", "-5.00%", "×"},
    {120, 128, 99999, "99999", "8", "6.67%", "√"},   // exactly the upper limit
    {120, 115, 12, "00012", "-5", "-4.17%", "√"},    // exactly the lower limit
    {120, 129, 0, "00000", "9", "7.50%", "×"},
    {0, 9, 3, "00003", "9", "∞", "×"},
};

TEST_F(UiTest, DataCellsShowFormatsAndJudgementColours)
{
    for (const CellCase& k : kCells) {
        load({makeComponent("T", k.design, 8, -5, {k.value}, false, {k.number})});
        CDataListView* t = frame()->table();
        SCOPED_TRACE(k.value);
        EXPECT_EQ(t->gridCell(1, 0).text, QStringLiteral("1"));
        EXPECT_EQ(t->gridCell(1, 1).text, QString::fromUtf8(k.numberText));
        EXPECT_EQ(t->gridCell(1, 2).text, QString::number(k.value));
        EXPECT_EQ(t->gridCell(1, 3).text, QString::fromUtf8(k.deviation));
        EXPECT_EQ(t->gridCell(1, 4).text, QString::fromUtf8(k.relative));
        const CGridCell judgement = t->gridCell(1, 5);
        EXPECT_EQ(judgement.text, QString::fromUtf8(k.judgement));
        const bool ok = judgement.text == QStringLiteral("√");
        EXPECT_EQ(judgement.textColour, ok ? QColor(0, 255, 0) : QColor(255, 0, 0));
        EXPECT_EQ(judgement.background, QColor(240, 240, 240));
        EXPECT_FALSE(t->gridCell(1, 3).textColour.isValid());
    }
}

TEST_F(UiTest, TableHasHeaderPointRowsAndFortyEmptyRowsThroughTheGrid)
{
    load({makeComponent("T", 100, 8, -5, {100, 120, 90})});
    CGridCtrl* grid = frame()->table()->grid();
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->rowCount() + 1, 3 + 41);
    EXPECT_EQ(model->columnCount() + 1, 6);
    const char* headers[] = {"测点号", "厚度值", "偏差", "相对偏差", "合格"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(headers[c]));
    EXPECT_EQ(frame()->table()->gridCell(0, 0).text, QStringLiteral("序号"));
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
    EXPECT_EQ(model->data(model->index(1, 4), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(model->data(model->index(3, 0)).toString(), QStringLiteral("   "));
    EXPECT_EQ(model->headerData(3, Qt::Vertical).toString(), QStringLiteral("   "));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_GE(grid->columnWidth(0), 105);  // the least; a wider pane shares its room
    EXPECT_EQ(grid->rowHeight(0), 20);
}

TEST_F(UiTest, TheSelectedPointsRowIsSelectedAfterEveryChange)
{
    load({makeComponent("T", 100, 8, -5, {100, 120, 90})});
    doc().selection().selectedPoint = 2;
    doc().notifyChanged();
    CGridCtrl* grid = frame()->table()->grid();
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{3}));
    for (int c = 1; c < 6; ++c)
        EXPECT_TRUE(grid->isCellSelected(3, c));
    // No current component: header and 40 empty rows; selected point 0 selects the first.
    load({});
    EXPECT_EQ(frame()->table()->gridRowCount(), 41);
    doc().selection().selectedPoint = 0;
    doc().notifyChanged();
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{1}));
    EXPECT_FALSE(enabled(Cmd::DeletePoints));
}

TEST_F(UiTest, TheTableKeepsItsPlaceAndShowsThePointPickedInTheChart)
{
    load({makeComponent("Long", 100, 8, -5, std::vector<int>(200, 100)),
          makeComponent("Other", 100, 8, -5, std::vector<int>(200, 100))});
    CGridCtrl* grid = frame()->table()->grid();
    QApplication::processEvents();
    grid->verticalScrollBar()->setValue(40);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    const int across = grid->horizontalScrollBar()->value();
    // A rebuild of the same component (here a check mark) keeps the place.
    doc().selection().selectedPoint = 150;
    doc().notifyChanged();
    QApplication::processEvents();
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{151}));
    EXPECT_EQ(grid->verticalScrollBar()->value(), 40);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), across);
    // A click in the chart brings the picked point's row into view.
    CSondrelView* chart = frame()->chart();
    const PlottedPoint& third = chart->layout().points.at(2);
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(third.x, third.y));
    QApplication::processEvents();
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{3}));
    const QRect row = grid->visualRect(grid->model()->index(2, 0));
    EXPECT_TRUE(grid->viewport()->rect().contains(row.center()));
    // An edit of a point far down shows its row too.
    grid->verticalScrollBar()->setValue(0);
    doc().selection().selectedPoint = 180;
    answerPointDialog(QStringLiteral("120"), QStringLiteral("181"));
    frame()->executeCommand(Cmd::EditPoint);
    QApplication::processEvents();
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(180, 0)).center()));
    // Another component starts at the top.
    doc().selection().current = 1;
    doc().selection().selectedPoint = -1;
    doc().notifyChanged();
    QApplication::processEvents();
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
}

TEST_F(UiTest, TwentyThousandPointsAreReadOnDemand)
{
    std::vector<int> values(20000, 100);
    load({makeComponent("Big", 100, 8, -5, values)});
    EXPECT_EQ(frame()->table()->grid()->model()->rowCount(), 20000 + 40);
    EXPECT_EQ(frame()->table()->gridCell(20000, 0).text, QStringLiteral("20000"));
    EXPECT_EQ(frame()->table()->gridCell(20001, 2).text, QStringLiteral("   "));
}

}  // namespace
