/*
 * Builds the ordinary thickness report from a snapshot of checked components and the report
 * parameters. The constructor totals the points and the qualified points, then lays out the
 * labelled cover fields. The counting and wording methods choose between those totals and the
 * snapshot's summary figures, depending on the acceptance rule. table() hands out a row source
 * that streams the results table one row per call, holding references to this report and its
 * snapshot, so both must outlive it.
 */
#include "OrdinaryReport.h"

#include <cstdio>

#include "ReportText.h"

namespace {

using Align = ReportParagraph::Align;
using Merge = ReportCell::Merge;

// Row heights are in twips, 20 to a point, so 70 points is 1400; text sizes are in half-points, so
// 24 is 12 pt and 28 is 14 pt.
constexpr int32_t kTitleHeightTwips = 70 * 20;
constexpr int32_t kConclusionHeightTwips = 130 * 20;
constexpr int32_t k12pt = 24;
constexpr int32_t k14pt = 28;

// The results table: title row, two header rows, a block of rows per
// component (six points a row), the conclusion row.
class OrdinaryTable : public ReportTableSource {
public:
    OrdinaryTable(const OrdinaryReport& report, const ReportSnapshot& snapshot)
        : m_report(report), m_snapshot(snapshot)
    {
    }

    // Fills the caller's row in place and advances a fixed stage order. The Data stage keeps
    // returning rows until dataRow runs out of components; that same call then writes the
    // conclusion row, so only the call after the conclusion returns false. With no components, the
    // calls give the title, both header rows and the conclusion, then false.
    bool next(ReportRow& row) override
    {
        switch (m_stage) {
        case Stage::Title: titleRow(row); m_stage = Stage::Header1; return true;
        case Stage::Header1: headerRow1(row); m_stage = Stage::Header2; return true;
        case Stage::Header2: headerRow2(row); m_stage = Stage::Data; return true;
        case Stage::Data:
            if (dataRow(row))
                return true;
            conclusionRow(row);
            m_stage = Stage::Done;
            return true;
        case Stage::Done: return false;
        }
        return false;
    }

private:
    enum class Stage { Title, Header1, Header2, Data, Done };

    // The row object is reused between calls and keeps the previous row's contents, so every field
    // of the single full-width cell is set again here, including its count of three paragraphs.
    static void fullWidth(ReportRow& row, int32_t height)
    {
        row.heightTwips = height;
        row.startsGroup = true;
        row.cells.resize(1);
        ReportCell& cell = row.cells.front();
        cell.span = OrdinaryReport::kColumns;
        cell.verticalMerge = Merge::None;
        cell.centreVertically = false;
        cell.paragraphs.resize(3);
    }

    // Every paragraph of the full-width rows is plain 14-pt text; only the text and alignment
    // vary.
    static void paragraph(ReportParagraph& p, const std::string& text, Align align)
    {
        p.text = text;
        p.sizeHalfPoints = k14pt;
        p.plain = true;
        p.align = align;
    }

    void titleRow(ReportRow& row)
    {
        fullWidth(row, kTitleHeightTwips);
        auto& ps = row.cells.front().paragraphs;
        paragraph(ps[0], "三、检测结果", Align::Justify);
        paragraph(ps[1], "检  测  结   果", Align::Centre);
        paragraph(ps[2], "", Align::Justify);
    }

    static void cell(ReportCell& c, int32_t span, Merge merge, bool vcentre)
    {
        c.span = span;
        c.verticalMerge = merge;
        c.centreVertically = vcentre;
    }

    // The name and design cells start vertical merges that headerRow2 continues, so they span both
    // header rows; the third cell spans the six point columns.
    void headerRow1(ReportRow& row)
    {
        row.heightTwips = 0;
        row.startsGroup = true;
        row.cells.resize(3);
        cell(row.cells[0], 1, Merge::Restart, true);
        row.cells[0].setSingle("构件名称和描述", k12pt, true, Align::Centre);
        cell(row.cells[1], 1, Merge::Restart, true);
        row.cells[1].setSingle("设计厚度(mm)", k12pt, true, Align::Centre);
        cell(row.cells[2], 6, Merge::None, false);
        row.cells[2].setSingle("实 测 厚 度 (mm)", k14pt, true, Align::Centre);
    }

    // Eight cells: the two merge continuations, then the point columns numbered 1 to 6 under the
    // spanning heading above.
    void headerRow2(ReportRow& row)
    {
        row.heightTwips = 0;
        row.startsGroup = false;
        row.cells.resize(8);
        cell(row.cells[0], 1, Merge::Continue, true);
        row.cells[0].setSingle("", k12pt, true, Align::Centre);
        cell(row.cells[1], 1, Merge::Continue, true);
        row.cells[1].setSingle("", k12pt, true, Align::Centre);
        for (int i = 0; i < 6; ++i) {
            cell(row.cells[std::size_t(2 + i)], 1, Merge::None, false);
            row.cells[std::size_t(2 + i)].setSingle(std::to_string(i + 1), k14pt, true, Align::Centre);
        }
    }

