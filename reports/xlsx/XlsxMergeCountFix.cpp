/*
 * Rewrites an .xlsx package so the count attribute of the first mergeCells element in sheet1 holds
 * a given number. apply copies every zip entry into a temporary package. Other entries are copied
 * raw, still compressed. The sheet part is decompressed, streamed through CountPatcher and
 * deflated again. The temporary package is then copied byte for byte over the original and
 * removed. The result is false if any entry fails, if the package has no sheet1 part, or if the
 * sheet has no mergeCells count.
 */
#include "XlsxMergeCountFix.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <unzip.h>
#include <vector>
#include <zip.h>

#include "platform/files/NativeFile.h"
#include "platform/tempfolder/TempFolder.h"

namespace {

constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";
constexpr std::string_view kCountStart = "<mergeCells count=\"";
// 64 KiB buffers, used both for reading entries and for copying the file.
constexpr std::size_t kChunk = 1 << 16;

// Streams the sheet part, replacing the value of the first mergeCells count.
class CountPatcher {
public:
    // The count is turned into its decimal text once.
    CountPatcher(zipFile out, int64_t count) : m_out(out), m_count(std::to_string(count)) {}

    bool feed(const char* data, std::size_t size)
    {
        // After the replacement, the rest of the part passes straight through.
        if (m_done)
            return put(data, size);
        // m_pending collects text across chunks, so a marker split between two reads is still
        // found.
        m_pending.append(data, size);
        const std::size_t start = m_pending.find(kCountStart);
        if (start != std::string::npos) {
            const std::size_t value = start + kCountStart.size();
            const std::size_t end = m_pending.find('"', value);
            if (end == std::string::npos)
                return true;  // the value goes on in the next chunk
            // For example, count="3" with m_count "12" becomes count="12": only the text between
            // the quotes changes.
            m_pending.replace(value, end - value, m_count);
            m_done = true;
            return flush(m_pending.size());
        }
        // Keep a tail that may hold the beginning of the marker.
        return m_pending.size() > kCountStart.size() ? flush(m_pending.size() - kCountStart.size()) : true;
    }
    // Whatever is pending is written first; the result is false if the marker never appeared or
    // its value never closed.
    bool finish() { return flush(m_pending.size()) && m_done; }

private:
    bool put(const char* data, std::size_t size)
    {
        return size == 0 || zipWriteInFileInZip(m_out, data, unsigned(size)) == ZIP_OK;
    }
    bool flush(std::size_t size)
    {
        const bool ok = put(m_pending.data(), size);
        // Erased even when the write fails; the false result stops the copy anyway.
        m_pending.erase(0, size);
        return ok;
    }

    zipFile m_out;
    std::string m_count;
    std::string m_pending;
    bool m_done = false;
};

zip_fileinfo entryInfo(const unz_file_info64& info)
{
    // Only the date and the attributes are carried over; every other field stays zero.
    zip_fileinfo z{};
    z.dosDate = info.dosDate;
    z.internal_fa = info.internal_fa;
    z.external_fa = info.external_fa;
    return z;
}

bool copyRaw(unzFile in, zipFile out, const char* name, const unz_file_info64& info)
{
    int method = 0, level = 0;
    // Opened raw, so the compressed bytes are read as stored and their method and level are
    // reported for the new entry.
    if (unzOpenCurrentFile2(in, &method, &level, 1) != UNZ_OK)
        return false;
    const zip_fileinfo z = entryInfo(info);
    bool ok = zipOpenNewFileInZip2(out, name, &z, nullptr, 0, nullptr, 0, nullptr, method, level, 1) == ZIP_OK;
    std::vector<char> buffer(kChunk);
    int n = 0;
    while (ok && (n = unzReadCurrentFile(in, buffer.data(), unsigned(buffer.size()))) > 0)
        ok = zipWriteInFileInZip(out, buffer.data(), unsigned(n)) == ZIP_OK;
    // n == 0 marks the end of the entry; a negative n is a read error.
    ok = ok && n == 0;
    // The raw close needs the original uncompressed size and CRC because zip never saw the plain
    // data. It runs even after a failure, so the output entry is always ended.
    ok = zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) == ZIP_OK && ok;
    return unzCloseCurrentFile(in) == UNZ_OK && ok;
}

