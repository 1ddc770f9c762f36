// The point table's rows, texts, colours, selected row and scroll place.
#include <QScrollBar>
#include <functional>
#include <numeric>

#include "UiFixture.h"
#include "document/MemoryByteSource.h"
#include "platform/gridctrl/GridCtrl.h"
#include "transfer/ReceivedDataImport.h"
#include "transfer/ReplyBuilder.h"

namespace {

// One point with the limits plus 8 and minus -5, and the texts expected in its row.
struct CellCase {
    int design;
    int value;
    int number;
    const char* numberText;
    const char* deviation;
    const char* relative;
    const char* judgement;
};

// Deviation is value minus design, and relative deviation is the deviation over design. So 126
// against 120 is 6 and 6/120 = 5.00%. Deviations of 8 and -5 sit exactly on the limits and pass,
// while 9 and -6 fail. A design of 0 shows ∞, and point numbers are padded to five digits.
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
        // The last argument sets the point's number, which column 1 shows padded.
        load({makeComponent("T", k.design, 8, -5, {k.value}, false, {k.number})});
        CDataListView* t = frame()->table();
        SCOPED_TRACE(k.value);
        // Grid row 1 is the first point below the header row; column 0 holds the serial from 1.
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
        // Only the judgement cell gets a text colour; the deviation cell leaves it unset.
        EXPECT_FALSE(t->gridCell(1, 3).textColour.isValid());
    }
}

TEST_F(UiTest, TableHasHeaderPointRowsAndFortyEmptyRowsThroughTheGrid)
{
    load({makeComponent("T", 100, 8, -5, {100, 120, 90})});
    CGridCtrl* grid = frame()->table()->grid();
    QAbstractItemModel* model = grid->model();
    // The model leaves out the grid's fixed header row and serial column. There are 3 points plus
    // 40 empty rows, giving 43 model rows and 44 grid rows. There are 5 model columns, giving 6
    // grid columns.
    EXPECT_EQ(model->rowCount() + 1, 3 + 41);
    EXPECT_EQ(model->columnCount() + 1, 6);
    const char* headers[] = {"测点号", "厚度值", "偏差", "相对偏差", "合格"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(headers[c]));
    EXPECT_EQ(frame()->table()->gridCell(0, 0).text, QStringLiteral("序号"));
    // Vertical header labels count from 1, so model row 2 shows "3".
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
    // The second point, 120 against 100, is 20 over, so its judgement in model column 4 is red.
    EXPECT_EQ(model->data(model->index(1, 4), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // Rows past the points show three spaces, both in the cells and in the vertical header.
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
    // selectedPoint 2 becomes grid row 3 because of the header row, and every data column of that
    // row is selected.
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{3}));
    for (int c = 1; c < 6; ++c)
        EXPECT_TRUE(grid->isCellSelected(3, c));
    // No current component: header and 40 empty rows; selected point 0 selects the first.
    load({});
    EXPECT_EQ(frame()->table()->gridRowCount(), 41);
    doc().selection().selectedPoint = 0;
    doc().notifyChanged();
    // Even with no points, selectedPoint 0 selects grid row 1.
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{1}));
    EXPECT_FALSE(enabled(Cmd::DeletePoints));
}

TEST_F(UiTest, TheTableKeepsItsPlaceAndShowsThePointPickedInTheChart)
{
    load({makeComponent("Long", 100, 8, -5, std::vector<int>(200, 100)),
          makeComponent("Other", 100, 8, -5, std::vector<int>(200, 100))});
    CGridCtrl* grid = frame()->table()->grid();
    QApplication::processEvents();
    // Scrolls both ways, so the test can check that a rebuild keeps both positions.
    grid->verticalScrollBar()->setValue(40);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    const int across = grid->horizontalScrollBar()->value();
    // A rebuild of the same component (here a check mark) keeps the place.
    doc().selection().selectedPoint = 150;
    doc().notifyChanged();
    QApplication::processEvents();
    // Point 150 becomes grid row 151.
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{151}));
    EXPECT_EQ(grid->verticalScrollBar()->value(), 40);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), across);
    // A click in the chart brings the picked point's row into view.
    CSondrelView* chart = frame()->chart();
    // The third plotted point is point 2: grid row 3, model row 2.
    const PlottedPoint& third = chart->layout().points.at(2);
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(third.x, third.y));
    QApplication::processEvents();
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{3}));
    const QRect row = grid->visualRect(grid->model()->index(2, 0));
    EXPECT_TRUE(grid->viewport()->rect().contains(row.center()));
    // An edit of a point far down shows its row too.
    grid->verticalScrollBar()->setValue(0);
    doc().selection().selectedPoint = 180;
    // The point dialog's answers are set before EditPoint opens it; point 180 is model row 180,
    // which must scroll into view from the top.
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
    // 20000 point rows plus the 40 empty rows.
    EXPECT_EQ(frame()->table()->grid()->model()->rowCount(), 20000 + 40);
    EXPECT_EQ(frame()->table()->gridCell(20000, 0).text, QStringLiteral("20000"));
    // Grid row 20001 is the first empty row after the last point.
    EXPECT_EQ(frame()->table()->gridCell(20001, 2).text, QStringLiteral("   "));
}

// The table scrolled to the end of a long component, then a change that
// makes another component current: the table shows that component's points.
class TablePlaceTest : public UiTest {
public:
    using UiTest::doc;
    using UiTest::frame;
    using UiTest::list;
    using UiTest::load;
    using UiTest::prompt;

protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Every file request is answered with the name in chosen, inside dir, whatever the request
        // asks.
        services.commands.files = CFileChooser([this](const CFileChooser::Request&) { return dir.filePath(chosen); });
    }
