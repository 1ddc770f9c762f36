// Where report templates are looked up, and the user's own template folder
// made with copies of the program's templates.
#include <gtest/gtest.h>

#include <QByteArray>
#include <filesystem>
#include <fstream>

#include "tests/core/TempDir.h"
#include "reports/ReportTemplates.h"

namespace fs = std::filesystem;

namespace {

// Creates any missing parent folders first, since the tests write into template folders that do
// not exist yet; the unnamed stream is flushed and closed at the end of the statement, so the file
// is complete before the next line reads or searches for it.
void writeFile(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Reads through TempDir::read and turns the raw bytes into a string, so a copied template can be
// compared whole with the text written into its source.
std::string readFile(const fs::path& path)
{
    const std::vector<unsigned char> bytes = TempDir::read(path.string());
    return {bytes.begin(), bytes.end()};
}

// The user's folder and the program's folders of a test.
class TemplateFolders : public ::testing::Test {
protected:
    TempDir dir;
    // The user's folder is three levels below the test folder and does not exist at first, so
    // prepareUserFolder has to make every level of it.
    fs::path user = dir.path() / "data" / "Sondrel" / "templates";
    fs::path beside = dir.path() / "bin";
    fs::path installed = dir.path() / "share";
    // Members are initialised in declaration order, so dir already exists when the three paths and
    // folders are built from it. The user folder is searched first, then the folder beside the
    // program, then the installed one.
    ReportTemplates::Folders folders{user.string(), {beside.string(), installed.string()}};
};

} // namespace

TEST(ReportTemplates, UsersFolderFirstThenBesideTheProgramThenInstalled)
{
    struct Case {
        const char* title;
        std::string user, executable, installed;
        std::vector<std::string> order;
    };
    // In "all apart", the executable's bin folder brings in a second folder, the share folder
    // beside it, ahead of the installed one. In "installed beside its bin folder", that share
    // folder is the installed folder itself and is listed only once. With an empty user folder,
    // the list starts at the bin folder.
    const std::vector<Case> cases = {
        {"all apart", "/home/u/.local/share/Sondrel/templates", "/opt/s/bin", "/usr/share/sondrel",
         {"/home/u/.local/share/Sondrel/templates", "/opt/s/bin", "/opt/s/share/sondrel", "/usr/share/sondrel"}},
        {"installed beside its bin folder", "/u", "/usr/bin", "/usr/share/sondrel", {"/u", "/usr/bin", "/usr/share/sondrel"}},
        {"no user folder", "", "/opt/s/bin", "/usr/share/sondrel", {"/opt/s/bin", "/opt/s/share/sondrel", "/usr/share/sondrel"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportTemplates::searchOrder(c.user, c.executable, c.installed), c.order) << c.title;
}

TEST(ReportTemplates, TheUsersFolderLiesInTheirDataFolder)
{
    TempDir dir;
    // Keeps the caller's value so it can be put back: isNull tells an unset variable from one set
    // to an empty string, and the two are restored differently.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.path().string()));
    const std::string expected = (dir.path() / "Sondrel" / "templates").string();
    EXPECT_EQ(ReportTemplates::Folders::standard().user, expected);
    EXPECT_EQ(ReportTemplates::Folders::standard().searched().front(), expected);
    // EXPECT_EQ does not leave the test on failure, so the environment is always restored here.
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

TEST_F(TemplateFolders, TheFirstFolderHoldingTheTemplateWins)
{
    const std::string name = ReportTemplates::kOrdinaryName;
    // Starts true so the test can see that locate clears it when no folder holds the template.
    bool found = true;
    // With no template anywhere, locate still returns a path: the one in the first folder
    // searched, where the template would be expected.
    EXPECT_EQ(ReportTemplates::locate(0, folders, &found), (user / name).string()) << "named where it was expected";
    EXPECT_FALSE(found);
    // The folders are filled from the last searched to the first, so each write puts the template
    // in an earlier folder than before and the answer moves forward each time. After the loop all
    // three folders hold a copy.
    for (const fs::path& folder : {installed, beside, user}) {
        writeFile(folder / name, folder.string());
        EXPECT_EQ(ReportTemplates::locate(0, folders, &found), (folder / name).string());
        EXPECT_TRUE(found);
    }
    // A folder given outright is the only one searched.
    const fs::path given = dir.path() / "given";
    fs::create_directories(given);
    // Folders::only searches just the empty given folder, so nothing is found even though the
    // three other folders now hold the template.
    EXPECT_EQ(ReportTemplates::locate(0, ReportTemplates::Folders::only(given.string()), &found), (given / name).string());
    EXPECT_FALSE(found);
}

TEST_F(TemplateFolders, AnEmptyUsersFolderGetsCopiesOfTheProgramsTemplates)
{
    const std::string ordinary = ReportTemplates::kOrdinaryName;
    const std::string yunnan = ReportTemplates::kYunnanName;
    // Both program folders hold the ordinary template, so the copy shows which one is taken: the
    // folder beside the program, because it is searched first.
    writeFile(beside / ordinary, "beside");
    writeFile(installed / ordinary, "installed");
    writeFile(installed / yunnan, "installed yunnan");
    // The installed Yunnan template is read-only for everyone, so the owner-write check below
    // shows that the user's copy is made writable and can be edited.
    fs::permissions(installed / yunnan, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    std::string error;
    ASSERT_TRUE(ReportTemplates::prepareUserFolder(folders, &error)) << error;
    EXPECT_EQ(readFile(user / ordinary), "beside");
    EXPECT_EQ(readFile(user / yunnan), "installed yunnan");
    EXPECT_NE(fs::status(user / yunnan).permissions() & fs::perms::owner_write, fs::perms::none);
    bool found = false;
    // Index 1 names the Yunnan template. Once the user folder holds it, that copy is found ahead
    // of the program's.
    EXPECT_EQ(ReportTemplates::locate(1, folders, &found), (user / yunnan).string());

    // A laboratory's own folder is left as it is, even without one of the templates.
    fs::remove(user / yunnan);
    writeFile(user / ordinary, "edited");
    // The user folder already exists, so preparing it again neither restores the deleted template
    // nor overwrites the edited one.
    ASSERT_TRUE(ReportTemplates::prepareUserFolder(folders, &error)) << error;
    EXPECT_EQ(readFile(user / ordinary), "edited");
    EXPECT_FALSE(fs::exists(user / yunnan));
}

TEST_F(TemplateFolders, AFolderThatCannotBeMadeIsReported)
{
    // A plain file takes the place of the user folder's parent, so no folder can be made below it.
    writeFile(user.parent_path(), "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(ReportTemplates::prepareUserFolder(folders, &error));
    // The error must carry both the fixed failure message and the path of the folder that could
    // not be made.
    EXPECT_NE(error.find("无法建立报告模板文件夹"), std::string::npos) << error;
    EXPECT_NE(error.find(user.string()), std::string::npos) << error;
}
