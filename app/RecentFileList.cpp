/*
 * Keeps up to four recent paths in memory and mirrors them to the per-user settings keys File1 to
 * File4.
 */
#include "RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

#include "platform/prompt/Prompt.h"

namespace {

const QString kOrganisation = QStringLiteral("Local AppWizard-Generated Applications");

QString keyOf(int i)
{
    return QStringLiteral("Recent File List/File%1").arg(i + 1);
}

}  // namespace

void CRecentFileList::load()
{
    const QSettings s(kOrganisation, Prompt::appTitle());
    m_files.clear();
    for (int i = 0; i < kSize; ++i) {
        const QString path = s.value(keyOf(i)).toString();
        // Empty entries are skipped, so a gap in the stored keys closes up.
        if (!path.isEmpty())
            m_files << path;
    }
}

void CRecentFileList::save() const
{
    QSettings s(kOrganisation, Prompt::appTitle());
    for (int i = 0; i < kSize; ++i) {
        if (i < m_files.size())
            s.setValue(keyOf(i), m_files[i]);
        else
            s.remove(keyOf(i));
    }
}

void CRecentFileList::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // For example, [c,a,b,d] plus e gives [e,c,a,b]. Adding a path that is already listed moves it
    // to the front.
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > kSize)
        m_files.removeLast();
}

void CRecentFileList::remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}
