#include "DocxPackageReader.h"

#include <minizip/unzip.h>

namespace {

bool readCurrent(unzFile zip, const unz_file_info64& info, unsigned long long& budget, std::string& out)
{
    if (info.uncompressed_size > budget)
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    out.resize(std::size_t(info.uncompressed_size));
    const int got = out.empty() ? 0 : unzReadCurrentFile(zip, out.data(), unsigned(out.size()));
    char extra = 0;
    // The entry must hold exactly the size its header claims.
    const bool exact = got == int(out.size()) && unzReadCurrentFile(zip, &extra, 1) == 0;
    const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
    budget -= info.uncompressed_size;
    return exact && crcOk;
}

} // namespace

bool DocxPackageReader::read(const std::string& utf8Path, std::vector<DocxEntry>& entries)
{
    entries.clear();
    unzFile zip = unzOpen64(utf8Path.c_str());
    if (!zip)
        return false;
    unsigned long long budget = kMaxTotalBytes;
    bool ok = unzGoToFirstFile(zip) == UNZ_OK;
    while (ok) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        DocxEntry entry{name, {}};
        if (!readCurrent(zip, info, budget, entry.bytes)) {
            ok = false;
            break;
        }
        entries.push_back(std::move(entry));
        const int next = unzGoToNextFile(zip);
        if (next == UNZ_END_OF_LIST_OF_FILE)
            break;
        ok = next == UNZ_OK;
    }
    unzClose(zip);
    return ok && !entries.empty();
}
