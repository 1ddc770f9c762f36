// The command-line page outputs: the pages as JSON and as a PDF read back
// with pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

#include "tests/core/DocFixture.h"
#include "tests/core/ShellRun.h"
#include "tests/core/TempDir.h"

namespace {

// Appends 2>/dev/null, so stderr is thrown away and each test sees only stdout and the exit
// status.
ShellRun shell(const std::string& command)
{
    return runShell(command + " 2>/dev/null");
}

// QT_QPA_PLATFORM=offscreen lets the Qt-based CLI run with no display. The arguments are joined
// unquoted, so the shell splits them into words.
ShellRun cli(const std::string& args)
{
    return shell("QT_QPA_PLATFORM=offscreen " + std::string(SONDREL_CLI) + " " + args);
}

// Builds an absolute path under the SONDREL_FIXTURES directory given at build time.
std::string fixture(const char* name)
{
    return std::string(SONDREL_FIXTURES) + "/" + name;
}

// pdftotext output without blanks and with look-alike radicals mapped back.
std::string pdfText(const std::string& pdf, int page)
{
    // Passing the same page to -f and -l extracts only that page, and "-" sends the text to
    // stdout.
    const ShellRun run = shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf + " -");
    std::string out;
    // Dropping spaces and newlines lets a phrase that pdftotext splits or wraps still match as one
    // string. For example, "平均值： 202mm" becomes "平均值：202mm".
    for (char c : run.out)
        if (c != ' ' && c != '\n')
            out += c;
    // The text extraction can return a radical-block code point that looks like a common
    // character. Each pair maps such a look-alike back, so expected strings can use the ordinary
    // character.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"⻚", "页"}}) {
        // The search resumes at the replaced position. This cannot loop, because the replacement
        // never contains the text being searched for.
        for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at))
            out.replace(at, from.size(), to);
    }
    return out;
}

void writeDocument(const std::string& path, std::vector<ComponentRecord> components)
{
    // A fresh document holds only the given components and is then saved.
    CSondrelDoc doc;
    doc.replaceComponents(std::move(components));
    // A fatal assertion in a void helper returns only from this helper. The calling test keeps
    // running and then fails on the missing or stale file.
    ASSERT_TRUE(doc.saveAll(path));
}

}  // namespace

