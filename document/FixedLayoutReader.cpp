/*
 * Decodes fields in call order. The cursor always advances by the field's width, even past the
 * end, so later fields keep their offsets and holds stays false for them.
 */
#include "FixedLayoutReader.h"

#include "platform/gbk/GbkCodec.h"

void FixedLayoutReader::text(std::size_t width, std::string& value)
{
    if (holds(width))
        value = GbkCodec::fieldText(m_data + m_pos, width);
    m_pos += width;
}

void FixedLayoutReader::int32(std::int32_t& value)
{
    if (holds(4)) {
        const auto* b = reinterpret_cast<const unsigned char*>(m_data + m_pos);
        // The value is assembled little-endian whatever the host's byte order.
        value = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
                                          | std::uint32_t(b[3]) << 24);
    }
    m_pos += 4;
}
