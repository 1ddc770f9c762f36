// sondrel-cli: one exit status per kind of outcome for every verb: 0 done,
// 1 a failure of the input, the settings, the template or the output (with
// the reason on stderr), 2 a usage error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/core/ShellRun.h"
#include "tests/core/TempDir.h"

namespace {

// status stays −1 until a run sets it. saidWhy is whether the tool wrote anything to stderr.
struct Outcome {
    int status = -1;
    bool saidWhy = false;
};

// Runs the tool with its own temporary folder, so that no settings saved by
// another run take part.
Outcome run(const TempDir& dir, const std::string& args)
{
    // The order of the redirections matters. 2>&1 first points stderr at the captured output, and
    // >/dev/null then drops stdout, so shell.out holds only stderr. The offscreen Qt platform lets
    // the tool run without a display.
    const ShellRun shell = runShell("TMPDIR='" + dir.path().string() + "' QT_QPA_PLATFORM=offscreen " +
                                    std::string(SONDREL_CLI) + " " + args + " 2>&1 >/dev/null");
    return {shell.status, !shell.out.empty()};
}

// The inputs are a missing path, a truncated fixture, a file that is not settings, an empty
// templates folder, an output under a folder that does not exist, and wrong operands. Status 1
// marks a failed run and status 2 a usage error.
TEST(CliExitStatus, EveryVerbAndFailure)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("tmp"));
    std::filesystem::create_directory(dir.file("no-templates"));
    std::ofstream(dir.file("junk.ini")) << "not a settings file";
    std::ofstream(dir.file("bad.tem")) << "PQ";
    const std::string good = std::string(SONDREL_FIXTURES) + "/example.lby";
    const std::string broken = std::string(SONDREL_FIXTURES) + "/truncated.lby";
    const std::string missing = dir.file("missing.lby");
    const std::string noFolder = dir.file("no/such/folder/out");
    const std::string out = dir.file("out");
    const std::string templates = std::string("--templates ") + SONDREL_TEMPLATES + " ";
    const struct {
        const char* failure;
        std::string args;
        int status;
    } cases[] = {
        {"dump: missing input", "dump " + missing, 1},
        {"dump: unreadable input", "dump " + broken, 1},
        {"dump: no operand", "dump", 2},
        {"import: missing input", "import " + missing, 1},
        {"import: cut-short reply", "import " + dir.file("bad.tem"), 1},
        {"import: two operands", "import a b", 2},
        {"convert: missing input", "convert " + missing + " " + out, 1},
        {"convert: unreadable input", "convert " + broken + " " + out, 1},
        {"convert: unwritable output", "convert " + good + " " + noFolder, 1},
        {"convert: one operand", "convert " + good, 2},
        {"xlsx: missing input", "xlsx " + missing + " " + out, 1},
        {"xlsx: unwritable output", "xlsx " + good + " " + noFolder, 1},
        {"xlsx: one operand", "xlsx " + good, 2},
        {"merge: missing input", "merge " + out + " " + good + " " + missing, 1},
        {"merge: unreadable input", "merge " + out + " " + broken, 1},
        {"merge: unwritable output", "merge " + noFolder + " " + good, 1},
        {"merge: no input", "merge " + out, 2},
        {"csv: missing input", "csv " + missing + " " + out, 1},
        {"csv: unwritable output", "csv " + good + " " + noFolder, 1},
        {"csv: one operand", "csv " + good, 2},
        {"pages: missing input", "pages " + missing, 1},
        {"pages: unreadable settings", "pages --print-settings " + dir.file("junk.ini") + " " + good, 1},
        {"pages: unknown option", "pages --bogus " + good, 2},
        {"pdf: missing input", "pdf " + missing + " " + out, 1},
        {"pdf: missing settings", "pdf --print-settings " + dir.file("none.ini") + " " + good + " " + out, 1},
        {"pdf: unwritable output", "pdf " + good + " " + noFolder, 1},
        {"pdf: one operand", "pdf " + good, 2},
        {"report: missing input", "report " + templates + missing + " " + out, 1},
        {"report: unreadable settings", "report --report-settings " + dir.file("junk.ini") + " " + templates + good + " " + out, 1},
        {"report: no template", "report --templates " + dir.file("no-templates") + " " + good + " " + out, 1},
        {"report: unwritable output", "report " + templates + good + " " + noFolder, 1},
        {"report: bad format", "report --format word " + good + " " + out, 2},
        {"no verb", "", 2},
        {"unknown verb", "frobnicate " + good, 2},
    };
    // SCOPED_TRACE labels each failure with its case. Every case, including usage errors, must
    // write something to stderr, and the shared out path must never appear, so a verb that leaves
    // partial output on failure is caught.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        const Outcome outcome = run(dir, c.args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_TRUE(outcome.saidWhy);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

} // namespace
