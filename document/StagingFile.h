#pragma once
// The file a save writes before it becomes the target: an unnamed file in
// the target's folder where the system has them (Linux), so that a save
// killed half-way leaves nothing behind; else a short-named file there
// (".sondrel.<host>.<process>.<n>.tmp", whatever the length of the target's
// name), whose leftovers a later save on the same computer removes once that
// process has ended (LeftoverSweep). For writing in place the file lives
// outside the user's folders (in memory on Linux).
#include <cstdint>
#include <optional>
#include <string>

class StagingFile {
public:
    StagingFile() = default;
    ~StagingFile();
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    // `needsPath`: a library will open the file by name (pathForLibraries).
    bool createIn(const std::string& folder, bool needsPath);
    bool createDetached(bool needsPath);

    std::string pathForLibraries() const;
    // Writes all bytes at the current position; false (error set) on failure.
    bool writeAll(const void* data, std::size_t size);
    bool sync();
    // The permissions, group and (where allowed) owner of the file it replaces.
    void takeAttributes(uint32_t permissions, uint32_t owner, uint32_t group);
    // Puts the file at folder/name, replacing what stands there.
    bool commit(const std::string& folder, const std::string& name);
    // Copies the content over the file open as `out` (read and write); `touched`
    // tells whether that file had been changed when it failed.
    bool copyInto(int out, bool& touched);
    // After a library failed to write through pathForLibraries: whether the
    // file can still grow. The system error that stops it (a full disk, a
    // size limit) is the likely cause of the library's failure; 0 if none.
    int probeRoom();
    // The system error of the last failure.
    int error() const { return m_error; }

    // Switches unnamed files on or off for as long as it lives, then goes
    // back to what was in force before: tests run the path of systems
    // without them.
    class UnnamedOverride {
    public:
        explicit UnnamedOverride(bool allowed);
        ~UnnamedOverride();
        UnnamedOverride(const UnnamedOverride&) = delete;
        UnnamedOverride& operator=(const UnnamedOverride&) = delete;

    private:
        bool m_previous;
    };
    // Whether `name` has the exact form of our staging names.
    static bool isStagingName(const std::string& name);
    // What a name of that form tells: the host tag and the process that made it.
    struct NameParts {
        std::string host;
        long long process = 0;
    };
    static std::optional<NameParts> nameParts(const std::string& name);
    // The host part of our names: the host name, lower case, [a-z0-9-], and
    // the start of the machine id where there is one.
    static std::string hostTag();

private:
    bool fail(int error);
    bool createNamed(const std::string& folder);

    int m_fd = -1;
    std::string m_namedPath;  // a named file not yet committed, removed on failure
    bool m_unnamedInFolder = false;
    int m_error = 0;
};
