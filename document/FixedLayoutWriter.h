#pragma once
// Builds the bytes of a fixed-layout record field by field: texts in
// fixed-width fields, NUL-terminated and zero-filled, and 32-bit
// little-endian integers.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class FixedLayoutWriter {
public:
    explicit FixedLayoutWriter(std::size_t expectedSize) { m_bytes.reserve(expectedSize); }

    // A GBK text that does not fit before the field's NUL is cut at the
    // last whole character that does.
    void text(std::size_t width, std::string_view gbk);
    void int32(std::int32_t value);

    const std::vector<char>& bytes() const { return m_bytes; }

private:
    std::vector<char> m_bytes;
};
