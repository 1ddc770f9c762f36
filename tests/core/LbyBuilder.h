/*
 * Builds a little-endian measurement-file image in bytes. The header is a 15-byte magic, a 16-bit
 * version and a 32-bit component count. Each component block holds a name and a description in
 * fixed, zero-padded fields, then design, plus and minus as 32-bit values, a flag byte, a point
 * count, all values and all numbers. Every appender returns the builder so calls chain, and block
 * can announce a count that differs from the values it writes.
 */
#pragma once
// Builds measurement-file bytes field by field, so tests state exactly what
// a file holds (including broken files the writer never produces).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/gbk/GbkCodec.h"

// GBK bytes of UTF-8 text, for names and descriptions in test files.
inline std::string gbk(const std::string& utf8)
{
    std::string out;
    GbkCodec::fromUtf8(utf8, out);
    return out;
}

struct LbyComponent {
    std::string name;
    std::string description;
    int32_t design = 100;
    int32_t plus = 8;
    int32_t minus = -5;
    uint8_t flag = 0;
    std::vector<int32_t> values;
    std::vector<int32_t> numbers;  // empty: 1..n
};

class LbyBuilder {
public:
    std::vector<unsigned char> bytes;

    // Pads to 15 bytes with zeros and cuts longer text: the default 12 characters are followed by
    // 3 zero bytes.
    LbyBuilder& magic(const char* text = "MORVANTE.LB.")
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + 15, 0);
        std::memcpy(bytes.data() + at, text, std::strlen(text) < 15 ? std::strlen(text) : 15);
        return *this;
    }
    LbyBuilder& i16(int16_t v)
    {
        // Writes the low byte first, so version 2 becomes 02 00.
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(uint16_t(v) >> 8));
        return *this;
    }
    LbyBuilder& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    // Text as long as the width or longer fills the field with no NUL; shorter text is
    // zero-padded.
    LbyBuilder& field(const std::string& text, std::size_t width)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + width, 0);
        std::memcpy(bytes.data() + at, text.data(), text.size() < width ? text.size() : width);
        return *this;
    }
    LbyBuilder& header(int16_t version, int32_t count) { return magic().i16(version).i32(count); }
    // The name takes 32 bytes and the description 32 in version 1 or 256 otherwise, so a version 2
    // block is 32+256+12+1+4 = 305 bytes plus 8 per point. announcedCount changes only the count
    // written, never the values written after it.
    LbyBuilder& block(const LbyComponent& c, int version = 2, std::optional<int32_t> announcedCount = {})
    {
        field(c.name, 32).field(c.description, version == 1 ? 32 : 256);
        i32(c.design).i32(c.plus).i32(c.minus);
        bytes.push_back(c.flag);
        i32(announcedCount.value_or(int32_t(c.values.size())));
        for (int32_t v : c.values)
            i32(v);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            i32(c.numbers.empty() ? int32_t(i + 1) : c.numbers[i]);
        return *this;
    }
    LbyBuilder& file(const std::vector<LbyComponent>& components, int version = 2)
    {
        header(int16_t(version), int32_t(components.size()));
        for (const LbyComponent& c : components)
            block(c, version);
        return *this;
    }
    void save(const std::string& path) const
    {
        // Truncates any existing file and writes the bytes as they are, with no status returned.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};
