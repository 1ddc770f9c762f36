#pragma once
// Writes a file so that the target is replaced only by a complete file: the
// content goes to a new file beside the target, is flushed to disk, and is
// then renamed over the target. On any failure the target is untouched and
// the temporary file removed.
#include <functional>
#include <string>

#include "ByteSink.h"

class AtomicFileWriter {
public:
    using Producer = std::function<bool(ByteSink&)>;
    // Returns true when the target now holds what `produce` wrote.
    static bool write(const std::string& utf8Path, const Producer& produce, std::string* error = nullptr);

    // For writers that need a file name of their own (spreadsheet, zip and
    // PDF libraries): `produce` writes a complete file at the staging path it
    // is given; only when it returns true does that file replace the target.
    using PathProducer = std::function<bool(const std::string& stagingUtf8Path)>;
    static bool writeViaPath(const std::string& utf8Path, const PathProducer& produce, std::string* error = nullptr);
};
