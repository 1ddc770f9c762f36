// Acceptance rules and the project summary: every preset and a custom rule
// at and around its thresholds, slab means, slabs without points, and the
// rule file with its refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>

#include "DocFixture.h"
#include "TempDir.h"
#include "document/AcceptanceRuleFile.h"
#include "document/AcceptanceRuleSetting.h"
#include "document/ProjectSummary.h"
#include "platform/tempfolder/TempFolder.h"

namespace {

using Rule = AcceptanceRule;

// Input for one component in `summarize`, filled by aggregate initialisation in the order design,
// plus, minus, values, checked; a case such as {100, 8, -5, {}} leaves `checked` true. The default
// design and +8/-5 tolerance are the ones `rate` relies on.
struct Slab {
    int32_t design = 100;
    int32_t plus = 8;
    int32_t minus = -5;
    std::vector<int32_t> values;
    bool checked = true;
};

// Lets the case tables write a braced list of Slab aggregates inline wherever a std::vector<Slab>
// is expected.
std::vector<Slab> slabs(std::initializer_list<Slab> list)
{
    return list;
}

// `total` one-point slabs (design 100, +8/-5) of which `passing` lie at the
// design and the others 6 mm under it: the same rate for points and slabs,
// under every tolerance the cases use.
std::vector<Slab> rate(int passing, int total)
{
    // One default Slab per component; only its single value is set below.
    std::vector<Slab> out(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i)
        out[std::size_t(i)].values = {i < passing ? 100 : 94};
    return out;
}

// Builds one component per Slab, named S0, S1 and so on, loads them all into a fresh document and
// returns the rule's summary of it.
ProjectSummary summarize(const std::vector<Slab>& list, const Rule& rule)
{
    std::vector<ComponentRecord> records;
    for (const Slab& s : list) {
        // The name uses the count before the push, so the first component is S0.
        records.push_back(makeComponent("S" + std::to_string(records.size()), s.design, s.plus, s.minus, s.values));
        // An unchecked Slab becomes checkFlag 0, which the summary leaves out of every count.
        records.back().checkFlag = s.checked ? 1 : 0;
    }
    CSondrelDoc doc;
    doc.replaceComponents(std::move(records));
    return ProjectSummary::of(doc, rule);
}

// Builds a Custom rule. A Fixed tolerance is always ±3 here, and a negative `resample` means no
// resample band. For example custom(T::Fixed, J::Point, 855, 750) passes from 85.5 % and resamples
// from 75.0 %.
Rule custom(Rule::Tolerance tolerance, Rule::Judged judged, int32_t pass, int32_t resample = -1)
{
    Rule rule;
    rule.kind = Rule::Kind::Custom;
    rule.tolerance = tolerance;
    if (tolerance == Rule::Tolerance::Fixed) {
        rule.plus = 3;
        rule.minus = -3;
    }
    rule.judged = judged;
    rule.passPermille = pass;
    // Any resample of 0 or more turns the band on, 0 included.
    rule.resampleBand = resample >= 0;
    rule.resamplePermille = resample < 0 ? 0 : resample;
    return rule;
}

Rule fromFile(const std::string& utf8Text)
{
    // Rule files are read as GBK, so the UTF-8 source text is encoded first.
    const AcceptanceRuleFile::Reading reading = AcceptanceRuleFile::parse(GbkCodec::encode(utf8Text));
    // A failed parse is reported with its first error, but the rule is still returned, so the case
    // then fails on its counts as well.
    EXPECT_TRUE(reading.ok()) << (reading.ok() ? "" : reading.errors.front());
    return reading.rule;
}

// One parameterised case: the expected numbers of judged slabs, passing slabs, points and passing
// points, then the rate text and the verdict text.
struct RuleCase {
    const char* name;
    Rule rule;
    std::vector<Slab> slabs;
    int64_t slabCount, passingSlabs, points, passingPoints;
    const char* rate;
    const char* verdict;
};

class RuleCases : public testing::TestWithParam<RuleCase> {};

} // namespace

// Summarises each case's slabs under its rule and compares every count, the displayed rate and the
// verdict.
TEST_P(RuleCases, CountsRateAndVerdict)
{
    const RuleCase& c = GetParam();
    const ProjectSummary s = summarize(c.slabs, c.rule);
    EXPECT_EQ(s.slabs, c.slabCount);
    EXPECT_EQ(s.passingSlabs, c.passingSlabs);
    EXPECT_EQ(s.points, c.points);
    EXPECT_EQ(s.passingPoints, c.passingPoints);
    EXPECT_EQ(s.rateText(), c.rate);
    EXPECT_STREQ(s.verdictText(), c.verdict);
}

