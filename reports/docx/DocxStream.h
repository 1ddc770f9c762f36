#pragma once
// A buffered text stream into one zip entry, with XML escaping for texts.
#include <string>
#include <string_view>

#include "DocxZipWriter.h"

class DocxStream {
public:
    explicit DocxStream(DocxZipWriter& zip) : m_zip(zip) { m_buffer.reserve(kFlushAt + 4096); }

    DocxStream& raw(std::string_view xml)
    {
        m_buffer.append(xml);
        if (m_buffer.size() >= kFlushAt)
            flush();
        return *this;
    }
    // Text content: &, < and > escaped (the texts are already XML-safe).
    DocxStream& text(std::string_view value);
    DocxStream& number(long long value);
    bool flush();

private:
    static constexpr std::size_t kFlushAt = 1 << 18;
    DocxZipWriter& m_zip;
    std::string m_buffer;
};
