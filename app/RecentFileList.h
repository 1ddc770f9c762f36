#pragma once
// The recent-file list (at most 4), kept in the per-user settings under the
// organisation "Local AppWizard-Generated Applications" and the program title.
#include <QStringList>

class CRecentFileList {
public:
    static constexpr int kSize = 4;

    void load();
    void save() const;
    void add(const QString& path);
    void remove(int index);
    const QStringList& files() const { return m_files; }

private:
    QStringList m_files;
};
