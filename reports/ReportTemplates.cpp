#include "ReportTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace ReportTemplates {

namespace {

QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object (the command-line tool), ask the system.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QString();
}

std::string& testFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

void setFirstFolderForTesting(const std::string& folder)
{
    testFolder() = folder;
}

const char* fileNameFor(int32_t format)
{
    return format == ReportParameters::Yunnan ? kYunnanName : kOrdinaryName;
}

std::vector<std::string> searchFolders()
{
    std::vector<std::string> folders;
    if (!testFolder().empty())
        folders.push_back(testFolder());
    const QString exe = executableFolder();
    if (!exe.isEmpty()) {
        folders.push_back(exe.toStdString());
        // An installation moved as a whole keeps its data beside its bin folder.
        folders.push_back(QDir::cleanPath(exe + QStringLiteral("/../share/sondrel")).toStdString());
    }
#ifdef SONDREL_DATA_DIR
    const std::string installed = SONDREL_DATA_DIR;
    if (std::find(folders.begin(), folders.end(), installed) == folders.end())
        folders.push_back(installed);
#endif
    return folders;
}

std::string locate(int32_t format, const std::string& explicitFolder, bool* found)
{
    const QString name = QString::fromUtf8(fileNameFor(format));
    const std::vector<std::string> folders =
        explicitFolder.empty() ? searchFolders() : std::vector<std::string>{explicitFolder};
    for (const std::string& folder : folders) {
        const QString path = QDir(QString::fromStdString(folder)).filePath(name);
        if (QFileInfo(path).isFile()) {
            if (found)
                *found = true;
            return path.toStdString();
        }
    }
    if (found)
        *found = false;
    return folders.empty() ? name.toStdString()
                           : QDir(QString::fromStdString(folders.front())).filePath(name).toStdString();
}

} // namespace ReportTemplates
