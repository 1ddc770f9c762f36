/*
 * Loads a .docx through minizip. read() opens the file, readAll walks the container entry by
 * entry, and takeEntry checks each entry and reads it into a DocxEntry. A shared ReadState carries
 * the remaining byte budget and the case-folded names already seen, so the size limit and
 * duplicates are judged across the whole container. The first problem ends the walk; read() then
 * clears the entries and hands the user's message out.
 */
#include "DocxPackageReader.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <set>

namespace {

constexpr const char* kNotAZip = "它不是可读的.docx文件。";

// The budget starts at kMaxTotalBytes and shrinks by each taken entry's declared size.
struct ReadState {
    unsigned long long budget = DocxPackageReader::kMaxTotalBytes;
    std::set<std::string> names;  // folded
};

// Reads exactly the declared size. A further one-byte read must return 0 (end of data), so an
// entry longer than its header claims is refused. Closing after all the data has been read is
// where minizip reports a CRC mismatch. A zero-size entry skips the first read.
bool readContent(unzFile zip, const unz_file_info64& info, std::string& out)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    out.resize(std::size_t(info.uncompressed_size));
    const int got = out.empty() ? 0 : unzReadCurrentFile(zip, out.data(), unsigned(out.size()));
    char extra = 0;
    // The entry must hold exactly the size its header claims.
    const bool exact = got == int(out.size()) && unzReadCurrentFile(zip, &extra, 1) == 0;
    const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
    return exact && crcOk;
}

// Part names compare without regard to ASCII case.
std::string folded(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return name;
}

// The entry under the cursor, appended to `entries` unless it is a folder.
// Returns the reason it cannot be taken, or an empty text.
std::string takeEntry(unzFile zip, ReadState& state, std::vector<DocxEntry>& entries)
{
    constexpr const char* kBadName = "其中有一个名称不合规定的部件。";
    unz_file_info64 info;
    // The first call only learns the name's length; the second fetches the name into a buffer one
    // byte longer, with room for minizip's terminator.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return kNotAZip;
    if (info.size_filename == 0 || info.size_filename > DocxPackageReader::kMaxNameBytes)
        return kBadName;
    // The name as long as the entry says, not as far as a terminator.
    std::string name(std::size_t(info.size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return kNotAZip;
    name.resize(std::size_t(info.size_filename));
    // A folder (a name ending in a slash, with no content) is skipped without counting toward
    // names, entries or budget.
    if (name.back() == '/' && info.uncompressed_size == 0)
        return {};
    if (name.find('\0') != std::string::npos || !DocxPackageReader::isPartName(name))
        return kBadName;
    // Duplicates are checked on folded names, so "Word/A.xml" after "word/a.xml" is refused.
    if (!state.names.insert(folded(name)).second)
        return "部件“" + name + "”出现了两次。";
    if (entries.size() == DocxPackageReader::kMaxEntries)
        return "部件太多，不像是报告模板。";
    // The budget is checked against the declared size before reading; readContent then holds the
    // data to that size.
    if (info.uncompressed_size > state.budget)
        return "内容超过" + std::to_string(DocxPackageReader::kMaxTotalBytes >> 20) + "MB，不像是报告模板。";
    DocxEntry entry{std::move(name), {}};
    if (!readContent(zip, info, entry.bytes))
        return "部件“" + entry.name + "”无法读出。";
    state.budget -= info.uncompressed_size;
    entries.push_back(std::move(entry));
    return {};
}

// A container whose listing ends with nothing taken, such as one with only folders, is refused as
// not a zip.
std::string readAll(unzFile zip, std::vector<DocxEntry>& entries)
{
    ReadState state;
    if (unzGoToFirstFile(zip) != UNZ_OK)
        return kNotAZip;
    for (;;) {
        std::string problem = takeEntry(zip, state, entries);
        if (!problem.empty())
            return problem;
        const int next = unzGoToNextFile(zip);
        if (next == UNZ_END_OF_LIST_OF_FILE)
            return entries.empty() ? kNotAZip : std::string();
        if (next != UNZ_OK)
            return kNotAZip;
    }
}

} // namespace

// The loop runs to i == size, so the last segment is checked too. "a//b", "/a" and "a/" each
// produce an empty segment and are refused. Bytes from 0x80 up pass, so UTF-8 names are accepted.
bool DocxPackageReader::isPartName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameBytes)
        return false;
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/') {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (c < 0x20 || c == 0x7f || c == '\\')
                return false;
            continue;
        }
        const std::string_view segment(name.data() + segmentStart, i - segmentStart);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        segmentStart = i + 1;
    }
    return true;
}

// The entries are cleared at the start and again on failure, so a caller never sees a partial
// list.
bool DocxPackageReader::read(const std::string& utf8Path, std::vector<DocxEntry>& entries, std::string* why)
{
    entries.clear();
    std::string problem = kNotAZip;
    if (unzFile zip = unzOpen64(utf8Path.c_str())) {
        problem = readAll(zip, entries);
        unzClose(zip);
    }
    if (problem.empty())
        return true;
    entries.clear();
    if (why)
        *why = problem;
    return false;
}
