#pragma once
// The old content of a file that can only be written in place, kept in the
// user's data folder ("interrupted-saves") until the new content is
// complete on disk. A save cut short (killed, power lost, disk full) leaves
// the copy there, and whoever opens the file next is told where it is.
// Copies are found by the file's identity, so any name of the file finds
// them, and a replaced file (a new identity) no longer does.
#include <string>
#include <vector>

class SaveBackup {
public:
    SaveBackup() = default;
    ~SaveBackup() = default;
    SaveBackup(const SaveBackup&) = delete;
    SaveBackup& operator=(const SaveBackup&) = delete;

    // Copies the whole file open as `fd` (readable), flushed to disk.
    // `targetName` gives the copy its extension. False with `error` set.
    bool keep(int fd, const std::string& targetName, int& error);
    // The new content is complete: the copy is no longer needed.
    void discard();
    const std::string& path() const { return m_path; }

    // The copies left by interrupted saves of the file at `utf8Path`.
    static std::vector<std::string> leftFor(const std::string& utf8Path);
    // What the program says on meeting such a file; empty when there is none.
    static std::string noticeFor(const std::string& utf8Path);

    static constexpr const char* kFolderName = "interrupted-saves";

private:
    std::string m_path;
};
