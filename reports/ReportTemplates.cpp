#include "ReportTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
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

std::vector<std::string>& testProgramFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

std::string installedFolder()
{
#ifdef SONDREL_DATA_DIR
    return SONDREL_DATA_DIR;
#else
    return {};
#endif
}

QString inFolder(const std::string& folder, const char* name)
{
    return QDir(QString::fromStdString(folder)).filePath(QString::fromUtf8(name));
}

bool holdsAnyFile(const QString& folder)
{
    return !QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

} // namespace

void setFirstFolderForTesting(const std::string& folder)
{
    testFolder() = folder;
}

void setProgramFoldersForTesting(const std::vector<std::string>& folders)
{
    testProgramFolders() = folders;
}

const char* fileNameFor(int32_t format)
{
    return format == ReportParameters::Yunnan ? kYunnanName : kOrdinaryName;
}

std::string userFolder()
{
    if (!testFolder().empty())
        return testFolder();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? std::string() : (data + QStringLiteral("/Sondrel/templates")).toStdString();
}

std::vector<std::string> searchOrder(const std::string& user, const std::string& executable,
                                     const std::string& installed)
{
    std::vector<std::string> folders;
    auto add = [&folders](const std::string& folder) {
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    add(user);
    add(executable);
    // An installation moved as a whole keeps its data beside its bin folder.
    if (!executable.empty())
        add(QDir::cleanPath(QString::fromStdString(executable) + QStringLiteral("/../share/sondrel")).toStdString());
    add(installed);
    return folders;
}

std::vector<std::string> searchFolders()
{
    if (testProgramFolders().empty())
        return searchOrder(userFolder(), executableFolder().toStdString(), installedFolder());
    std::vector<std::string> folders = {userFolder()};
    folders.insert(folders.end(), testProgramFolders().begin(), testProgramFolders().end());
    return folders;
}

std::string locate(int32_t format, const std::string& explicitFolder, bool* found)
{
    const std::vector<std::string> folders =
        explicitFolder.empty() ? searchFolders() : std::vector<std::string>{explicitFolder};
    for (const std::string& folder : folders) {
        const QString path = inFolder(folder, fileNameFor(format));
        if (QFileInfo(path).isFile()) {
            if (found)
                *found = true;
            return path.toStdString();
        }
    }
    if (found)
        *found = false;
    return folders.empty() ? fileNameFor(format) : inFolder(folders.front(), fileNameFor(format)).toStdString();
}

std::vector<std::string> locateAll(const std::string& explicitFolder)
{
    return {locate(ReportParameters::Ordinary, explicitFolder, nullptr),
            locate(ReportParameters::Yunnan, explicitFolder, nullptr)};
}

bool prepareUserFolder(std::string* error)
{
    const std::vector<std::string> folders = searchFolders();
    const QString user = QString::fromStdString(userFolder());
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason.toStdString();
        return false;
    };
    if (user.isEmpty() || !QDir().mkpath(user))
        return fail(QStringLiteral("无法建立报告模板文件夹：%1").arg(user));
    if (holdsAnyFile(user))
        return true;
    for (const char* name : {kOrdinaryName, kYunnanName}) {
        for (std::size_t i = 1; i < folders.size(); ++i) {
            const QString source = inFolder(folders[i], name);
            if (!QFileInfo(source).isFile())
                continue;
            const QString copy = inFolder(user.toStdString(), name);
            // The installed file may be read-only; the laboratory's copy is theirs to edit.
            if (!QFile::copy(source, copy) ||
                !QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner))
                return fail(QStringLiteral("无法复制报告模板到：%1").arg(copy));
            break;
        }
    }
    return true;
}

} // namespace ReportTemplates