TEST(PageOutput, PagesPrintsTheLayoutAsJson)
{
    // The fixture must lay out as exactly one page, so the whole JSON line, newline included, is
    // compared verbatim.
    const ShellRun run = cli("pages " + fixture("example.lby"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"result\":\"ok\",\"pageCount\":1,\"pages\":[{\"page\":1,\"number\":\"--1--\",\"parts\":["
              "{\"kind\":\"title\"},{\"kind\":\"info\",\"component\":0,\"y\":67},"
              "{\"kind\":\"table\",\"component\":0,\"y\":127,\"caption\":\"测量数据：(单位mm)\",\"first\":0,\"blocks\":1},"
              "{\"kind\":\"chart\",\"component\":0,\"y\":223,\"caption\":\"统计图：(单位mm)\",\"first\":0,\"bands\":1,"
              "\"width\":21}]}]}\n");
}

TEST(PageOutput, ContinuedPartsAndComponentIndexes)
{
    TempDir dir;
    const std::string path = dir.file("long.lby");
    std::vector<int32_t> values(150, 200);
    // The first component has no checkFlag set, so it is left out of the pages. The printed one
    // must still be reported as component 1, its index in the document.
    ComponentRecord skipped = makeComponent("A", 200, 8, -5, {200});
    ComponentRecord printed = makeComponent("B", 200, 8, -5, values);
    printed.checkFlag = 1;
    writeDocument(path, {skipped, printed});
    const ShellRun run = cli("pages " + path);
    EXPECT_EQ(run.status, 0);
    // The 150 values spill past the first page, so the table continues as "续表" from value 50 and
    // the run ends on page three. Each fragment is searched on its own, so the order of parts is
    // not checked.
    for (const char* part : {"\"pageCount\":3", "{\"kind\":\"info\",\"component\":1,\"y\":67}",
                             "{\"kind\":\"table\",\"component\":1,\"y\":37,\"caption\":\"续表\",\"first\":50,\"blocks\":6}",
                             "{\"kind\":\"chart\",\"component\":1,\"y\":349,\"caption\":\"统计图：(单位mm)\",\"first\":0,"
                             "\"bands\":2,\"width\":100}",
                             "\"number\":\"--3--\""})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
}

TEST(PageOutput, ExitStatuses)
{
    TempDir dir;
    const std::string out = dir.file("x.pdf");
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"pages", 2},
        {"pages a.lby b.lby", 2},
        {"pages --bogus " + fixture("example.lby"), 2},
        {"pages " + dir.file("missing.lby"), 1},
        {"pages " + fixture("truncated.lby"), 1},
        {"pages " + fixture("wrong-magic.lby"), 1},
        {"pages --print-settings " + dir.file("missing.ini") + " " + fixture("example.lby"), 1},
        {"pdf " + fixture("example.lby"), 2},
        {"pdf " + fixture("truncated.lby") + " " + out, 1},
        {"pdf " + fixture("example.lby") + " " + dir.file("no-folder/x.pdf"), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli(c.args).status, c.status) << c.args;
    // None of the failing pdf runs may leave a partial file at the output path.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(PageOutput, PdfReadsBackWithThePageTexts)
{
    TempDir dir;
    const std::string lby = dir.file("small.lby");
    std::vector<int32_t> values;
    // The values cycle through 195..209 eight times, giving min 195, max 209 and mean 202. The
    // worst relative deviation is (195-200)/200 = -2.5%.
    for (int i = 0; i < 120; ++i)
        values.push_back(195 + i % 15);
    ComponentRecord c = makeComponent("B12", 200, 8, -5, values);
    c.checkFlag = 1;
    writeDocument(lby, {c});
    const std::string pdf = dir.file("small.pdf");
    ASSERT_EQ(cli("pdf " + lby + " " + pdf).status, 0);
    const ShellRun info = shell("pdfinfo " + pdf);
    const std::size_t pages = info.out.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Title:           small\n"), std::string::npos) << info.out;
    // The 6 skips "Pages:", and stoi ignores the padding spaces before the count.
    EXPECT_EQ(std::stoi(info.out.substr(pages + 6)), 3) << info.out;
    // 595 x 842 points is the A4 sheet size that pdfinfo reports.
    EXPECT_NE(info.out.find("595 x 842 pts (A4)"), std::string::npos) << info.out;
    const std::string first = pdfText(pdf, 1);
    for (const char* s : {"岚衡科技有限公司", "ORVEX非金属板厚度测试仪测量数据结果", "构件名(描述信息)：B12()",
                          "平均值：202mm", "设计值：200mm", "允许最大(最小)偏差：8(-5)mm", "测点数：120",
                          "厚度最大(最小)值：209(195)mm", "测量数据：(单位mm)", "测点号", "00050", "相对偏差",
                          "-2.5%", "√", "×", "--1--"})
        EXPECT_NE(first.find(s), std::string::npos) << s << "\n" << first;
    const std::string second = pdfText(pdf, 2);
    EXPECT_NE(second.find("续表"), std::string::npos) << second;
    EXPECT_NE(second.find("--2--"), std::string::npos) << second;
    const std::string third = pdfText(pdf, 3);
    EXPECT_NE(third.find("统计图：(单位mm)"), std::string::npos) << third;
    EXPECT_NE(third.find("--3--"), std::string::npos) << third;
    // Every font is embedded: the "emb" column, fifth from the end, says yes;
    // the title is set in the Hei face, the rest in the Song face.
    const ShellRun fonts = shell("pdffonts " + pdf);
    EXPECT_NE(fonts.out.find("WenQuanYiZenHei"), std::string::npos) << fonts.out;
    EXPECT_NE(fonts.out.find("UMingCN"), std::string::npos) << fonts.out;
    std::istringstream lines(fonts.out);
    std::string line;
    int fontCount = 0;
    // The first two lines of pdffonts output are the column titles and the dash rule, not fonts.
    for (int i = 0; std::getline(lines, line); ++i) {
        if (i < 2)
            continue;
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        ASSERT_GE(w.size(), 5u) << line;
        EXPECT_EQ(w[w.size() - 5], "yes") << line;
        ++fontCount;
    }
    // Requires at least one font row, so an empty table cannot pass the loop vacuously.
    EXPECT_GE(fontCount, 1);
}

// The summary page on the command line: its figures are those of the
// summary verb under the same rule, in the JSON and in the PDF; the per-point
// rule leaves the pages as they were.
TEST(PageOutput, SummaryPageUnderARule)
{
    TempDir dir;
    const std::string lby = dir.file("slabs.lby");
    ComponentRecord a = makeComponent("S1", 200, 8, -5, {205, 210});
    ComponentRecord b = makeComponent("S2", 200, 8, -5, {194, 193});
    a.checkFlag = b.checkFlag = 1;
    writeDocument(lby, {a, b});

    // Naming the default rule explicitly must change nothing compared with giving no rule.
    EXPECT_EQ(cli("pages --rule default --summary-page off " + lby).out, cli("pages --summary-page off " + lby).out);
    const ShellRun pages = cli("pages --rule gb50204-2015 --summary-page on " + lby);
    ASSERT_EQ(pages.status, 0);
    const ShellRun summary = cli("summary --rule gb50204-2015 " + lby);
    // The summary verb's figures are checked first, with ASSERT, so a document that does not
    // produce them stops the test before the pages are compared against them.
    for (const char* figure : {"\"slabs\": 2", "\"passingSlabs\": 1", "\"points\": 4", "\"passingPoints\": 2",
                               "\"rate\": 50.0", "\"verdict\": \"不合格\""})
        ASSERT_NE(summary.out.find(figure), std::string::npos) << figure << summary.out;
    // The summary page carries the same figures as label/value pairs, plus a summary table. That
    // extra page makes the page count 3.
    for (const char* figure : {"[\"判定板数：\",\"2\"]", "[\"合格板数：\",\"1\"]", "[\"测点数：\",\"4\"]",
                               "[\"合格点数：\",\"2\"]", "[\"板合格率：\",\"50.0%\"]", "[\"结论：\",\"不合格\"]",
                               "{\"kind\":\"summary-table\",\"y\":301,\"first\":0,\"lines\":2}", "\"pageCount\":3"})
        EXPECT_NE(pages.out.find(figure), std::string::npos) << figure << "\n" << pages.out;

    const std::string pdf = dir.file("slabs.pdf");
    ASSERT_EQ(cli("pdf --rule gb50204-2015 --summary-page on " + lby + " " + pdf).status, 0);
    // The summary page is the last page, page three, and names the rule and the failing slab S2.
    const std::string last = pdfText(pdf, 3);
    for (const char* text : {"项目汇总", "验收规则：GB50204-2015附录F板厚", "板合格率：50.0%", "结论：不合格", "S2"})
        EXPECT_NE(last.find(text), std::string::npos) << text << "\n" << last;

    // An on/off switch with any other value is a usage error (status 2), while a rule file that
    // cannot be read is a failure (status 1).
    EXPECT_EQ(cli("pages --summary-page maybe " + lby).status, 2);
    EXPECT_EQ(cli("pages --rule " + dir.file("missing.rule") + " " + lby).status, 1);
}
