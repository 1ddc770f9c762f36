/*
 * Implements the stream's escaping, number formatting and flushing: every write appends to one
 * string, which goes to the zip entry in a single call once it holds kFlushAt bytes or more.
 */
#include "DocxStream.h"

#include <charconv>

DocxStream& DocxStream::text(std::string_view value)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
        if (!entity)
            continue;
        // Each unescaped run is copied in one append; for "a<b" it appends "a", then "&lt;", and
        // the final append after the loop adds "b".
        m_buffer.append(value.substr(start, i - start)).append(entity);
        start = i + 1;
    }
    m_buffer.append(value.substr(start));
    if (m_buffer.size() >= kFlushAt)
        flush();
    return *this;
}

DocxStream& DocxStream::number(long long value)
{
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    return raw(std::string_view(digits, std::size_t(r.ptr - digits)));
}

bool DocxStream::flush()
{
    const bool ok = m_zip.write(m_buffer);
    // The buffer is cleared even when the write fails, so the return value is the only sign of a
    // failure.
    m_buffer.clear();
    return ok;
}
