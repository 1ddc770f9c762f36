#include "HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/prompt/Prompt.h"

namespace {
const QString kGuide = QStringLiteral("user-guide.md");
}

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("帮助主题 - ") + Prompt::appTitle());
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(860, 640);
}

QString CHelpWindow::guidePath()
{
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList candidates = {
        program.filePath(kGuide),
        program.filePath(QStringLiteral("../share/doc/Sondrel/") + kGuide),
    };
#ifdef SONDREL_SOURCE_DIR
    candidates << QStringLiteral(SONDREL_SOURCE_DIR "/docs/") + kGuide;
#endif
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    return {};
}

bool CHelpWindow::load()
{
    QFile file(guidePath());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    m_browser->setMarkdown(QString::fromUtf8(file.readAll()));
    return true;
}
