// The acceptance rule through the window: the dialog's presets and custom
// form, rule files, the status bar, and every verdict on the screen (the
// table's marks, the chart's band, the list's slab verdicts, the panel's mean
// and verdict, the summary window) under the default rule and around the
// thresholds of GB 50204-2015.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include "UiFixture.h"
#include "app/AcceptanceRuleDlg.h"
#include "document/AcceptanceRuleFile.h"
#include "document/AcceptanceRuleSetting.h"
#include "document/ChartGeometry.h"
#include "document/ProjectSummary.h"
#include "platform/tempfolder/TempFolder.h"
#include "views/DeviationHistogram.h"
#include "views/ProjectSummaryWindow.h"
#include "views/SummaryTableModel.h"

namespace {

// Field ids of the parameters panel that the tests read: the slab verdict row, the pass rate and
// the over-limit rate.
constexpr int kVerdict = 1017;
constexpr int kRate = 1009;
constexpr int kOverRate = 1014;

// `slabs` slabs of design 100 and +8/-5 of their own, three points each;
// the first `passing` have the mean 108 (every point within GB's +10, the
// two points 109 beyond their own +8), the others the mean 94 (below GB's
// -5). One more checked component, E0, has no points.
std::vector<ComponentRecord> slabsAround(int slabs, int passing)
{
    std::vector<ComponentRecord> list;
    for (int i = 0; i < slabs; ++i) {
        // Passing slabs have the mean (109 + 106 + 109) / 3 = 108; failing ones 94, which is 6
        // below design.
        const std::vector<int> values = i < passing ? std::vector<int>{109, 106, 109} : std::vector<int>{94, 94, 94};
        list.push_back(makeComponent("B" + std::to_string(i + 1), 100, 8, -5, values, true));
    }
    // E0 has no points, so it gets no mean and shows as 无测点.
    list.push_back(makeComponent("E0", 100, 8, -5, {}, true));
    return list;
}

// Fixture driving the main window's acceptance rule command, list, point table, panel and summary
// window over a loaded project.
class AcceptanceRuleWindowTest : public UiTest {
protected:
    // Chooses a rule in the dialog "验收规则" as a user would.
    void chooseInDialog(const std::function<void(CAcceptanceRuleDlg&)>& fill)
    {
        // The runDialog hook hands the dialog to fill and returns its result as if the user had
        // pressed OK.
        services.commands.runDialog = answering<CAcceptanceRuleDlg>([fill](CAcceptanceRuleDlg& dialog) {
            fill(dialog);
            dialog.accept();
            return dialog.result();
        });
        // A failing ASSERT here returns only from this helper; the test goes on.
        ASSERT_TRUE(frame()->executeCommand(Cmd::AcceptanceRules));
        // Cleared so later commands do not reuse the scripted answer.
        services.commands.runDialog = {};
    }
    void chooseGb(bool combined)
    {
        chooseInDialog([combined](CAcceptanceRuleDlg& d) {
            d.presetButton(AcceptanceRule::Kind::Gb50204)->click();
            d.combinedBox()->setChecked(combined);
        });
    }
    // Column 5 of the point's grid row; point 0 sits in row 1.
    QString mark(int point) { return frame()->table()->gridCell(point + 1, 5).text; }
    QString panelText(int id) { return frame()->parameters()->field(id)->text(); }
    bool panelRowShown(int id) { return !frame()->parameters()->field(id)->isHidden(); }
    void select(int component)
    {
        list()->setCurrentRow(component);
        // Lets views that follow the current row update before they are read.
        QApplication::processEvents();
    }
    CProjectSummaryWindow* openSummary()
    {
        EXPECT_TRUE(frame()->executeCommand(Cmd::ProjectSummary));
        return frame()->summaryWindow();
    }

