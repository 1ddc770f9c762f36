#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include "platform/prompt/Prompt.h"

namespace {

// xdg-open ends within a fraction of a second when the desktop has no
// application for the file; some desktops' launchers stay until the
// application closes, so a launcher still running then has succeeded.
constexpr int kLauncherSettleMs = 3000;

} // namespace

bool CDesktopOpener::open(const QString& path) const
{
    if (m_opener)
        return m_opener(path);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt starts xdg-open detached and counts a start as success; its exit
    // status is the only word of whether an application took the file.
    return launch(QStringLiteral("xdg-open"), {path}, kLauncherSettleMs);
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

void CDesktopOpener::openWritten(QWidget* parent, const QString& what, const QString& path) const
{
    if (!open(path))
        tellWritten(parent, what, path);
}

void CDesktopOpener::tellWritten(QWidget* parent, const QString& what, const QString& path)
{
    Prompt::notice(parent, QStringLiteral("%1已生成：%2").arg(what, QDir::toNativeSeparators(path)));
}

bool CDesktopOpener::launch(const QString& program, const QStringList& arguments, int settleMs)
{
    auto* launcher = new QProcess(QCoreApplication::instance());
    launcher->setStandardInputFile(QProcess::nullDevice());
    launcher->setStandardOutputFile(QProcess::nullDevice());
    launcher->setStandardErrorFile(QProcess::nullDevice());
    launcher->start(program, arguments);
    if (!launcher->waitForStarted()) {
        delete launcher;
        return false;
    }
    if (!launcher->waitForFinished(settleMs)) {
        QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);
        return true;
    }
    const bool opened = launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 0;
    delete launcher;
    return opened;
}
