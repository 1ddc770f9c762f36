/*
 * Runs the built command-line tool through the shell and checks its exit statuses, printed output
 * and written files for the dump, convert, merge and csv commands. The tool's path and the fixture
 * directory come from the SONDREL_CLI and SONDREL_FIXTURES macros, and each test writes its
 * outputs into its own TempDir. The cli helper keeps only standard output, while
 * MergeAndCsvOutcomes redirects so that only standard error is kept. Across the cases, status 0
 * goes with success, 1 with a failed read or write, and 2 with a usage error.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "LbyBuilder.h"
#include "ShellRun.h"
#include "TempDir.h"

namespace {

using CliRun = ShellRun;

CliRun cli(const std::string& args)
{
    // Standard error is discarded, so run.out holds only what the tool prints on standard output.
    return runShell(std::string(SONDREL_CLI) + " " + args + " 2>/dev/null");
}

std::string fixture(const char* name)
{
    return std::string(SONDREL_FIXTURES) + "/" + name;
}

} // namespace

TEST(CliTest, DumpPrintsTheDocumentAndItsStatistics)
{
    const CliRun run = cli("dump " + fixture("example.lby"));
    EXPECT_EQ(run.status, 0);
    // overRate 33.333336 is 100 / 3 in single precision; each fragment is looked for anywhere in
    // the output, in no set order.
    for (const char* part : {"\"result\": \"ok\"", "\"name\": \"一层板\"", "\"description\": \"楼板 B1\"",
                             "\"checked\": true", "\"values\": [118, 125, 131]", "\"numbers\": [1, 2, 3]",
                             "\"maxDeviation\": 11", "\"overRate\": 33.333336", "\"underRate\": 0.0",
                             "\"name\": \"C2\"", "\"values\": []"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
}

TEST(CliTest, ResultsAndExitStatuses)
{
    // Each case pairs a command line with its expected status and an output fragment; a
    // wrong-magic file still exits 0 and reports its message as the result, while a truncated one
    // exits 1 with no components.
    const struct {
        const char* args;
        int status;
        const char* result;
    } cases[] = {
        {"dump FIX/empty.lby", 0, "\"result\": \"ok\""},
        {"dump FIX/wrong-magic.lby", 0, "不是测厚文件"},
        {"dump FIX/truncated.lby", 1, "\"message\": \"读数据错误！请将该软件重新运行！\", \"components\": []"},
        {"dump FIX/version1.lby", 0, "\"numbers\": [3, 2, 1]"},
        {"dump FIX/no-such-file.lby", 1, ""},
        {"dump", 2, ""},
        {"frobnicate x", 2, ""},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        const auto at = args.find("FIX");
        // FIX stands for the fixture directory; only its first occurrence is replaced, and no case
        // has more than one.
        if (at != std::string::npos)
            args.replace(at, 3, SONDREL_FIXTURES);
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, c.status) << c.args;
        // An empty fragment is found at position 0 of any output, so the cases with "" check only
        // the exit status.
        EXPECT_NE(run.out.find(c.result), std::string::npos) << c.args << "\n" << run.out;
    }
}

TEST(CliTest, ConvertWritesVersionTwo)
{
    TempDir dir;
    const std::string out = dir.file("v2.lby");
    EXPECT_EQ(cli("convert " + fixture("version1.lby") + " " + out).status, 0);
    EXPECT_EQ(TempDir::read(out).size(), 21u + 305 + 8 * 3);
    // Reading the converted file back confirms that the description survived the conversion.
    const CliRun again = cli("dump " + out);
    EXPECT_NE(again.out.find("\"description\": \"old\""), std::string::npos);
    // A failed conversion returns nonzero and leaves no output file behind.
    EXPECT_NE(cli("convert " + fixture("truncated.lby") + " " + dir.file("x.lby")).status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.lby")));
}

TEST(CliTest, MergeAndCsvOutcomes)
{
    TempDir dir;
    const std::string example = fixture("example.lby");
    const std::string big = dir.file("big.lby");
    {
        // 19999 components plus those of example.lby pass the 20000 limit, so merging big with
        // example must be refused.
        std::vector<LbyComponent> many(19999);
        for (std::size_t i = 0; i < many.size(); ++i)
            many[i].name = "N" + std::to_string(i);
        LbyBuilder().file(many).save(big);
    }
    const std::string exampleCopy = dir.file("copy.lby");
    // The copy is the target of the write-over-an-input cases, and its bytes are saved first so
    // the end of the test can prove the refusals left it untouched.
    std::filesystem::copy_file(example, exampleCopy);
    const auto before = TempDir::read(exampleCopy);
    const std::string out = dir.file("out");
    const struct {
        const char* what;
        std::string args;
        int status;
        const char* saidOnStderr;
    } cases[] = {
        {"merge two files", "merge " + out + " " + example + " " + example, 0, ""},
        {"merge one file", "merge " + out + " " + example, 0, ""},
        {"merge: unreadable inputs named", "merge " + out + " " + example + " " + fixture("truncated.lby") + " " +
                                               dir.file("missing.lby"),
         1, "下列文件无法读取，未合并：\n" SONDREL_FIXTURES "/truncated.lby\n"},
        {"merge: past 20000", "merge " + out + " " + big + " " + example, 1, "合并后构件数将超过20000，未合并。"},
        {"merge: over an input", "merge " + exampleCopy + " " + example + " " + exampleCopy, 1, "cannot write"},
        {"merge: no input", "merge " + out, 2, "usage"},
        {"csv", "csv " + example + " " + out, 0, ""},
        {"csv: over its input", "csv " + exampleCopy + " " + exampleCopy, 1, exampleCopy.c_str()},
        {"csv: unreadable input", "csv " + fixture("truncated.lby") + " " + out, 1, "nothing written"},
        {"csv: one operand", "csv " + example, 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing out first makes the existence check below reflect only the current case.
        std::filesystem::remove(out);
        // 2>&1 is applied before >/dev/null, so standard error goes to the captured pipe and
        // standard output is thrown away.
        const ShellRun run = runShell(std::string(SONDREL_CLI) + " " + c.args + " 2>&1 >/dev/null");
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.saidOnStderr), std::string::npos) << run.out;
        // A file at out exists exactly when the command succeeded; failed merges and exports leave
        // none, and the write-over cases aim at the copy instead.
        EXPECT_EQ(std::filesystem::exists(out), c.status == 0);
    }
    EXPECT_EQ(TempDir::read(exampleCopy), before);
}

TEST(CliTest, MergedFileAndCsvContent)
{
    TempDir dir;
    const std::string merged = dir.file("merged.lby");
    ASSERT_EQ(cli("merge " + merged + " " + fixture("example.lby") + " " + fixture("example.lby")).status, 0);
    const CliRun dump = cli("dump " + merged);
    // Merging a file with itself keeps the first copy's names and gives the second copy's
    // components a " (2)" suffix.
    for (const char* name : {"\"name\": \"一层板\"", "\"name\": \"一层板 (2)\"", "\"name\": \"C2 (2)\""})
        EXPECT_NE(dump.out.find(name), std::string::npos) << name << "\n" << dump.out;

    const std::string csv = dir.file("points.csv");
    ASSERT_EQ(cli("csv " + fixture("example.lby") + " " + csv).status, 0);
    const auto bytes = TempDir::read(csv);
    const std::string text(bytes.begin(), bytes.end());
    // rfind from position 0 can only match at the start, so this checks that the file begins with
    // the prefix bytes and the first header column.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF构件名称,", 0), 0u);
    // The first component's row follows the header's CRLF, with its name and description as the
    // first two cells.
    EXPECT_NE(text.find("\r\n一层板,楼板 B1,"), std::string::npos) << text;
}
