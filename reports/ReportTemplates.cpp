/*
 * Finds report templates by file name across an ordered folder list: the user's data folder, then
 * the executable's folder, the share/sondrel folder beside its bin folder and a compile-time data
 * folder, with empty and repeated entries dropped. locate returns the first existing file, or the
 * path in the first folder when none exists. prepareUserFolder creates the user's folder and, only
 * when it holds no file at all, fills it with each template from the program folders.
 */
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
    // /proc/self/exe exists on Linux; where it does not, the result is empty and the executable's
    // folder drops out of the search.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object (the command-line tool), ask the system.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QString();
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

std::string userFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Empty when the platform reports no data location, and searched() then leaves the user folder
    // out.
    return data.isEmpty() ? std::string() : (data + QStringLiteral("/Sondrel/templates")).toStdString();
}

std::vector<std::string> onceEach(const std::vector<std::string>& candidates)
{
    std::vector<std::string> folders;
    // Keeps the first occurrence of each: {"", "/a", "/a", "/b"} gives {"/a", "/b"}.
    for (const std::string& folder : candidates)
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    return folders;
}

} // namespace

const char* fileNameFor(int32_t format)
{
    return format == ReportParameters::Yunnan ? kYunnanName : kOrdinaryName;
}

std::vector<std::string> searchOrder(const std::string& user, const std::string& executable,
                                     const std::string& installed)
{
    // An installation moved as a whole keeps its data beside its bin folder.
    const std::string besideBin =
        executable.empty()
            ? std::string()
            : QDir::cleanPath(QString::fromStdString(executable) + QStringLiteral("/../share/sondrel")).toStdString();
    return onceEach({user, executable, besideBin, installed});
}

Folders Folders::standard()
{
    // The user folder is passed empty so program lists only program folders; searched() later puts
    // the user folder in front.
    std::vector<std::string> order = searchOrder({}, executableFolder().toStdString(), installedFolder());
    return {userFolder(), std::move(order)};
}

Folders Folders::only(const std::string& folder)
{
    return {folder, {}};
}

Folders Folders::givenOrStandard(const std::string& folder)
{
    return folder.empty() ? standard() : only(folder);
}

std::vector<std::string> Folders::searched() const
{
    std::vector<std::string> all = {user};
    all.insert(all.end(), program.begin(), program.end());
    return onceEach(all);
}

std::string locate(int32_t format, const Folders& searchedFolders, bool* found)
{
    const std::vector<std::string> folders = searchedFolders.searched();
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
    // With no folder at all, the bare file name is returned, relative to the working directory.
    return folders.empty() ? fileNameFor(format) : inFolder(folders.front(), fileNameFor(format)).toStdString();
}

std::vector<std::string> locateAll(const Folders& folders)
{
    return {locate(ReportParameters::Ordinary, folders, nullptr), locate(ReportParameters::Yunnan, folders, nullptr)};
}

bool prepareUserFolder(const Folders& searchedFolders, std::string* error)
{
    const std::vector<std::string> folders = searchedFolders.searched();
    const QString user = QString::fromStdString(searchedFolders.user);
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason.toStdString();
        return false;
    };
    if (user.isEmpty() || !QDir().mkpath(user))
        return fail(QStringLiteral("无法建立报告模板文件夹：%1").arg(user));
    // Any file, hidden ones included, counts as already prepared, so templates the laboratory has
    // edited are never overwritten.
    if (holdsAnyFile(user))
        return true;
    for (const char* name : {kOrdinaryName, kYunnanName}) {
        // Starts at 1 because searched() puts the non-empty user folder at index 0; a template
        // found in no program folder is skipped without error.
        for (std::size_t i = 1; i < folders.size(); ++i) {
            const QString source = inFolder(folders[i], name);
            if (!QFileInfo(source).isFile())
                continue;
            const QString copy = inFolder(user.toStdString(), name);
            // The installed file may be read-only; the laboratory's copy is theirs to edit.
            if (!QFile::copy(source, copy) ||
                !QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner))
                return fail(QStringLiteral("无法复制报告模板到：%1").arg(copy));
            // Only the first program folder holding this template supplies it.
            break;
        }
    }
    return true;
}

} // namespace ReportTemplates
