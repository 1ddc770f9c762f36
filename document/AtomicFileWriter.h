#pragma once
// The one way every output is written (measurement files, spreadsheets,
// documents, PDF): the target is replaced only by a complete file, flushed
// to disk, or not at all.
//  - A target that the user may not write (read-only, another owner's) is
//    refused; a folder, a missing folder or a name too long is refused.
//  - A symbolic link: the file it points to is written, the link stays.
//  - The new file is written unnamed in the target's folder (Linux), or under
//    a short name of ours there, and then moved over the target; it keeps the
//    replaced file's permissions (and its group where allowed). A save killed
//    half-way leaves nothing behind, or a file a later save removes.
//  - A writable file in a folder that takes no new file is written in place,
//    after the whole content has been made; a failure then says that the
//    file may be incomplete.
// Failure texts are Chinese, for the save-failure message.
#include <functional>
#include <string>

#include "ByteSink.h"

class AtomicFileWriter {
public:
    using Producer = std::function<bool(ByteSink&)>;
    // Returns true when the target now holds what `produce` wrote.
    static bool write(const std::string& utf8Path, const Producer& produce, std::string* error = nullptr);

    // Where a failed save stopped: the target could not be created or
    // opened, or writing it failed (a full disk, for example).
    enum class Failure { None, Open, Write };
    static bool write(const std::string& utf8Path, const Producer& produce, std::string* error, Failure* failure);

    // For writers that need a file name of their own (spreadsheet, zip and
    // PDF libraries): `produce` writes a complete file at the staging path it
    // is given; only when it returns true does that file replace the target.
    using PathProducer = std::function<bool(const std::string& stagingUtf8Path)>;
    static bool writeViaPath(const std::string& utf8Path, const PathProducer& produce, std::string* error = nullptr);
};
