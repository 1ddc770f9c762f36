/*
 * Converts between GBK and UTF-8 through Qt's codecs, and handles fixed-width NUL-terminated text
 * fields. toUtf8 checks lead and trail bytes itself, so each malformed byte becomes one U+FFFD
 * while valid runs go to the decoder whole. fromUtf8 refuses any input it cannot carry over
 * exactly. prefix cuts text to a field's room and setField stores it.
 */
#include "GbkCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace {

// Length of the valid GBK character starting at p (1 or 2), or 0 when the
// byte at p cannot start one. 0x80 is the euro sign of code page 936.
std::size_t validCharLength(const unsigned char* p, std::size_t left)
{
    const unsigned char lead = p[0];
    if (lead <= 0x80)
        return 1;
    // 0xFF never leads, and a lead byte at the very end has no trail.
    if (lead == 0xFF || left < 2)
        return 0;
    const unsigned char trail = p[1];
    const bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE);
    return trailOk ? 2 : 0;
}

void appendDecoded(std::string& out, const char* data, std::size_t size)
{
    if (size == 0)
        return;
    QStringDecoder decoder("GBK");
    const QString text = decoder.decode(QByteArrayView(data, qsizetype(size)));
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

std::string GbkCodec::toUtf8(std::string_view gbk)
{
    static const char replacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(gbk.size() * 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < gbk.size()) {
        const std::size_t len = validCharLength(bytes + i, gbk.size() - i);
        if (len > 0) {
            i += len;
            continue;
        }
        // Example: bytes 41 FF 42 give a run of one byte, then U+FFFD for FF, then a new run after
        // it. Malformed bytes never reach the decoder.
        appendDecoded(out, gbk.data() + runStart, i - runStart);
        out += replacement;
        ++i;
        runStart = i;
    }
    appendDecoded(out, gbk.data() + runStart, gbk.size() - runStart);
    return out;
}

bool GbkCodec::fromUtf8(std::string_view utf8, std::string& out, std::string* error)
{
    QStringDecoder utf8Decoder(QStringDecoder::Utf8);
    const QString text = utf8Decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (utf8Decoder.hasError()) {
        if (error)
            *error = "text is not valid UTF-8";
        return false;
    }
    // A U+FFFD in the text is refused before encoding, so the error names that character rather
    // than reporting a general failure.
    for (QChar c : text) {
        if (c == QChar::ReplacementCharacter) {
            if (error)
                *error = "the character U+FFFD cannot be stored in GBK";
            return false;
        }
    }
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError()) {
        if (error)
            *error = "the text holds a character that GBK cannot store";
        return false;
    }
    out.assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

std::string_view GbkCodec::fieldText(const char* field, std::size_t width)
{
    const void* nul = std::memchr(field, 0, width);
    // Without a NUL the whole width is the text: width 8 with no zero byte gives 8 bytes.
    const std::size_t len = nul ? std::size_t(static_cast<const char*>(nul) - field) : width;
    return std::string_view(field, len);
}

bool GbkCodec::setField(char* field, std::size_t width, std::string_view text)
{
    // Needs width − text.size() ≥ 1 to keep the NUL; otherwise the field is left untouched.
    if (text.size() >= width)
        return false;
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), text.size());
    return true;
}

std::string_view GbkCodec::prefix(std::string_view gbk, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < gbk.size()) {
        // Counts by lead byte only: any byte from 0x81 is taken as two bytes. Example: one single
        // byte then two pairs with maxBytes 4: end goes 1, then 3, then 5 > 4, so it stops at 3.
        const std::size_t width = static_cast<unsigned char>(gbk[end]) >= 0x81 ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    // A lead byte at the last position can push end one past the text's size, hence the clamp.
    return gbk.substr(0, end < gbk.size() ? end : gbk.size());
}