    // Declared before inTemp, so the folder exists when the override is made and outlives it on
    // destruction.
    QTemporaryDir temp;
    // The rule OK remembers stays in this test's own temporary folder.
    const TempFolder::BaseOverride inTemp{temp.path().toStdString()};
};

TEST_F(AcceptanceRuleWindowTest, DefaultRuleLeavesEveryVerdictAsItWas)
{
    load(slabsAround(3, 2));
    select(0);
    EXPECT_EQ(frame()->ruleLabel()->text(), QStringLiteral("验收规则：逐点判定（按构件允许偏差，合格点率 ≥ 90%）"));
    // 109 lies beyond the component's own +8.
    EXPECT_EQ(mark(0), QStringLiteral("×"));
    EXPECT_EQ(mark(1), QStringLiteral("√"));
    EXPECT_FALSE(panelRowShown(kVerdict));
    // Under the default rule 109 fails the component's +8 and 106 passes, so B1 has 1 of 3 points
    // in range: 33.3% pass and 66.7% over.
    EXPECT_EQ(panelText(kRate), QStringLiteral("33.3%"));
    EXPECT_EQ(panelText(kOverRate), QStringLiteral("66.7%"));
    for (int i = 0; i < list()->count(); ++i) {
        // The default rule adds no colour or tooltip to any list item.
        EXPECT_FALSE(list()->item(i)->data(Qt::ForegroundRole).isValid());
        EXPECT_FALSE(list()->item(i)->data(Qt::ToolTipRole).isValid());
    }
    const ChartLayout chart = ChartGeometry::compute(doc(), 600, 300);
    // The upper band edge sits at design 100 plus the component's own 8.
    EXPECT_EQ(chart.upperY, int(ChartGeometry::yOf(chart, 108)));
}

struct GbCase {
    int slabs;
    int passing;
    bool combined;
    const char* rate;
    const char* verdict;
};

TEST_F(AcceptanceRuleWindowTest, GbRuleAroundItsThresholdsThroughTheWholeWindow)
{
    // Eight of ten slabs passes, seven of ten needs re-testing unless combined, where it fails,
    // and six of ten fails; two of three gives 66.6, cut rather than rounded.
    const GbCase cases[] = {
        {10, 8, false, "80.0", "合格"},  {10, 7, false, "70.0", "需复检"}, {10, 6, false, "60.0", "不合格"},
        {10, 7, true, "70.0", "不合格"}, {10, 8, true, "80.0", "合格"},     {3, 2, false, "66.6", "不合格"},
    };
    for (const GbCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passing << "/" << c.slabs << (c.combined ? " combined" : ""));
        load(slabsAround(c.slabs, c.passing));
        chooseGb(c.combined);
        // Choosing in the dialog sets the document's rule to exactly the preset.
        EXPECT_EQ(doc().acceptanceRule(), AcceptanceRule::gb50204(c.combined));
        EXPECT_EQ(frame()->ruleLabel()->text(),
                  QStringLiteral("验收规则：") + QString::fromStdString(AcceptanceRule::gb50204(c.combined).title()));

        // A passing slab: every point within +10/-5 on its own, the mean 108.
        select(0);
        // Under GB's +10/-5 every point of a passing slab is in range, so 109 now gets √ and the
        // rate is 100%.
        EXPECT_EQ(mark(0), QStringLiteral("√"));
        EXPECT_TRUE(panelRowShown(kVerdict));
        EXPECT_EQ(panelText(kVerdict), QStringLiteral("均值 108.00 合格"));
        EXPECT_EQ(panelText(kRate), QStringLiteral("100.0%"));
        EXPECT_EQ(panelText(kOverRate), QStringLiteral("0.0%"));  // 109 lies within GB's +10
        const ChartLayout chart = ChartGeometry::compute(doc(), 600, 300);
        // The chart's band follows the rule: design 100 gives edges at 110 and 95.
        EXPECT_EQ(chart.upperY, int(ChartGeometry::yOf(chart, 110)));
        EXPECT_EQ(chart.lowerY, int(ChartGeometry::yOf(chart, 95)));
        // A failing slab.
        select(c.slabs - 1);
        EXPECT_EQ(mark(0), QStringLiteral("×"));
        EXPECT_EQ(panelText(kVerdict), QStringLiteral("均值 94.00 不合格"));
        // Slab verdicts colour the list: passing green, failing red.
        EXPECT_EQ(list()->item(0)->data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
        EXPECT_EQ(list()->item(c.slabs - 1)->data(Qt::ForegroundRole).value<QColor>(), QColor(210, 0, 0));
        // Row c.slabs is E0, the component without points.
        EXPECT_EQ(list()->item(c.slabs)->data(Qt::ToolTipRole).toString(), QStringLiteral("无测点"));

        CProjectSummaryWindow* window = openSummary();
        ASSERT_NE(window, nullptr);
        // The expected figures come from ProjectSummary itself, so the window is checked against
        // the same computation.
        const ProjectSummary expected = ProjectSummary::of(doc(), AcceptanceRule::gb50204(c.combined));
        EXPECT_EQ(expected.rateText(), c.rate);
        // Slabs shown as total / passing, as in "10 / 8".
        EXPECT_EQ(window->figure("slabs")->text(), QStringLiteral("%1 / %2").arg(c.slabs).arg(c.passing));
        EXPECT_EQ(window->figure("points")->text(),
                  QStringLiteral("%1 / %2").arg(3 * c.slabs).arg(expected.passingPoints));
        EXPECT_EQ(window->figure("rate")->text(), QString::fromUtf8(c.rate) + QStringLiteral("%（按板）"));
        EXPECT_EQ(window->figure("verdict")->text(), QString::fromUtf8(c.verdict));
        // One row per slab plus E0.
        EXPECT_EQ(window->model()->rowCount(), c.slabs + 1);
        // Closed before the next case loads its project.
        window->close();
    }
}

TEST_F(AcceptanceRuleWindowTest, SummaryTableShowsTheLinesAndSortsByAnyColumn)
{
    load(slabsAround(3, 2));
    chooseGb(false);
    CProjectSummaryWindow* window = openSummary();
    CSummaryTableModel* model = window->model();
    auto cell = [model](int row, int column) { return model->data(model->index(row, column), Qt::DisplayRole).toString(); };
    EXPECT_EQ(cell(0, CSummaryTableModel::Name), QStringLiteral("B1"));
    EXPECT_EQ(cell(0, CSummaryTableModel::Mean), QStringLiteral("108.00"));
    EXPECT_EQ(cell(0, CSummaryTableModel::Minimum), QStringLiteral("106"));
    EXPECT_EQ(cell(0, CSummaryTableModel::Maximum), QStringLiteral("109"));
    // B1 has mean 108 from 106, 109, 109, so deviation +8.00 from design 100; B3 gives 94 - 100 =
    // -6.00.
    EXPECT_EQ(cell(0, CSummaryTableModel::MeanDeviation), QStringLiteral("+8.00"));
    EXPECT_EQ(cell(2, CSummaryTableModel::MeanDeviation), QStringLiteral("-6.00"));
    EXPECT_EQ(cell(2, CSummaryTableModel::Verdict), QStringLiteral("不合格"));
    EXPECT_EQ(cell(3, CSummaryTableModel::Verdict), QStringLiteral("无测点"));
    window->table()->sortByColumn(CSummaryTableModel::Mean, Qt::AscendingOrder);
    // Ascending by mean puts E0, which has no mean, first, then B3 at 94.
    EXPECT_EQ(cell(0, CSummaryTableModel::Name), QStringLiteral("E0"));
    EXPECT_EQ(cell(1, CSummaryTableModel::Name), QStringLiteral("B3"));
    // An open window follows the check marks and keeps its order.
    window->table()->sortByColumn(CSummaryTableModel::Mean, Qt::DescendingOrder);
    // Clearing every check mark empties the open window's figures; checking all again restores
    // them.
    panel()->clearAll();
    EXPECT_EQ(window->figure("slabs")->text(), QStringLiteral("0 / 0"));
    panel()->checkAll();
    EXPECT_EQ(window->figure("slabs")->text(), QStringLiteral("3 / 2"));
    // The descending order chosen before survives the refresh: B1's 108 on top and E0 last.
    EXPECT_EQ(cell(0, CSummaryTableModel::Mean), QStringLiteral("108.00"));
    EXPECT_EQ(cell(3, CSummaryTableModel::Name), QStringLiteral("E0"));
    window->table()->sortByColumn(CSummaryTableModel::Name, Qt::DescendingOrder);
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << cell(row, CSummaryTableModel::Name);
    // Only relative order is checked: B3 before B2 before B1.
    EXPECT_LT(names.indexOf(QStringLiteral("B3")), names.indexOf(QStringLiteral("B2")));
    EXPECT_LT(names.indexOf(QStringLiteral("B2")), names.indexOf(QStringLiteral("B1")));
}

TEST_F(AcceptanceRuleWindowTest, OkRemembersTheRuleAndCancelKeepsTheOneInForce)
{
    load(slabsAround(3, 2));
    chooseGb(true);
    // OK also saves the rule as the setting.
    EXPECT_EQ(AcceptanceRuleSetting::load(), AcceptanceRule::gb50204(true));
    services.commands.runDialog = answering<CAcceptanceRuleDlg>([](CAcceptanceRuleDlg& d) {
        EXPECT_TRUE(d.presetButton(AcceptanceRule::Kind::Gb50204)->isChecked());
        EXPECT_TRUE(d.combinedBox()->isChecked());
        d.presetButton(AcceptanceRule::Kind::PerPoint)->click();
        // Clicks PerPoint and then cancels: the dialog opened on the rule in force, and cancelling
        // changes nothing.
        return int(QDialog::Rejected);
    });
    frame()->executeCommand(Cmd::AcceptanceRules);
    EXPECT_EQ(doc().acceptanceRule(), AcceptanceRule::gb50204(true));
    chooseInDialog([](CAcceptanceRuleDlg& d) { d.presetButton(AcceptanceRule::Kind::PerPoint)->click(); });
    // Choosing PerPoint with OK replaces the saved setting too.
    EXPECT_EQ(AcceptanceRuleSetting::load(), AcceptanceRule::perPoint());
    // Back under the default rule, the list and panel look as they always did.
    select(0);
    EXPECT_FALSE(list()->item(0)->data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(panelRowShown(kVerdict));
    // Back under the component's own +8, 109 is marked × again.
    EXPECT_EQ(mark(0), QStringLiteral("×"));
}

TEST_F(AcceptanceRuleWindowTest, CustomRuleGoesToARuleFileAndComesBack)
{
    const QString path = temp.filePath(QStringLiteral("本中心.rule"));
    // The file chooser answers every request with this path, for saving and loading alike.
    services.commands.files = CFileChooser([path](const CFileChooser::Request&) { return path; });
    AcceptanceRule custom;
    custom.kind = AcceptanceRule::Kind::Custom;
    custom.name = "本中心板厚规则";
    custom.tolerance = AcceptanceRule::Tolerance::Fixed;
    custom.plus = 12;
    custom.minus = -6;
    custom.judged = AcceptanceRule::Judged::SlabMean;
    // The dialog's percentages are held in permille: 85.5% is 855, 70.5% is 705.
    custom.passPermille = 855;
    custom.resampleBand = true;
    custom.resamplePermille = 705;
    {
        CAcceptanceRuleDlg dialog(AcceptanceRule::perPoint(), services.commands, frame());
        dialog.presetButton(AcceptanceRule::Kind::Custom)->click();
        dialog.nameField()->setText(QStringLiteral("本中心板厚规则"));
        dialog.fixedButton()->click();
        dialog.plusBox()->setValue(12);
        dialog.minusBox()->setValue(-6);
        dialog.slabMeanButton()->click();
        dialog.passBox()->setValue(85.5);
        dialog.resampleBox()->setChecked(true);
        dialog.resampleFromBox()->setValue(70.5);
        // The controls must read back as exactly this rule before it is saved.
        ASSERT_EQ(dialog.controlValues(), custom);
        // Saving goes through the chooser to path; the dialog is destroyed at the closing brace.
        dialog.findChild<QPushButton*>(QStringLiteral("saveRule"))->click();
    }
    // A save without problems shows no prompt.
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join('\n').toStdString();
    EXPECT_EQ(AcceptanceRuleFile::read(path.toStdString()).rule, custom);

    load(slabsAround(3, 2));
    // Loading the file in the dialog and pressing OK puts the custom rule in force, titled by its
    // name.
    chooseInDialog([](CAcceptanceRuleDlg& d) { d.findChild<QPushButton*>(QStringLiteral("loadRule"))->click(); });
    EXPECT_EQ(doc().acceptanceRule(), custom);
    EXPECT_EQ(frame()->ruleLabel()->text(), QStringLiteral("验收规则：本中心板厚规则"));
}

TEST_F(AcceptanceRuleWindowTest, BadRuleFilesAndRulesAreRefusedWithTheirReasons)
{
    const QString path = temp.filePath(QStringLiteral("bad.rule"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An unknown tolerance value, so the file reads as not ok.
    file.write("kind=custom\ntolerance=sideways\n");
    file.close();
    const AcceptanceRuleFile::Reading reading = AcceptanceRuleFile::read(path.toStdString());
    ASSERT_FALSE(reading.ok());
    CAcceptanceRuleDlg dialog(AcceptanceRule::gb50204(), services.commands, frame());
    // One prompt holds every reason the reader gave, and the controls keep the rule the dialog
    // started with.
    EXPECT_FALSE(dialog.loadFrom(path));
    ASSERT_EQ(prompt.shown.size(), 1u);
    for (const std::string& reason : reading.errors)
        EXPECT_TRUE(prompt.shown[0].text.contains(QString::fromStdString(reason)));
    EXPECT_EQ(dialog.controlValues(), AcceptanceRule::gb50204());

    // A re-sample band that reaches the pass rate: OK keeps the dialog open.
    dialog.presetButton(AcceptanceRule::Kind::Custom)->click();
    dialog.passBox()->setValue(80.0);
    dialog.resampleBox()->setChecked(true);
    dialog.resampleFromBox()->setValue(80.0);
    // A re-sample band starting at the pass rate itself is refused: accept leaves the result
    // Rejected and shows the rule's own problem text.
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text.toStdString(), dialog.controlValues().problem());
}

TEST_F(AcceptanceRuleWindowTest, HistogramKeepsOneMillimetreBinsOrAddsThemToFitTheWidth)
{
    CDeviationHistogram histogram;
    ProjectSummary few;
    few.points = 10;
    few.histogram = {{-3, 2}, {0, 5}, {4, 3}};
    few.lines = {ProjectSummary::Line{}};
    few.lines[0].points = 10;
    few.lines[0].design = 100;
    few.lines[0].limits = {95, 110};
    histogram.showSummary(few);
    int64_t perBar = 0;
    std::vector<CDeviationHistogram::Bar> bars = histogram.bars(600, perBar);
    EXPECT_EQ(perBar, 1);
    // With few points each bar is 1 mm and bars cover the band from -5 to +10: 16 bars, bars[2]
    // starting at -3 with its 2 points.
    ASSERT_EQ(bars.size(), 16u);  // from the band's -5 to its +10
    EXPECT_EQ(bars.front().from, -5);
    EXPECT_EQ(bars[2].count, 2);

    ProjectSummary many;
    many.points = 1000000;
    // 4000 one-millimetre bins of 250 points each, 1,000,000 in all.
    for (int64_t d = -2000; d < 2000; ++d)
        many.histogram.push_back({d, 250});
    histogram.showSummary(many);
    bars = histogram.bars(600, perBar);
    EXPECT_LE(int64_t(bars.size()), 200);
    // Too many bins for 600 pixels: 4000 bins merge 20 to a bar, giving 200 bars.
    EXPECT_EQ(perBar, 20);
    int64_t total = 0;
    for (const auto& bar : bars) {
        // Merged bars start on multiples of the bar width, and merging loses no points.
        EXPECT_EQ(bar.from % perBar, 0);
        total += bar.count;
    }
    EXPECT_EQ(total, 1000000);
}

}  // namespace