// gb50204(true) is the combined-sample variant: as the preset cases show, 70 % to 79.9 % fails
// outright under it instead of asking for a resample.
const Rule kGb = Rule::gb50204();
const Rule kGbCombined = Rule::gb50204(true);
const Rule kDefault = Rule::perPoint();
using T = Rule::Tolerance;
using J = Rule::Judged;

// Slabs that pass under the default rule's per-component rate count as
// passing slabs there too; the rate is then of points.
INSTANTIATE_TEST_SUITE_P(
    Presets, RuleCases,
    testing::Values(
        // The written judgement: 90.0 % of points, single precision, rounded for display.
        RuleCase{"default_9_of_10", kDefault, rate(9, 10), 10, 9, 10, 9, "90.0", "合格"},
        RuleCase{"default_8_of_9", kDefault, rate(8, 9), 9, 8, 9, 8, "88.9", "不合格"},
        RuleCase{"default_900_of_1000", kDefault, rate(900, 1000), 1000, 900, 1000, 900, "90.0", "合格"},
        RuleCase{"default_899_of_1000", kDefault, rate(899, 1000), 1000, 899, 1000, 899, "89.9", "不合格"},
        // 89.99 % shows as 90.0 and still fails, as the report has always said.
        RuleCase{"default_8999_of_10000", kDefault, rate(8999, 10000), 10000, 8999, 10000, 8999, "90.0", "不合格"},
        RuleCase{"default_no_points", kDefault, slabs({{100, 8, -5, {}}}), 0, 0, 0, 0, "0.0", "不合格"},
        // Stored tolerance +8/-5: 109 fails on its own, 95 and 108 pass.
        RuleCase{"default_own_tolerance", kDefault, slabs({{100, 8, -5, {95, 108, 109}}}), 1, 0, 3, 2, "66.7",
                 "不合格"},
        // GB 50204: slabs, 80 % / 70 %, exact.
        RuleCase{"gb_80", kGb, rate(800, 1000), 1000, 800, 1000, 800, "80.0", "合格"},
        RuleCase{"gb_79_9", kGb, rate(799, 1000), 1000, 799, 1000, 799, "79.9", "需复检"},
        RuleCase{"gb_79_975_cut_not_rounded", kGb, rate(3199, 4000), 4000, 3199, 4000, 3199, "79.9", "需复检"},
        RuleCase{"gb_70", kGb, rate(700, 1000), 1000, 700, 1000, 700, "70.0", "需复检"},
        RuleCase{"gb_69_9", kGb, rate(699, 1000), 1000, 699, 1000, 699, "69.9", "不合格"},
        RuleCase{"gb_4_of_5", kGb, rate(4, 5), 5, 4, 5, 4, "80.0", "合格"},
        RuleCase{"gb_7_of_9", kGb, rate(7, 9), 9, 7, 9, 7, "77.7", "需复检"},
        RuleCase{"gb_combined_80", kGbCombined, rate(800, 1000), 1000, 800, 1000, 800, "80.0", "合格"},
        RuleCase{"gb_combined_79_9", kGbCombined, rate(799, 1000), 1000, 799, 1000, 799, "79.9", "不合格"},
        RuleCase{"gb_combined_70", kGbCombined, rate(700, 1000), 1000, 700, 1000, 700, "70.0", "不合格"},
        // The mean decides, exactly at the limits +10/-5 whatever the component stores.
        RuleCase{"gb_mean_at_limits", kGb,
                 slabs({{100, 8, -5, {110, 110, 110}}, {100, 8, -5, {95, 95, 95}}, {100, 8, -5, {111, 109}},
                        {100, 1, -1, {90, 100, 110}}}),
                 4, 4, 11, 9, "100.0", "合格"},
        RuleCase{"gb_mean_just_out", kGb,
                 slabs({{100, 8, -5, {110, 110, 111}}, {100, 8, -5, {95, 95, 94}}, {200, 8, -5, {205}}}), 3, 1, 7, 5,
                 "33.3", "不合格"},
        // Slabs without points and unchecked components count nowhere.
        RuleCase{"gb_slabs_without_points", kGb,
                 slabs({{100, 8, -5, {}}, {100, 8, -5, {100}}, {100, 8, -5, {}}, {100, 8, -5, {50}, false}}), 1, 1, 1,
                 1, "100.0", "合格"},
        RuleCase{"gb_nothing_judged", kGb, slabs({{100, 8, -5, {}}}), 0, 0, 0, 0, "0.0", "不合格"},
        RuleCase{"gb_large_values_exact", kGb,
                 slabs({{2147483600, 0, 0, {2147483647, 2147483647, 2147483600}},
                        {-2147483600, 0, 0, {-2147483608, -2147483600, -2147483600}}}),
                 2, 1, 6, 3, "50.0", "不合格"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Custom, RuleCases,
    testing::Values(
        // Fixed ±3 on points, 85.5 % to pass, a band from 75 %.
        RuleCase{"point_85_5", custom(T::Fixed, J::Point, 855, 750), rate(855, 1000), 1000, 855, 1000, 855, "85.5",
                 "合格"},
        RuleCase{"point_85_4", custom(T::Fixed, J::Point, 855, 750), rate(854, 1000), 1000, 854, 1000, 854, "85.4",
                 "需复检"},
        RuleCase{"point_75", custom(T::Fixed, J::Point, 855, 750), rate(750, 1000), 1000, 750, 1000, 750, "75.0",
                 "需复检"},
        RuleCase{"point_74_9", custom(T::Fixed, J::Point, 855, 750), rate(749, 1000), 1000, 749, 1000, 749, "74.9",
                 "不合格"},
        RuleCase{"no_band", custom(T::Fixed, J::Point, 855), rate(854, 1000), 1000, 854, 1000, 854, "85.4", "不合格"},
        // Points judged one by one, with fixed ±3: 104 fails although the stored +8 allows it.
        RuleCase{"point_fixed", custom(T::Fixed, J::Point, 500), slabs({{100, 8, -5, {100, 103, 104, 97}}}), 1, 1, 4,
                 3, "75.0", "合格"},
        // Slab means against each component's own tolerance.
        RuleCase{"slab_own_tolerance", custom(T::Components, J::SlabMean, 1000),
                 slabs({{100, 8, -5, {90, 126}}, {100, 1, -1, {98, 105}}}), 2, 1, 4, 0, "50.0", "不合格"},
        // The same from a rule file, with both samples combined.
        RuleCase{"file_slab_combined",
                 fromFile("# 本中心\nkind=custom\nname=本中心规则\ntolerance=fixed\nplus=10\nminus=-5\n"
                          "judged=slab\npass=80\nresample=70\ncombined=yes\n"),
                 rate(799, 1000), 1000, 799, 1000, 799, "79.9", "不合格"},
        RuleCase{"file_point_band",
                 fromFile("kind=custom\r\ntolerance = components\r\njudged=point\r\npass=90%\r\nresample=80.5\r\n"),
                 rate(805, 1000), 1000, 805, 1000, 805, "80.5", "需复检"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(ProjectSummary, LinesHoldExactMeansAndTheSlabVerdict)
{
    // The middle slab has no points, and the last has mean 105 from 94 and 116.
    const ProjectSummary s = summarize(slabs({{100, 8, -5, {101, 101, 102}}, {120, 8, -5, {}}, {100, 8, -5, {94, 116}}}),
                                       kGb);
    ASSERT_EQ(s.lines.size(), 3u);
    const ProjectSummary::Line& a = s.lines[0];
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(a.points, 3);
    // 101 + 101 + 102 = 304, a mean of 101.33, which is 4/3 above the design of 100.
    EXPECT_EQ(a.sum, 304);
    EXPECT_DOUBLE_EQ(a.mean(), 304.0 / 3.0);
    EXPECT_DOUBLE_EQ(a.meanDeviation(), 4.0 / 3.0);
    EXPECT_EQ(a.minimum, 101);
    EXPECT_EQ(a.maximum, 102);
    EXPECT_TRUE(a.passes);
    // The GB limits are design -5 and +10 (95 to 110), not the stored +8/-5.
    EXPECT_EQ(a.limits.lower, 95);
    EXPECT_EQ(a.limits.upper, 110);
    EXPECT_FALSE(s.lines[1].judged());
    // A slab that is not judged still gets its limits: design 120 + 10 = 130.
    EXPECT_EQ(s.lines[1].limits.upper, 130);
    // Mean 105 passes although neither point does.
    EXPECT_TRUE(s.lines[2].passes);
    // 94 and 116 are both outside the tolerance, yet the slab passes on its mean.
    EXPECT_EQ(s.lines[2].passingPoints, 0);
}

TEST(ProjectSummary, HistogramCountsDeviationsInAscendingMillimetres)
{
    // Deviations: -2, 0, 3, -2 from the first slab and -2, 0, 7 from the second. The third slab is
    // unchecked and the fourth has no points, so neither adds a bin.
    const std::vector<Slab> list = slabs({{100, 8, -5, {98, 100, 103, 98}}, {200, 8, -5, {198, 200, 207}},
                                          {300, 8, -5, {290}, false}, {50, 8, -5, {}}});
    const ProjectSummary s = summarize(list, kDefault);
    std::vector<std::pair<int64_t, int64_t>> bins;
    for (const ProjectSummary::Bin& b : s.histogram)
        bins.emplace_back(b.deviation, b.count);
    // The -2 bin gathers two deviations from the first slab and one from the second.
    EXPECT_EQ(bins, (std::vector<std::pair<int64_t, int64_t>>{{-2, 2 + 1}, {0, 2}, {3, 1}, {7, 1}}));

    // Deviations too far apart for one slot per millimetre come out the same way.
    const ProjectSummary wide = summarize(slabs({{0, 8, -5, {-2000000000, 2000000000, 5, 5}}}), kDefault);
    // Design 0 makes each value its own deviation: -2e9, 5, 5 and 2e9 give three bins, the two 5s
    // sharing one.
    ASSERT_EQ(wide.histogram.size(), 3u);
    EXPECT_EQ(wide.histogram[0].deviation, -2000000000);
    EXPECT_EQ(wide.histogram[1].deviation, 5);
    EXPECT_EQ(wide.histogram[1].count, 2);
    EXPECT_EQ(wide.histogram[2].deviation, 2000000000);
    // An empty document yields no bins at all.
    EXPECT_TRUE(summarize({}, kGb).histogram.empty());

    // Many scattered deviations, with repeats: ascending, each counted once.
    Slab scattered{0, 8, -5, {}};
    // A fixed-seed linear congruential sequence keeps the run repeatable. Roughly 30 % of the
    // values fold into 0 to 6 so that repeats occur; the rest are raw 32-bit values spread over
    // the whole int32 range.
    uint32_t x = 7;
    for (int i = 0; i < 3000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined.
        x = x * 1664525u + 1013904223u;
        scattered.values.push_back(int32_t(x % 1000 < 300 ? x % 7 : x));
    }
    // The expected bins come from std::map, which both counts and orders the values independently
    // of the summary code.
    std::map<int64_t, int64_t> expected;
    for (int32_t v : scattered.values)
        ++expected[v];
    std::map<int64_t, int64_t> got;
    // Starting at the smallest int64 lets the first bin pass. The strict greater-than then proves
    // both ascending order and that no deviation appears in two bins.
    int64_t previous = std::numeric_limits<int64_t>::min();
    for (const ProjectSummary::Bin& b : summarize({scattered}, kDefault).histogram) {
        EXPECT_GT(b.deviation, previous);
        previous = b.deviation;
        got[b.deviation] = b.count;
    }
    EXPECT_EQ(got, expected);
}

TEST(ProjectSummary, DefaultRuleAgreesWithThePointJudgement)
{
    // The per-point rule passes exactly the points the document calls qualified.
    CSondrelDoc doc;
    // Four components of twelve points each, 48 points in all.
    fillDocument(doc, 4, 12);
    for (int32_t i = 0; i < doc.componentCount(); ++i)
        doc.component(i).checkFlag = 1;
    const ProjectSummary s = ProjectSummary::of(doc, kDefault);
    int64_t qualified = 0;
    for (int32_t c = 0; c < doc.componentCount(); ++c)
        for (int32_t p = 0; p < doc.component(c).pointCount; ++p)
            qualified += doc.inTolerance(c, p);
    EXPECT_EQ(s.passingPoints, qualified);
    EXPECT_EQ(s.points, 48);
}

TEST(AcceptanceRule, TitlesNameTheRuleApplied)
{
    EXPECT_EQ(kDefault.title(), "逐点判定（按构件允许偏差，合格点率 ≥ 90%）");
    EXPECT_EQ(kGb.title(), "GB 50204-2015 附录F 板厚");
    EXPECT_EQ(kGbCombined.title(), "GB 50204-2015 附录F 板厚，含复检（两次抽样合计）");
    // An unnamed custom rule shows the generic custom title; once it has a name, the name is the
    // title.
    Rule c = custom(T::Fixed, J::Point, 900);
    EXPECT_EQ(c.title(), "自定义");
    c.name = "本中心规则";
    EXPECT_EQ(c.title(), "本中心规则");
}

TEST(AcceptanceRuleFile, WritesAndReadsBackEveryKind)
{
    TempDir dir;
    Rule named = custom(T::Fixed, J::SlabMean, 855, 700);
    named.name = "本中心板厚（2024）";
    named.combined = true;
    // Every preset plus two custom rules, one named with fixed tolerance and a resample band, must
    // read back equal to what was written.
    for (const Rule& rule : {kDefault, kGb, kGbCombined, named, custom(T::Components, J::Point, 1000)}) {
        // The same path serves every rule, so each write replaces the previous file.
        const std::string path = dir.file("规则.txt");
        std::string error;
        ASSERT_TRUE(AcceptanceRuleFile::write(path, rule, &error)) << error;
        const AcceptanceRuleFile::Reading back = AcceptanceRuleFile::read(path);
        ASSERT_TRUE(back.ok()) << back.errors.front();
        EXPECT_EQ(back.rule, rule) << rule.title();
    }
    // GBK lines ending in CR LF, for the editors laboratories use.
    ASSERT_TRUE(AcceptanceRuleFile::write(dir.file("named.txt"), named));
    // The raw bytes are checked, because reading back through the parser would not show the
    // encoding or the line ends.
    const std::vector<unsigned char> bytes = TempDir::read(dir.file("named.txt"));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find(GbkCodec::encode("\r\nname=本中心板厚（2024）\r\n")), std::string::npos) << text;

    Rule broken = named;
    // 900 permille is above the 855 pass threshold, so the write is refused with the same message
    // the parser gives, and no file is created.
    broken.resamplePermille = 900;
    std::string error;
    EXPECT_FALSE(AcceptanceRuleFile::write(dir.file("broken.txt"), broken, &error));
    EXPECT_EQ(error, "复检下限应不低于 0% 且低于合格率");
    EXPECT_FALSE(std::filesystem::exists(dir.file("broken.txt")));
}

TEST(AcceptanceRuleFile, RefusesEveryBadLineWithItsReason)
{
    // Each text comes with the complete list of errors it must produce; the list is compared as a
    // whole, so the count and order of messages matter.
    const struct {
        std::string text;
        std::vector<std::string> errors;
    } cases[] = {
        {"", {"缺少项目 kind（default、gb50204-2015 或 custom）"}},
        {"kind=strict\n", {"第1行：kind 应为 default 或 gb50204-2015 或 custom，而不是“strict”"}},
        {"kind=custom\ntolerance fixed\nfoo=1\njudged=mean\npass=80\npass=81\n",
         {"第2行：应为“项目=值”，而不是“tolerance fixed”", "第3行：未知的项目“foo”", "第6行：项目“pass”重复（第5行已有）",
          "缺少项目 tolerance（components 或 fixed）", "第4行：judged 应为 point 或 slab，而不是“mean”"}},
        {"kind=custom\ntolerance=fixed\nplus=ten\njudged=slab\npass=80.25\nresample=-1\n",
         {"缺少项目 minus（负偏差，mm，负数）", "第3行：plus 应为整数（mm），而不是“ten”",
          "第5行：pass 应为 0 到 100 之间的百分数（至多一位小数），而不是“80.25”",
          "第6行：resample 应为 0 到 100 之间的百分数（至多一位小数），而不是“-1”"}},
        {"kind=custom\ntolerance=components\nplus=10\njudged=point\npass=101\n",
         {"第3行：项目 plus 不用于tolerance=components（偏差取自构件）",
          "第5行：pass 应为 0 到 100 之间的百分数（至多一位小数），而不是“101”"}},
        {"kind=custom\ntolerance=fixed\nplus=10\nminus=5\njudged=point\npass=80\n", {"负偏差应在 -100000 到 0 mm 之间"}},
        {"kind=custom\ntolerance=fixed\nplus=10\nminus=-5\njudged=point\npass=80\nresample=80\n",
         {"复检下限应不低于 0% 且低于合格率"}},
        {"kind=custom\ntolerance=components\njudged=point\npass=0\n", {"合格率应大于 0% 且不超过 100%"}},
        {"kind=gb50204-2015\npass=90\ncombined=maybe\n",
         {"第2行：项目 pass 不用于规则 gb50204-2015", "第3行：combined 应为 yes 或 no，而不是“maybe”"}},
        {"kind=default\ncombined=yes\n", {"第2行：项目 combined 不用于规则 default"}},
        {"\xEF\xBB\xBFkind=default\n", {"文件以 UTF-8 标记开头：验收规则文件应以 GBK 编码保存"}},
        // A long line is quoted only in part, never in the middle of a character.
        {"kind=default\n" + std::string(59, 'x') + "板厚板厚",
         {"第2行：应为“项目=值”，而不是“" + std::string(59, 'x') + "…”"}},
    };
    // Each text is parsed directly from memory, with no file involved.
    for (const auto& c : cases) {
        const std::string& text = c.text;
        const bool raw = text.rfind("\xEF\xBB\xBF", 0) == 0;  // a UTF-8 mark GBK cannot hold
        // Every other text is encoded to GBK first, as a saved rule file would be.
        const AcceptanceRuleFile::Reading reading = AcceptanceRuleFile::parse(raw ? text : GbkCodec::encode(text));
        EXPECT_EQ(reading.errors, c.errors) << c.text;
        // Any reading with errors yields the default per-point rule, never a half-filled one.
        EXPECT_EQ(reading.rule, kDefault) << c.text;
    }
}

TEST(AcceptanceRuleFile, RefusesFilesThatAreNoRuleText)
{
    // Three refusals before any parsing: a file that cannot be opened, one of kMaxSize + 1 bytes,
    // and one holding zero bytes.
    TempDir dir;
    EXPECT_EQ(AcceptanceRuleFile::read(dir.file("missing.txt")).errors,
              std::vector<std::string>{"无法打开验收规则文件"});
    std::ofstream(dir.file("big.txt")) << std::string(AcceptanceRuleFile::kMaxSize + 1, '#');
    EXPECT_EQ(AcceptanceRuleFile::read(dir.file("big.txt")).errors,
              std::vector<std::string>{"文件超过 64 KB，不是验收规则文件"});
    // The explicit length 15 keeps both zero bytes (13 characters plus 2), which a C string would
    // cut off; binary mode keeps the bytes as they are.
    std::ofstream(dir.file("binary.lby"), std::ios::binary) << std::string("kind=default\n\0\0", 15);
    EXPECT_EQ(AcceptanceRuleFile::read(dir.file("binary.lby")).errors,
              std::vector<std::string>{"文件含有零字节，不是验收规则文本文件"});
}

TEST(AcceptanceRuleSetting, RemembersTheRuleInTheTemporaryFolder)
{
    TempDir dir;
    // Points the temporary folder at the test directory, so load and save touch nothing outside
    // it. Before any save, load gives the default rule.
    const TempFolder::BaseOverride base(dir.path().string());
    EXPECT_EQ(AcceptanceRuleSetting::load(), kDefault);
    Rule named = custom(T::Fixed, J::SlabMean, 855, 700);
    named.name = "本中心板厚";
    for (const Rule& rule : {kGbCombined, named, kDefault}) {
        ASSERT_TRUE(AcceptanceRuleSetting::save(rule));
        EXPECT_EQ(AcceptanceRuleSetting::load(), rule) << rule.title();
    }
    // The first candidate path is where save wrote. The stored record has the fixed size kSize
    // whatever rule it holds.
    const std::string file = AcceptanceRuleSetting::file().candidatePath(TempFolder::path(), 0);
    EXPECT_EQ(TempDir::read(file).size(), AcceptanceRuleSetting::kSize);

    // A remembered rule that cannot be used leaves the per-point rule in force.
    Rule unusable = named;
    // 2000 permille is 200 %, outside the range parse accepts.
    unusable.passPermille = 2000;
    std::vector<char> bytes = AcceptanceRuleSetting::serialize(unusable);
    Rule read = kGb;
    EXPECT_FALSE(AcceptanceRuleSetting::parse(bytes.data(), bytes.size(), read));
    // A refused parse leaves the output rule untouched.
    EXPECT_EQ(read, kGb);
    bytes = AcceptanceRuleSetting::serialize(named);
    // The byte after the signature and name fields is taken here as the kind; overwriting it with
    // 7 gives a value no kind has.
    bytes[SettingsFile::kSignatureWidth + AcceptanceRuleSetting::kNameWidth] = 7;  // no such kind
    EXPECT_FALSE(AcceptanceRuleSetting::parse(bytes.data(), bytes.size(), read));
    // The corrupted bytes are written straight to the setting file, so load must detect them
    // itself and fall back to the default rule.
    ASSERT_TRUE(AcceptanceRuleSetting::file().write(TempFolder::path(), bytes));
    EXPECT_EQ(AcceptanceRuleSetting::load(), kDefault);
}
