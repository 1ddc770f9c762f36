#pragma once
// Reads the fields of a fixed-layout record from its bytes in order:
// NUL-terminated texts in fixed-width fields and 32-bit little-endian
// integers. A field the bytes do not hold completely (a file that ends
// early) leaves its value as it was, so a short file keeps the previous
// values of the fields it lacks.
#include <cstddef>
#include <cstdint>
#include <string>

class FixedLayoutReader {
public:
    FixedLayoutReader(const char* data, std::size_t size) : m_data(data), m_size(size) {}

    void skip(std::size_t width) { m_pos += width; }
    // The text up to the field's first NUL (the whole field when it has none).
    void text(std::size_t width, std::string& value);
    void int32(std::int32_t& value);

private:
    bool holds(std::size_t width) const { return m_pos <= m_size && m_size - m_pos >= width; }

    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
