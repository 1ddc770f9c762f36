// sondrel-cli summary: the JSON under each way of naming a rule, and the
// exit statuses of the other verbs.
#include <gtest/gtest.h>

#include <fstream>

#include "LbyBuilder.h"
#include "ShellRun.h"
#include "TempDir.h"
#include "document/AcceptanceRuleSetting.h"
#include "platform/tempfolder/TempFolder.h"

namespace {

// Two slabs with points, a checked one without and an unchecked one.
std::string survey(const TempDir& dir)
{
    // The file lives in the test's folder and is removed with it.
    const std::string path = dir.file("survey.lby");
    // Entries give name, description, design, plus, minus, check flag, values and point numbers.
    // The unchecked C4 stays out of the summary, so slabs count 2 and points 7 (3 + 4). The
    // checked slab without points appears with a null mean and pass.
    LbyBuilder()
        .file({{gbk("一层板"), "", 120, 8, -5, 1, {118, 125, 131}, {}},
               {gbk("二层板"), "", 100, 8, -5, 1, {95, 100, 110, 104}, {}},
               {gbk("空板"), "", 100, 8, -5, 1, {}, {}},
               {"C4", "", 100, 8, -5, 0, {50}, {}}})
        .save(path);
    return path;
}

// Standard output and status; standard error is dropped, or taken instead
// of standard output with `stderrOnly`. The remembered rule comes from a
// temporary folder of the test's own.
ShellRun summary(const TempDir& dir, const std::string& args, bool stderrOnly = false)
{
    // TMPDIR points the tool at the test's folder. In `2>&1 >/dev/null` the shell first copies
    // standard error onto the pipe and then sends standard output to /dev/null, so only standard
    // error is captured.
    return runShell("TMPDIR=" + dir.path().string() + " " + SONDREL_CLI + " summary " + args
                    + (stderrOnly ? " 2>&1 >/dev/null" : " 2>/dev/null"));
}

// Against design 120, the values 118, 125 and 131 deviate -2, 5 and 11. Against design 100, the
// values 95, 100, 110 and 104 deviate -5, 0, 10 and 4. Both presets expect the same histogram.
const char* const kHistogram = "\"histogram\": [{\"deviation\": -5, \"count\": 1}, {\"deviation\": -2, \"count\": 1}, "
                               "{\"deviation\": 0, \"count\": 1}, {\"deviation\": 4, \"count\": 1}, "
                               "{\"deviation\": 5, \"count\": 1}, {\"deviation\": 10, \"count\": 1}, "
                               "{\"deviation\": 11, \"count\": 1}]}\n";

} // namespace

TEST(SummaryCli, PrintsThePresetsExactly)
{
    TempDir dir;
    const std::string in = survey(dir);
    // Under the fixed +10/-5 only 131 (+11) fails, giving 6 of 7 points. The slab means deviate
    // +4.67 and +2.25, so both slabs pass and the rate is 100.0.
    const ShellRun gb = summary(dir, "--rule gb50204-2015 " + in);
    EXPECT_EQ(gb.status, 0);
    EXPECT_EQ(gb.out, std::string("{\"rule\": \"GB 50204-2015 附录F 板厚\", \"tolerance\": {\"plus\": 10, \"minus\": -5}, "
                                  "\"judged\": \"slab\", \"slabs\": 2, \"passingSlabs\": 2, \"points\": 7, "
                                  "\"passingPoints\": 6, \"rate\": 100.0, \"verdict\": \"合格\", \"components\": [\n"
                                  "  {\"name\": \"一层板\", \"points\": 3, \"mean\": 124.66666666666667, \"pass\": true},\n"
                                  "  {\"name\": \"二层板\", \"points\": 4, \"mean\": 102.25, \"pass\": true},\n"
                                  "  {\"name\": \"空板\", \"points\": 0, \"mean\": null, \"pass\": null}], ")
                          + kHistogram);

    // The written judgement: 5 of 7 points within each component's own +8/-5.
    const ShellRun byPoint = summary(dir, "--rule default " + in);
    // The own limits 115..128 and 95..108 reject 131 and 110, so 5 / 7 = 71.4%, below 90%.
    EXPECT_EQ(byPoint.status, 0);
    EXPECT_EQ(byPoint.out,
              std::string("{\"rule\": \"逐点判定（按构件允许偏差，合格点率 ≥ 90%）\", \"tolerance\": null, "
                          "\"judged\": \"point\", \"slabs\": 2, \"passingSlabs\": 0, \"points\": 7, "
                          "\"passingPoints\": 5, \"rate\": 71.4, \"verdict\": \"不合格\", \"components\": [\n"
                          "  {\"name\": \"一层板\", \"points\": 3, \"mean\": 124.66666666666667, \"pass\": false},\n"
                          "  {\"name\": \"二层板\", \"points\": 4, \"mean\": 102.25, \"pass\": false},\n"
                          "  {\"name\": \"空板\", \"points\": 0, \"mean\": null, \"pass\": null}], ")
                  + kHistogram);
}

