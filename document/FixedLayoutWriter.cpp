/*
 * Appends each field to the byte vector in call order, so the record's layout is the order of the
 * calls.
 */
#include "FixedLayoutWriter.h"

#include "platform/gbk/GbkCodec.h"

void FixedLayoutWriter::text(std::size_t width, std::string_view gbk)
{
    if (width == 0)
        return;
    const std::size_t start = m_bytes.size();
    // The field is zero-filled first. prefix keeps at most width − 1 bytes, so setField always has
    // room for the NUL.
    m_bytes.resize(start + width, 0);
    GbkCodec::setField(m_bytes.data() + start, width, GbkCodec::prefix(gbk, width - 1));
}

void FixedLayoutWriter::int32(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
}
