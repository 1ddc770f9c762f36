// Opening a written file with the desktop's application: the launcher's
// outcome decides whether the user is told where the file is.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/commands/DesktopOpener.h"

namespace {

TEST(DesktopOpener, LauncherOutcomes)
{
    const struct {
        const char* launcher;
        QString program;
        QString script;
        bool opened;
    } cases[] = {
        {"ends well", "/bin/sh", "exit 0", true},
        {"finds no application", "/bin/sh", "exit 3", false},
        {"crashes", "/bin/sh", "kill -9 $$", false},
        {"stays with the application", "/bin/sh", "sleep 3", true},
        {"cannot start", "/no/such/launcher", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(CDesktopOpener::launch(c.program, {QStringLiteral("-c"), c.script}, 500), c.opened);
        EXPECT_LT(clock.elapsed(), 2500);  // a launcher that stays is not waited for
    }
}

// Without a test stand-in the file goes to xdg-open, whose exit status is
// believed: 0 opened it, anything else did not.
TEST(DesktopOpener, OpensThroughXdgOpenAndBelievesItsStatus)
{
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("asked"));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    for (const int status : {0, 4}) {
        SCOPED_TRACE(status);
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(log).arg(status).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString report = QStringLiteral("/tmp/检测 报告.docx");
        EXPECT_EQ(CDesktopOpener().open(report), status == 0);
        QFile asked(log);
        ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(asked.readAll()), report);
    }
    qputenv("PATH", oldPath);
}

} // namespace