TEST(SummaryCli, TakesARuleFileOrTheRememberedRule)
{
    TempDir dir;
    const std::string in = survey(dir);
    const std::string rule = dir.file("本中心.rule");
    // The file is written in binary so the encoded bytes reach it unchanged. Of the slab mean
    // deviations +4.67 and +2.25, only the second is within ±3. That gives 50%, below pass=60 but
    // not below resample=40. The points within ±3 are 118 (-2) and 100 (0).
    std::ofstream(rule, std::ios::binary) << gbk("# 本中心\nkind=custom\nname=本中心\ntolerance=fixed\nplus=3\n"
                                                 "minus=-3\njudged=slab\npass=60\nresample=40\n");
    const ShellRun custom = summary(dir, "--rule " + rule + " " + in);
    EXPECT_EQ(custom.status, 0);
    for (const char* part : {"{\"rule\": \"本中心\", \"tolerance\": {\"plus\": 3, \"minus\": -3}, \"judged\": \"slab\", "
                             "\"slabs\": 2, \"passingSlabs\": 1, \"points\": 7, \"passingPoints\": 2, \"rate\": 50.0, "
                             "\"verdict\": \"需复检\"",
                             "\"points\": 3, \"mean\": 124.66666666666667, \"pass\": false}"})
        EXPECT_NE(custom.out.find(part), std::string::npos) << part << "\n" << custom.out;

    // Without --rule: the per-point rule, until the program remembers another.
    EXPECT_NE(summary(dir, in).out.find("\"judged\": \"point\""), std::string::npos);
    {
        // Within this block the temporary folder base is the test's folder, so the rule is saved
        // where the tool, started with TMPDIR set to that folder, finds it.
        const TempFolder::BaseOverride base(dir.path().string());
        ASSERT_TRUE(AcceptanceRuleSetting::save(AcceptanceRule::gb50204(true)));
    }
    const ShellRun remembered = summary(dir, in);
    EXPECT_NE(remembered.out.find("{\"rule\": \"GB 50204-2015 附录F 板厚，含复检（两次抽样合计）\""), std::string::npos)
        << remembered.out;
}

TEST(SummaryCli, FailuresAndUsage)
{
    TempDir dir;
    const std::string in = survey(dir);
    const std::string bad = dir.file("bad.rule");
    std::ofstream(bad) << "kind=custom\ntolerance=fixed\nplus=3\nminus=-3\njudged=both\npass=60\nlimit=3\n";
    const ShellRun refused = summary(dir, "--rule " + bad + " " + in, true);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "sondrel-cli: " + bad + ": 第7行：未知的项目“limit”\nsondrel-cli: " + bad
                               + ": 第5行：judged 应为 point 或 slab，而不是“both”\n");
    // A refused rule prints nothing on standard output.
    EXPECT_EQ(summary(dir, "--rule " + bad + " " + in).out, "");

    // Status 1 is for files that cannot be read or parsed. Status 2 is for wrong command lines: no
    // arguments, --rule without a value, --rule twice, an unknown option or two input files.
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"--rule " + dir.file("missing.rule") + " " + in, 1},
        {"--rule default " + dir.file("missing.lby"), 1},
        {"--rule default " + bad, 1},  // not a measurement file
        {"--rule default " + std::string(SONDREL_FIXTURES) + "/truncated.lby", 1},
        {"", 2},
        {"--rule", 2},
        {"--rule default --rule gb50204-2015 " + in, 2},
        {"--frobnicate " + in, 2},
        {in + " " + in, 2},
    };
    for (const auto& c : cases) {
        const ShellRun run = summary(dir, c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
    }
}
