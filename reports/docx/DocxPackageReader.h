#pragma once
// Reads every entry of a .docx (a zip container) into memory, in the order
// the container lists them. A template is a few parts of a few megabytes; a
// container that holds more, or entries whose names no package may carry
// (outside the package, absolute, with backslashes, twice), is refused, so
// that nothing of it reaches a report.
#include <string>
#include <vector>

struct DocxEntry {
    std::string name;
    std::string bytes;
};

class DocxPackageReader {
public:
    // Room for a letterhead's pictures and fonts besides the parts themselves.
    static constexpr unsigned long long kMaxTotalBytes = 64ull << 20;
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxNameBytes = 1024;

    // False (with `why` for the user) when the file is not a readable zip,
    // an entry cannot be read or its name is not allowed, or the container
    // holds more than the limits above. Directory entries, which some zip
    // programs add, are skipped.
    static bool read(const std::string& utf8Path, std::vector<DocxEntry>& entries, std::string* why = nullptr);

    // A part name as a package may carry it: segments of printable
    // characters separated by single slashes, none of them "." or "..",
    // no leading slash and no backslash.
    static bool isPartName(const std::string& name);
};
