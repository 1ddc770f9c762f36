#pragma once
// The user's own data folder of the program, kept across restarts (unlike
// the temporary folder): $XDG_DATA_HOME/Sondrel or ~/.local/share/Sondrel,
// on Windows %LOCALAPPDATA%\Sondrel. Made owner-only when created.
#include <string>

class UserDataFolder {
public:
    // The folder `sub` inside it (UTF-8, no trailing separator), created when
    // missing; empty when none can be had.
    static std::string subfolder(const std::string& sub);
};