public:
    static ComponentRecord big() { return makeComponent("Big", 100, 8, -5, std::vector<int>(20000, 100)); }
    static std::vector<ComponentRecord> small(int count)
    {
        std::vector<ComponentRecord> list;
        for (int i = 0; i < count; ++i)
            list.push_back(makeComponent("S" + std::to_string(i), 100, 8, -5, std::vector<int>(10, 101)));
        return list;
    }
protected:
    void writeFile(const QString& name, std::vector<ComponentRecord> components)
    {
        CSondrelDoc file;
        file.replaceComponents(std::move(components));
        ASSERT_TRUE(file.saveAll(dir.filePath(name).toStdString()));
    }
    void open(const QString& name)
    {
        chosen = name;
        frame()->executeCommand(Cmd::FileOpen);
        QApplication::processEvents();
    }
    // Processes pending events first, so the scroll range is already set for 20000 rows; the
    // assert makes sure the view really reached the far end.
    void scrollToTheEnd()
    {
        QApplication::processEvents();
        CGridCtrl* g = grid();
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        ASSERT_GT(g->rowAt(0), 19000);
    }
    CGridCtrl* grid() { return frame()->table()->grid(); }
    // The first row on screen, by model row: point index, or past the points.
    int topRow() { return grid()->rowAt(0); }

    QTemporaryDir dir;
    QString chosen;
};

TEST_F(TablePlaceTest, OpeningASmallFileAfterScrollingALongComponentShowsItsFirstRow)
{
    writeFile(QStringLiteral("big.lby"), {big()});
    writeFile(QStringLiteral("small.lby"), small(8));
    open(QStringLiteral("big.lby"));
    ASSERT_EQ(doc().component(0).pointCount, 20000);
    scrollToTheEnd();
    open(QStringLiteral("small.lby"));
    ASSERT_EQ(doc().componentCount(), 8);
    // The first model row shows 101, a value of the small file's components, in model column 1.
    EXPECT_EQ(topRow(), 0);
    EXPECT_EQ(grid()->model()->data(grid()->model()->index(0, 1)).toString(), QStringLiteral("101"));
}

struct PlaceCase {
    const char* name;
    std::function<void(TablePlaceTest&)> before;  // loads, leaves the long component current
    std::function<void(TablePlaceTest&)> change;  // after the table was scrolled to its end
    // The rows the change leaves must be on screen, not the far-end position the table was
    // scrolled to.
    int selectedRow;                              // the point row to be on screen, -1: the first row on top
};

class TablePlaceCases : public TablePlaceTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TablePlaceCases, TheCurrentComponentsPointsAreOnScreen)
{
    const PlaceCase& k = GetParam();
    k.before(*this);
    scrollToTheEnd();
    k.change(*this);
    QApplication::processEvents();
    // Each change has to leave a current component with at least one point, otherwise the check
    // would mean nothing.
    ASSERT_TRUE(doc().hasCurrent());
    const int points = doc().component(doc().selection().current).pointCount;
    ASSERT_GT(points, 0);
    if (k.selectedRow < 0) {
        EXPECT_EQ(topRow(), 0);
    } else {
        const QRect row = grid()->visualRect(grid()->model()->index(k.selectedRow, 0));
        EXPECT_TRUE(grid()->viewport()->rect().contains(row.center())) << "top row " << topRow();
    }
}

const PlaceCase kPlaceCases[] = {
    {"import",
     [](TablePlaceTest& t) { t.load({TablePlaceTest::big()}); },
     [](TablePlaceTest& t) {
         const std::vector<uint8_t> reply = ReplyBuilder::build(ReplyBuilder::generate(3, 12));
         MemoryByteSource source(reply.data(), reply.size());
         ASSERT_EQ(ReceivedDataImport::importInto(t.doc(), source), ReceivedDataImport::Status::Read);
     },
     -1},
    {"undo of a deleted component",
     [](TablePlaceTest& t) {
         std::vector<ComponentRecord> list = TablePlaceTest::small(1);
         list.push_back(TablePlaceTest::big());
         t.load(std::move(list));
         t.list()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
         t.prompt.answer(Prompt::Yes);
         t.frame()->executeCommand(Cmd::DeleteComponents);  // the long one moves up to line 0
         t.list()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
         ASSERT_EQ(t.doc().component(t.doc().selection().current).pointCount, 20000);
     },
     [](TablePlaceTest& t) { t.frame()->executeCommand(Cmd::Undo); },
     -1},
    {"another component clicked",
     [](TablePlaceTest& t) {
         std::vector<ComponentRecord> list{TablePlaceTest::big()};
         for (ComponentRecord& c : TablePlaceTest::small(2))
             list.push_back(std::move(c));
         t.load(std::move(list));
     },
     [](TablePlaceTest& t) {
         const QRect r = t.list()->visualItemRect(t.list()->item(2));
         QTest::mouseClick(t.list()->viewport(), Qt::LeftButton, {}, r.center());
     },
     -1},
    {"points deleted down to the selected one and nine before it",
     [](TablePlaceTest& t) {
         t.load({TablePlaceTest::big()});
         t.doc().selection().selectedPoint = 9;
         t.doc().notifyChanged();
     },
     [](TablePlaceTest& t) {
         std::vector<int32_t> points(19990);
         std::iota(points.begin(), points.end(), 10);
         t.doc().deletePoints(points);
     },
     9},
};

// Keeps only letters and digits, so "undo of a deleted component" becomes
// "undoofadeletedcomponent".
INSTANTIATE_TEST_SUITE_P(Changes, TablePlaceCases, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

}  // namespace
