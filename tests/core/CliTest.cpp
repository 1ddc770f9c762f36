#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "ShellRun.h"
#include "TempDir.h"

namespace {

using CliRun = ShellRun;

CliRun cli(const std::string& args)
{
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
    for (const char* part : {"\"result\": \"ok\"", "\"name\": \"一层板\"", "\"description\": \"楼板 B1\"",
                             "\"checked\": true", "\"values\": [118, 125, 131]", "\"numbers\": [1, 2, 3]",
                             "\"maxDeviation\": 11", "\"overRate\": 33.333336", "\"underRate\": 0.0",
                             "\"name\": \"C2\"", "\"values\": []"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
}

TEST(CliTest, ResultsAndExitStatuses)
{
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
        if (at != std::string::npos)
            args.replace(at, 3, SONDREL_FIXTURES);
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.out.find(c.result), std::string::npos) << c.args << "\n" << run.out;
    }
}

TEST(CliTest, ConvertWritesVersionTwo)
{
    TempDir dir;
    const std::string out = dir.file("v2.lby");
    EXPECT_EQ(cli("convert " + fixture("version1.lby") + " " + out).status, 0);
    EXPECT_EQ(TempDir::read(out).size(), 21u + 305 + 8 * 3);
    const CliRun again = cli("dump " + out);
    EXPECT_NE(again.out.find("\"description\": \"old\""), std::string::npos);
    EXPECT_NE(cli("convert " + fixture("truncated.lby") + " " + dir.file("x.lby")).status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.lby")));
}
