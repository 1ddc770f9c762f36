/*
 * Wraps minizip's zip writer in an object that tracks whether an entry is open and whether any
 * step has failed. Calls go open, then for each entry beginEntry, write and endEntry (or
 * addEntry), then close. A call out of that order sets the failed flag, which stays set until
 * close reports it. The destructor closes whatever is still open, without reporting.
 */
#include "DocxZipWriter.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstring>

namespace {

zipFile zipOf(void* handle)
{
    return static_cast<zipFile>(handle);
}

} // namespace

DocxZipWriter::~DocxZipWriter()
{
    if (m_zip) {
        if (m_inEntry)
            zipCloseFileInZip(zipOf(m_zip));
        zipClose(zipOf(m_zip), nullptr);
    }
}

bool DocxZipWriter::open(const std::string& utf8Path, Stamp stamp)
{
    m_stamp = stamp;
    // The zip date format starts in 1980.
    if (m_stamp.year < 1980)
        m_stamp = Stamp{};
    m_zip = zipOpen64(utf8Path.c_str(), APPEND_STATUS_CREATE);
    m_failed = m_zip == nullptr;
    return !m_failed;
}

bool DocxZipWriter::beginEntry(const std::string& name, bool mayPass4GiB)
{
    // A second beginEntry while one is open, or any call after a failure, marks the writer failed.
    if (m_failed || !m_zip || m_inEntry)
        return m_failed = true, false;
    zip_fileinfo info;
    // The zeroed time fields give every entry the same time of day; the month is zero-based for
    // minizip.
    std::memset(&info, 0, sizeof info);
    info.tmz_date.tm_year = unsigned(m_stamp.year);
    info.tmz_date.tm_mon = unsigned(m_stamp.month - 1);
    info.tmz_date.tm_mday = unsigned(m_stamp.day);
    // Raw deflate (negative window bits) at kLevel; the final argument asks for zip64 sizes.
    const int rc = zipOpenNewFileInZip3_64(zipOf(m_zip), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           Z_DEFLATED, kLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                           nullptr, 0, mayPass4GiB ? 1 : 0);
    m_inEntry = rc == ZIP_OK;
    m_failed = !m_inEntry;
    return m_inEntry;
}

bool DocxZipWriter::write(std::string_view bytes)
{
    if (m_failed || !m_inEntry)
        return m_failed = true, false;
    // minizip takes at most 4 GiB per call.
    constexpr std::size_t kChunk = std::size_t(1) << 30;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kChunk);
        if (zipWriteInFileInZip(zipOf(m_zip), bytes.data(), unsigned(n)) != ZIP_OK)
            return m_failed = true, false;
        bytes.remove_prefix(n);
    }
    return true;
}

bool DocxZipWriter::endEntry()
{
    if (!m_inEntry)
        return m_failed = true, false;
    // The entry counts as closed even when closing fails, so neither close nor the destructor
    // closes it again.
    m_inEntry = false;
    if (zipCloseFileInZip(zipOf(m_zip)) != ZIP_OK)
        m_failed = true;
    return !m_failed;
}

bool DocxZipWriter::addEntry(const std::string& name, std::string_view bytes)
{
    return beginEntry(name) && write(bytes) && endEntry();
}

bool DocxZipWriter::close()
{
    if (!m_zip)
        return false;
    if (m_inEntry)
        endEntry();
    const bool closed = zipClose(zipOf(m_zip), nullptr) == ZIP_OK;
    // Cleared so that the destructor does not close the container a second time.
    m_zip = nullptr;
    return closed && !m_failed;
}
