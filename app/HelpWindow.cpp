#include "HelpWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/prompt/Prompt.h"

// The resources of a static library are linked in only when named (outside
// any namespace).
static void linkGuideResources()
{
    Q_INIT_RESOURCE(help);
}

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    linkGuideResources();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("帮助主题 - ") + Prompt::appTitle());
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Wide enough for the guide's pictures of the main window.
    resize(1000, 720);
}

QUrl CHelpWindow::guideUrl()
{
    return QUrl(QStringLiteral("qrc:/help/guide.md"));
}

bool CHelpWindow::load()
{
    if (!QFile::exists(QStringLiteral(":/help/guide.md")))
        return false;
    // Loaded as the browser's source, the pictures' names resolve beside it.
    m_browser->setSource(guideUrl(), QTextDocument::MarkdownResource);
    return true;
}