    // Emits one row of the current component's block; m_component and m_rowInBlock carry the
    // position between calls, and false means every component has been written.
    bool dataRow(ReportRow& row)
    {
        if (m_component >= m_snapshot.components.size())
            return false;
        const ReportComponent& c = m_snapshot.components[m_component];
        const int32_t rows = OrdinaryReport::rowsOf(c.values.size());
        // A block of one row needs no merge; a block of three rows gives Restart, Continue,
        // Continue, so the name and design run down the whole block.
        const Merge merge = rows < 2 ? Merge::None : m_rowInBlock == 0 ? Merge::Restart : Merge::Continue;
        row.heightTwips = 0;
        row.startsGroup = m_rowInBlock == 0;
        row.cells.resize(8);
        cell(row.cells[0], 1, merge, false);
        cell(row.cells[1], 1, merge, false);
        if (m_rowInBlock == 0) {
            row.cells[0].setSingle(ReportText::withParenthesis(ReportText::fromGbk(c.name),
                                                               ReportText::fromGbk(c.description)));
            // m_text is one buffer reused for every number, which avoids a fresh string per cell.
            m_text.clear();
            ReportText::appendInt(m_text, c.design);
            row.cells[1].setSingle(m_text);
        } else {
            row.cells[0].setSingle("");
            row.cells[1].setSingle("");
        }
        // Points past the component's last value leave their cells empty, so a short final row
        // still has all eight cells.
        const std::size_t first = std::size_t(m_rowInBlock) * OrdinaryReport::kPointsPerRow;
        for (std::size_t k = 0; k < OrdinaryReport::kPointsPerRow; ++k) {
            m_text.clear();
            if (first + k < c.values.size())
                ReportText::appendInt(m_text, c.values[first + k]);
            cell(row.cells[2 + k], 1, Merge::None, false);
            row.cells[2 + k].setSingle(m_text, k14pt, true);
        }
        // The position advances only after the row is filled; finishing a block's last row moves
        // on to the next component's first row.
        if (++m_rowInBlock == rows) {
            m_rowInBlock = 0;
            ++m_component;
        }
        return true;
    }

    void conclusionRow(ReportRow& row)
    {
        fullWidth(row, kConclusionHeightTwips);
        auto& ps = row.cells.front().paragraphs;
        paragraph(ps[0], "四、检测结论：", Align::Justify);
        paragraph(ps[1], m_report.summary(), Align::Justify);
        paragraph(ps[2], "（以下空白）", Align::Centre);
    }

    const OrdinaryReport& m_report;
    const ReportSnapshot& m_snapshot;
    Stage m_stage = Stage::Title;
    std::size_t m_component = 0;
    int32_t m_rowInBlock = 0;
    std::string m_text;
};

std::string yearMonth(const ReportDate& date)
{
    std::string s;
    ReportText::appendInt(s, date.year);
    s += "年";
    ReportText::appendInt(s, date.month);
    s += "月";
    return s;
}

} // namespace

OrdinaryReport::OrdinaryReport(const ReportParameters& parameters, const ReportSnapshot& snapshot,
                               ReportDate reportDate)
    : m_parameters(parameters), m_snapshot(snapshot)
{
    // m_total counts every measured value and m_passed adds each component's qualified count;
    // these feed the per-point rule's rate.
    for (const ReportComponent& c : snapshot.components) {
        m_total += int32_t(c.values.size());
        m_passed += c.qualifiedCount;
    }

    const ReportParameters& p = parameters;
    using ReportText::fromGbk;
    // The fields appear in this order, as label and UTF-8 value pairs, with the parameters' texts
    // converted from GBK.
    m_fields = {
        {"报告编号", fromGbk(p.reportNumber)},
        {"工程名称", fromGbk(p.projectName)},
        {"强度等级", fromGbk(p.strengthGrade)},
        {"工程地址", fromGbk(p.projectAddress)},
        {"工程结构", fromGbk(p.projectStructure)},
        {"检测仪器", fromGbk(p.testInstrument)},
        {"参检人员", fromGbk(p.personnel)},
        {"检测内容", fromGbk(p.testContent)},
        {"委托单位", fromGbk(p.client)},
        {"检测单位", fromGbk(p.testingUnit)},
        {"施工单位", fromGbk(p.constructionUnit)},
        {"监理单位", fromGbk(p.supervisionUnit)},
        {"设计单位", fromGbk(p.designUnit)},
        {"开工日期", ReportText::longDate(p.startDate)},
        {"检测日期", ReportText::longDate(p.testDate)},
        {"报告日期", ReportText::longDate(reportDate)},
        {"工程概况", projectDescription()},
    };
}

