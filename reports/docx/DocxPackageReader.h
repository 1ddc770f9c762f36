#pragma once
// Reads every entry of a .docx (a zip container) into memory, in the order
// the container lists them. Templates are small; a container whose entries
// would unpack beyond a sane size is treated as damaged.
#include <string>
#include <vector>

struct DocxEntry {
    std::string name;
    std::string bytes;
};

class DocxPackageReader {
public:
    static constexpr unsigned long long kMaxTotalBytes = 256ull << 20;

    // False when the file cannot be opened or is not a readable zip.
    static bool read(const std::string& utf8Path, std::vector<DocxEntry>& entries);
};
