#pragma once
// The one way every output is written (measurement files, spreadsheets,
// documents, PDF): the target is replaced only by a complete file, flushed
// to disk, or not at all.
//  - A target that the user may not write (read-only, another owner's) is
//    refused; a folder, a missing folder or a name too long is refused.
//  - A symbolic link: the file it points to is written, the link stays;
//    another user's link in a shared folder (sticky, writable by everyone)
//    is refused, as the system refuses to follow it.
//  - A target that is one of the `sources` (the input being read, a
//    template) is refused: compared by identity, not by name.
//  - The new file is written unnamed in the target's folder (Linux), or under
//    a short name of ours there, and then moved over the target; it keeps the
//    replaced file's permissions (and its group where allowed). A save killed
//    half-way leaves nothing behind, or a file a later save removes.
//  - A writable file in a folder that takes no new file is written in place,
//    after the whole content has been made, locked against other writers
//    (a second one waits a moment, then is refused), with its old content
//    first copied to the user's data folder (SaveBackup); a save cut short
//    leaves that copy, and the failure or the next opening says where it is.
//    Without the lock or the copy nothing is written.
// Failure texts are Chinese, for the save-failure message.
#include <functional>
#include <string>
#include <vector>

#include "ByteSink.h"

class AtomicFileWriter {
public:
    using Producer = std::function<bool(ByteSink&)>;
    // Files the target must not be (compared by identity).
    using Sources = std::vector<std::string>;
    // Returns true when the target now holds what `produce` wrote.
    static bool write(const std::string& utf8Path, const Producer& produce, std::string* error = nullptr);

    // Where a failed save stopped: the target could not be created or
    // opened, or writing it failed (a full disk, for example).
    enum class Failure { None, Open, Write };
    static bool write(const std::string& utf8Path, const Producer& produce, std::string* error, Failure* failure,
                      const Sources& sources = {});

    // For writers that need a file name of their own (spreadsheet, zip and
    // PDF libraries): `produce` writes a complete file at the staging path it
    // is given; only when it returns true does that file replace the target.
    // When it fails, a disk that stopped it (full, size limit) is named.
    using PathProducer = std::function<bool(const std::string& stagingUtf8Path)>;
    static bool writeViaPath(const std::string& utf8Path, const PathProducer& produce, std::string* error = nullptr,
                             const Sources& sources = {});

    // How long a save waits for another writer of a file written in place.
    static constexpr int kLockPatienceMs = 2000;
};