// Under the per-point rule the constructor's totals are used; any other rule takes the snapshot's
// own summary figures.
int64_t OrdinaryReport::judgedCount() const
{
    return perPointRule() ? m_total : m_snapshot.summary.judgedCount();
}

int64_t OrdinaryReport::passingCount() const
{
    return perPointRule() ? m_passed : m_snapshot.summary.passingCount();
}

std::string OrdinaryReport::rateText() const
{
    return rule().rateText(passingCount(), judgedCount());
}

std::string OrdinaryReport::verdict() const
{
    return AcceptanceRule::verdictText(rule().verdict(passingCount(), judgedCount()));
}

// Per-point rule wording; the two phrasings around the counts are chosen by whether the snapshot
// holds any components.
std::string OrdinaryReport::summary() const
{
    if (!perPointRule())
        return ruleSummary();
    const std::string name = ReportText::fromGbk(m_parameters.projectName);
    std::string s = "    本次检测的" + name;
    s += m_snapshot.components.empty() ? "工程楼板厚度共计" : "楼板厚度共计";
    ReportText::appendInt(s, m_total);
    s += "点，其中合格点";
    ReportText::appendInt(s, m_passed);
    s += m_snapshot.components.empty() ? "点个，合格点率为" : "个，合格点率为";
    s += rateText() + "%，" + name + "工程的楼板厚度检测结果为" + verdict() + "。";
    return s;
}

std::string OrdinaryReport::ruleSummary() const
{
    const AcceptanceRule& r = rule();
    const ProjectSummary& figures = m_snapshot.summary;
    const std::string name = ReportText::fromGbk(m_parameters.projectName);
    std::string s = "    依据";
    // A GB 50204 rule is cited by the standard's name, with a note when its two samples are
    // combined; any other rule is cited by its title in quotes.
    s += r.kind == AcceptanceRule::Kind::Gb50204 ? " GB 50204-2015 附录F" : "“" + r.title() + "”";
    if (r.kind == AcceptanceRule::Kind::Gb50204 && r.combined)
        s += "（两次抽样合计）";
    s += "，板厚允许偏差";
    // The minus tolerance is printed negated, widened first so that negation cannot overflow: plus
    // 8 and minus -5 read "+8mm/−5mm".
    if (r.tolerance == AcceptanceRule::Tolerance::Fixed)
        s += " +" + std::to_string(r.plus) + "mm/−" + std::to_string(-int64_t(r.minus)) + "mm";
    else
        s += "按各构件的设计要求";
    s += "，本次检测的" + name;
    // A slab-mean rule reports slabs and passing slabs; every other rule reports points and
    // passing points.
    if (r.judged == AcceptanceRule::Judged::SlabMean) {
        s += "楼板共" + std::to_string(figures.slabs) + "块（按各板测点厚度平均值判定），其中合格" +
             std::to_string(figures.passingSlabs) + "块，合格率为";
    } else {
        s += "楼板厚度共计" + std::to_string(figures.points) + "点，其中合格点" +
             std::to_string(figures.passingPoints) + "个，合格点率为";
    }
    s += rateText() + "%（合格标准 ≥ " + AcceptanceRule::percentText(r.passPermille) + "%），" + name +
         "工程的楼板厚度检测结果为" + verdict();
    // When the summary's verdict is Resample, the text adds that the same number of slabs must be
    // sampled again.
    if (figures.verdict == AcceptanceRule::Verdict::Resample)
        s += "，应再抽取相同数量的楼板进行检验";
    return s + "。";
}

// Two paragraphs, each indented by four spaces and split by a newline, with the start date given
// as year and month only.
std::string OrdinaryReport::projectDescription() const
{
    const ReportParameters& p = m_parameters;
    using ReportText::fromGbk;
    const std::string name = fromGbk(p.projectName);
    const std::string builder = fromGbk(p.constructionUnit);
    return "    " + name + "工程位于" + fromGbk(p.projectAddress) + "，为" + fromGbk(p.projectStructure) + "结构。由" +
           builder + "施工，开工时间为" + yearMonth(p.startDate) + "。根据设计要求，混凝土设计强度等级为" +
           fromGbk(p.strengthGrade) + "。\n    受" + builder + "委托，我所对" + name + "非金属板厚度进行了检测。 ";
}

// The returned source refers to this report and to the snapshot member, so it must not outlive the
// report.
std::unique_ptr<ReportTableSource> OrdinaryReport::table() const
{
    return std::make_unique<OrdinaryTable>(*this, m_snapshot);
}
