// What the desktop shows of the program and its file type once installed.
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString installedFile(const char* name)
{
    QFile f(QStringLiteral(SONDREL_SOURCE_DIR "/app/resources/") + QString::fromUtf8(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(DesktopFilesTest, FileTypeAndDesktopEntryCarryTheRegisteredTexts)
{
    const struct {
        const char* file;
        const char* text;
    } kExpected[] = {
        {"sondrel-lby.xml", "<comment>Sondr Document</comment>"},
        {"sondrel-lby.xml", "<glob pattern=\"*.lby\"/>"},
        {"sondrel-lby.xml", "<icon name=\"application-x-sondrel-lby\"/>"},
        {"sondrel.desktop", "Exec=sondrel %f"},
        {"sondrel.desktop", "MimeType=application/x-sondrel-lby;"},
    };
    for (const auto& e : kExpected)
        EXPECT_TRUE(installedFile(e.file).contains(QString::fromUtf8(e.text))) << e.file << ": " << e.text;
    // One description in every language, as registered.
    EXPECT_EQ(installedFile("sondrel-lby.xml").count(QStringLiteral("<comment")), 1);
}

}  // namespace
