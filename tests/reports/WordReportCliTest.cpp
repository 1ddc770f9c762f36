// sondrel-cli report: exit codes, formats, and never a partial output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "DocxProbe.h"
#include "platform/gbk/GbkCodec.h"
#include "platform/tempfolder/TempFolder.h"
#include "reports/ReportSettingsFile.h"
#include "tests/core/TempDir.h"

namespace {

// Runs one report command and gives its exit status, or -1 when the tool did not exit normally,
// for example when it was killed by a signal. The tool's output is thrown away, so the tests judge
// only the status and the files.
int cli(const std::string& args)
{
    const std::string command = std::string(SONDREL_CLI) + " report " + args + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

// Both paths are quoted once here and then put into the command lines as they are.
const std::string kExample = quoted(std::string(SONDREL_FIXTURES) + "/example.lby");
const std::string kTemplates = quoted(SONDREL_TEMPLATES);

TEST(WordReportCliTest, WritesBothFormatsOfTheCheckedComponents)
{
    TempDir dir;
    ASSERT_EQ(cli("--templates " + kTemplates + " " + kExample + " " + quoted(dir.file("o.docx"))), 0);
    DocxProbe ordinary(dir.file("o.docx"));
    ASSERT_TRUE(ordinary.ok);
    // Only the checked component: "一层板" with three points, one of them too thick.
    EXPECT_NE(ordinary.bodyText().find("一层板(楼板 B1)"), std::string::npos);
    // The example's other component is not checked, so it must not appear in the report at all.
    EXPECT_EQ(ordinary.bodyText().find("C2()"), std::string::npos);
    // Three points with two of them passing gives 2/3, which rounds to 66.7%.
    EXPECT_NE(ordinary.bodyText().find("共计3点，其中合格点2个，合格点率为66.7%"), std::string::npos);

    ASSERT_EQ(cli("--format yunnan --templates " + kTemplates + " " + kExample + " " + quoted(dir.file("y.docx"))), 0);
    DocxProbe yunnan(dir.file("y.docx"));
    ASSERT_TRUE(yunnan.ok);
    // The Yunnan format prints the same component with its two names in the opposite order to the
    // ordinary format.
    EXPECT_NE(yunnan.bodyText().find("楼板 B1(一层板)"), std::string::npos);
}

TEST(WordReportCliTest, FailuresLeaveNoOutput)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("empty"));
    const std::string out = quoted(dir.file("r.docx"));
    struct Case {
        const char* title;
        std::string args;
        int status;
    };
    // Usage errors exit with 2 and failures at run time exit with 1. The empty folder gives a
    // template folder that holds no template.
    const Case cases[] = {
        {"no files", "", 2},
        {"one file", kExample, 2},
        {"bad format", "--format word " + kExample + " " + out, 2},
        {"unknown option", "--colour red " + kExample + " " + out, 2},
        {"option without value", kExample + " " + out + " --templates", 2},
        {"missing input", "--templates " + kTemplates + " " + quoted(dir.file("none.lby")) + " " + out, 1},
        {"not a measurement file",
         "--templates " + kTemplates + " " + quoted(std::string(SONDREL_FIXTURES) + "/wrong-magic.lby") + " " + out, 1},
        {"no template", "--templates " + quoted(dir.file("empty")) + " " + kExample + " " + out, 1},
        {"unwritable output", "--templates " + kTemplates + " " + kExample + " " + quoted(dir.file("no/such/r.docx")), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(cli(c.args), c.status);
        // All cases share the one output path, so a partial file left by any case would also fail
        // every case after it.
        EXPECT_FALSE(std::filesystem::exists(dir.file("r.docx")));
    }
}

// Without --report-settings the report takes the parameters the window's
// dialog saved in the temporary folder, as the window's report does.
TEST(WordReportCliTest, TakesTheSavedParametersWithoutASettingsFile)
{
    TempDir dir;
    const std::string folder = dir.file("tmp");
    std::filesystem::create_directory(folder);
    const std::string out = quoted(dir.file("r.docx"));
    // TMPDIR sends the child process's temporary folder to the test's folder, which is where the
    // saved parameters are put below.
    const std::string withTmp = "TMPDIR=" + quoted(folder) + " ";
    const auto reportOf = [&] {
        const int raw = std::system((withTmp + SONDREL_CLI + " report --templates " + kTemplates + " " + kExample +
                                     " " + out + " >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
        return DocxProbe(dir.file("r.docx")).bodyText();
    };
    // With nothing saved yet, the report shows the placeholder project name from the defaults.
    EXPECT_NE(reportOf().find("(填写工程名称)"), std::string::npos);

    {
        // The override points this process's temporary folder at the same folder the command line
        // will use, and it ends with the block. The project name is stored GBK-encoded, as the
        // settings file keeps it.
        const TempFolder::BaseOverride inFolder(folder);
        ReportParameters saved = ReportParameters::defaults();
        saved.projectName = GbkCodec::encode("滨江花园三期");
        ASSERT_TRUE(ReportSettingsFile::write(saved, {"2005/5/30", "2005/6/2"}));
    }
    const std::string body = reportOf();
    EXPECT_NE(body.find("滨江花园三期"), std::string::npos);
    EXPECT_EQ(body.find("(填写工程名称)"), std::string::npos);
}

} // namespace
