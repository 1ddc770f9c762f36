/*
 * Text helpers for report output. xmlSafe walks UTF-8, dropping bytes that start no complete
 * sequence and code points XML 1.0 forbids; fromGbk converts GBK bytes to UTF-8 and then filters
 * them the same way. The others build dates and parenthesized texts from integers and pieces.
 */
#include "ReportText.h"

#include <charconv>

#include "platform/gbk/GbkCodec.h"

namespace ReportText {

namespace {

// Length of the UTF-8 sequence starting at s[i], and its code point; 0 when broken.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // Lead byte patterns 0xxxxxxx, 110xxxxx, 1110xxxx and 11110xxx give lengths 1 to 4; a stray
    // continuation byte or 0xF8 and above gives 0.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size())
        return 0;
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

bool allowedInXml(char32_t cp)
{
    if (cp < 0x20)
        return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return false;
    return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

} // namespace

std::string xmlSafe(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t len = decode(utf8, i, cp);
        // A broken sequence costs one byte only, so decoding resumes at the next byte: 0xE4
        // followed by "A" at the end drops 0xE4 and keeps "A".
        if (len == 0) {
            ++i;
            continue;
        }
        if (allowedInXml(cp))
            out.append(utf8.substr(i, len));
        i += len;
    }
    return out;
}

std::string fromGbk(std::string_view gbk)
{
    return xmlSafe(GbkCodec::toUtf8(gbk));
}

void appendInt(std::string& out, int32_t value)
{
    // Sixteen chars hold any int32, sign included (at most eleven).
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string longDate(const ReportDate& date)
{
    std::string s;
    // No zero padding: {2024, 5, 3} gives 2024年5月3日.
    appendInt(s, date.year);
    s += "年";
    appendInt(s, date.month);
    s += "月";
    appendInt(s, date.day);
    s += "日";
    return s;
}

std::string withParenthesis(std::string_view outer, std::string_view inner)
{
    std::string s;
    s.reserve(outer.size() + inner.size() + 2);
    s.append(outer).append("(").append(inner).append(")");
    return s;
}

} // namespace ReportText
