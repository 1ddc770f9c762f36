#pragma once
// Writes the zip container of a .docx: every entry deflated at one level and
// stamped with one fixed time, so that the same content always gives the
// same bytes. Entries are streamed; nothing of an entry is kept in memory.
#include <cstdint>
#include <string>
#include <string_view>

class DocxZipWriter {
public:
    struct Stamp {
        int year = 1980, month = 1, day = 1;
    };
    static constexpr int kLevel = 6;

    DocxZipWriter() = default;
    DocxZipWriter(const DocxZipWriter&) = delete;
    DocxZipWriter& operator=(const DocxZipWriter&) = delete;
    ~DocxZipWriter();

    bool open(const std::string& utf8Path, Stamp stamp);
    // `mayPass4GiB`: the entry is written with zip64 sizes, which a plain
    // entry cannot hold beyond 4 GiB (other entries stay plain, as every
    // reader takes them).
    bool beginEntry(const std::string& name, bool mayPass4GiB = false);
    bool write(std::string_view bytes);
    bool endEntry();
    bool addEntry(const std::string& name, std::string_view bytes);
    // Closes the container; false when anything since open() failed.
    bool close();
    bool failed() const { return m_failed; }

private:
    void* m_zip = nullptr;
    Stamp m_stamp;
    bool m_inEntry = false;
    bool m_failed = false;
};
