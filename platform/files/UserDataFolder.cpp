/*
 * Finds the program's per-user data root from the environment and makes the requested subfolder
 * below it. An empty root, from unset variables, makes every request return empty; so does a
 * failure to create the folder.
 */
#include "UserDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "NativeFile.h"

namespace {

#ifdef _WIN32
std::string base()
{
    // The wide variable: the narrow one is in the ANSI code page, not UTF-8.
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local)
        return {};
    return NativeFile::toUtf8(std::filesystem::path(local) / L"Sondrel");
}
#else
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string base()
{
    const std::string data = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the HOME fallback is used instead.
    if (!data.empty() && data.front() == '/')
        return data + "/Sondrel";
    const std::string home = environment("HOME");
    return home.empty() ? std::string() : home + "/.local/share/Sondrel";
}
#endif

} // namespace

std::string UserDataFolder::subfolder(const std::string& sub)
{
    const std::string root = base();
    if (root.empty())
        return {};
    const std::filesystem::path folder = NativeFile::toPath(root) / NativeFile::toPath(sub);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return {};
        // Owner-only rights are set only on a folder this call found missing, not on one already
        // there.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    return NativeFile::toUtf8(folder);
}
