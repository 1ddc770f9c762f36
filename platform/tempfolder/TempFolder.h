#pragma once
// The program's temporary folder: a folder only the user can write. On
// Windows the system's per-user temporary path; elsewhere a folder of the
// user's own under the system temporary directory, mode 0700, whose owner
// and mode are checked before use, so another user cannot plant files or
// links in it. A folder found open to others is closed again and whatever
// it holds besides our own plain files is removed; when another user owns
// the name, a fresh folder of ours is made for the run instead.
#include <cstdio>
#include <string>

class TempFolder {
public:
    static constexpr const char* kReceivedDataName = "DXR_TemDataFile.tem";

    // The folder's path with a trailing separator (UTF-8), created when
    // missing; empty when no safe folder can be had.
    static std::string path();
    static std::string receivedDataPath();

    // Creates (or empties) `name` in the folder for writing, owner-only and
    // never through a symbolic link found at that name. nullptr on failure.
    // Neither follows a link nor waits on a FIFO found there; only a plain
    // file of the user's with one name is taken.
    static std::FILE* createPrivateFile(const char* name);
    // Opens a file of the folder for reading under the same conditions.
    static std::FILE* openPrivateFileForReading(const std::string& path);

    // Puts the folder under `base` in place of the system temporary folder
    // for as long as it lives (a test's own folder), then gives back the
    // base that was in use before. Overrides nest; each ends in the reverse
    // order of its start.
    class BaseOverride {
    public:
        explicit BaseOverride(const std::string& base);
        ~BaseOverride();
        BaseOverride(const BaseOverride&) = delete;
        BaseOverride& operator=(const BaseOverride&) = delete;

    private:
        std::string m_previous;
    };

private:
    static std::string exchangeBase(const std::string& base);
};