bool copyPatched(unzFile in, zipFile out, const char* name, const unz_file_info64& info, int64_t count)
{
    if (unzOpenCurrentFile(in) != UNZ_OK)
        return false;
    const zip_fileinfo z = entryInfo(info);
    // The patched part is deflated again; its size may change with the number of digits in the
    // count.
    bool ok = zipOpenNewFileInZip(out, name, &z, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ==
              ZIP_OK;
    CountPatcher patcher(out, count);
    std::vector<char> buffer(kChunk);
    int n = 0;
    while (ok && (n = unzReadCurrentFile(in, buffer.data(), unsigned(buffer.size()))) > 0)
        ok = patcher.feed(buffer.data(), std::size_t(n));
    ok = ok && n == 0 && patcher.finish();
    ok = zipCloseFileInZip(out) == ZIP_OK && ok;
    // Closing checks the part's checksum: a damaged part is not copied.
    return unzCloseCurrentFile(in) == UNZ_OK && ok;
}

bool copyAll(unzFile in, zipFile out, int64_t count)
{
    bool patched = false;
    // Entries are copied in the order the package stores them.
    for (int status = unzGoToFirstFile(in); status == UNZ_OK; status = unzGoToNextFile(in)) {
        unz_file_info64 info{};
        char name[512];
        if (unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        const bool sheet = std::string_view(name) == kSheetPart;
        if (!(sheet ? copyPatched(in, out, name, info, count) : copyRaw(in, out, name, info)))
            return false;
        patched = patched || sheet;
    }
    // False when no entry had the sheet part's name.
    return patched;
}

bool copyOver(const std::string& from, const std::string& to)
{
    std::FILE* in = NativeFile::open(from, "rb");
    if (!in)
        return false;
    // Opened with "wb", so the target is truncated and written in place under the same path.
    std::FILE* out = NativeFile::open(to, "wb");
    bool ok = out != nullptr;
    std::vector<char> buffer(kChunk);
    while (ok) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n == 0) {
            // An fread of 0 ends the loop: end of file is success, a read error is failure.
            ok = !std::ferror(in);
            break;
        }
        ok = std::fwrite(buffer.data(), 1, n, out) == n;
    }
    std::fclose(in);
    if (out)
        ok = std::fclose(out) == 0 && ok;
    return ok;
}

} // namespace

// The corrected copy is made in the user's private temporary folder and then
// copied over the original: the original may be a staging path that allows
// no file beside it (an unnamed file reached through /proc/self/fd).
bool XlsxMergeCountFix::apply(const std::string& utf8Path, int64_t mergeCount)
{
    const std::string folder = TempFolder::path();
    // With a temporary folder, the steady clock's tick count makes the name unique; without one,
    // the copy goes beside the original as the path plus ".fix".
    const std::string fixedPath = (folder.empty() ? utf8Path : folder + "sondrel-sheet-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) + ".fix";
    unzFile in = unzOpen64(utf8Path.c_str());
    if (!in)
        return false;
    zipFile out = zipOpen64(fixedPath.c_str(), APPEND_STATUS_CREATE);
    // If zipOpen64 fails, out is null and the copy is skipped.
    bool ok = out && copyAll(in, out, mergeCount);
    // The original is closed before copyOver writes over it.
    unzClose(in);
    if (out)
        ok = zipClose(out, nullptr) == ZIP_OK && ok;
    // Only a complete, patched package is copied over the original.
    ok = ok && copyOver(fixedPath, utf8Path);
    std::error_code ec;
    // Removed in every case; the error_code keeps a failed removal from throwing.
    std::filesystem::remove(NativeFile::toPath(fixedPath), ec);
    return ok;
}
