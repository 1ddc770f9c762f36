#pragma once
// The program's settings files: small fixed-layout binary files in the
// temporary folder, named "<stem><n>.ini" for the candidates n = 0 to 99,
// each opening with a 30-byte field holding a NUL-terminated identification
// text. Readers go through the candidates in order, stop at the first name
// that cannot be opened and use the first file whose identification matches;
// the settings are always written as candidate 0, which is replaced only by a
// complete file.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class SettingsFile {
public:
    static constexpr int kCandidates = 100;
    static constexpr std::size_t kSignatureWidth = 30;

    enum class Status {
        Found,    // a file with the identification was read
        NoFile,   // a candidate name could not be opened before any matched
        NoMatch,  // every candidate exists, none is a settings file
    };
    struct Content {
        Status status = Status::NoFile;
        std::string path;         // the file read, when Found
        std::vector<char> bytes;  // its first bytes, at most the layout's size
    };

    // `stem` is the name before the candidate number ("DXR1_0PrintSet"),
    // `size` the size of the whole layout.
    SettingsFile(std::string stem, std::string signature, std::size_t size);

    std::size_t size() const { return m_size; }
    const std::string& signature() const { return m_signature; }

    // `folder` ends in a path separator, as TempFolder::path() gives it.
    std::string candidatePath(const std::string& folder, int index) const;

    Content find(const std::string& folder) const;
    // One named file: Found when it opens and its identification matches.
    Content readFile(const std::string& path) const;
    // Whether the identification field at the start of `data` matches; a
    // field cut short by the end of the data is read as far as it goes.
    bool matches(const char* data, std::size_t size) const;

    // The read of a settings dialog as it opens: a found file is handed to
    // `apply`; when there is no file at all, the dialog's current record
    // (`current`) is written as candidate 0 instead.
    enum class Opening { Read, Created, CreateFailed, NoMatch };
    // The notice (UTF-8) a dialog shows after its read, or nullptr.
    // The message an opening shows, or "" when it shows none; a failed
    // creation adds the writer's reason on its own line.
    static std::string openingMessage(Opening opening, const std::string& reason = {});
    static constexpr const char* kReadFailedMessage = "读设置文件失败！";
    static constexpr const char* kWriteFailedMessage = "写设置文件失败！";

    Opening readOrCreate(const std::string& folder, const std::function<void(const std::vector<char>&)>& apply,
                         const std::function<std::vector<char>()>& current, std::string* error = nullptr) const;

    // Writes `bytes` as candidate 0 of `folder`. An empty folder (no safe
    // temporary folder) fails like a file that cannot be created.
    bool write(const std::string& folder, const std::vector<char>& bytes, std::string* error = nullptr) const;

private:
    std::string m_stem;
    std::string m_signature;
    std::size_t m_size;
};
