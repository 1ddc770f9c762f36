/*
 * Converts between GBK bytes and UTF-8 text through one of the converters this build has: Windows
 * code page 936, Qt's GBK codec or iconv CP936. The converter is chosen at first use as the first
 * in the table that round-trips a known text, unless a ConverterOverride is alive. toUtf8 splits
 * its input into runs of well-formed GBK characters, hands each run to the converter and puts a
 * replacement wherever a byte cannot start a character. fromUtf8 first rejects malformed UTF-8 and
 * U+FFFD, then encodes. The remaining helpers read and write fixed-width NUL-padded fields and cut
 * GBK text without splitting a double-byte character.
 */
#include "GbkCodec.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#ifndef SONDREL_NO_QT
#include <QStringDecoder>
#include <QStringEncoder>
#endif

#ifdef _WIN32
#include <windows.h>
#elif __has_include(<iconv.h>)
#include <cerrno>
#include <iconv.h>
// Marks that the iconv converter is compiled in; on Windows the first branch wins, so it is never
// set there.
#define SONDREL_HAVE_ICONV 1
#endif

namespace {

// Appended for each byte toUtf8 cannot read, and by iconvDecode for a well-formed pair the table
// lacks.
const char kReplacement[] = "\xEF\xBF\xBD";

// Length of the valid GBK character starting at p (1 or 2), or 0 when the
// byte at p cannot start one.
std::size_t validCharLength(const unsigned char* p, std::size_t left)
{
    const unsigned char lead = p[0];
    if (lead <= 0x80)
        return 1;
    // A lead byte with nothing after it is no character, so a lone lead at the end of the input
    // counts as invalid.
    if (!GbkCodec::isLeadByte(lead) || left < 2)
        return 0;
    const unsigned char trail = p[1];
    // Trail bytes are 0x40 to 0x7E and 0x80 to 0xFE: B0 E5 gives 2, while B0 7F and B0 FF give 0.
    const bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE);
    return trailOk ? 2 : 0;
}

// The first problem of `utf8` as text to store: not UTF-8 (a broken or
// overlong sequence, a surrogate, beyond U+10FFFF), or holding U+FFFD, which
// stands for a character already lost. nullptr when it is fine.
const char* utf8Problem(std::string_view utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 to 0xDF start 2 bytes, 0xE0 to 0xEF 3 and 0xF0 up 4; a continuation byte (0x80 to
        // 0xBF) in lead position gives 0, and a lead above 0xF4 could only reach beyond U+10FFFF.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > n)
            return "text is not valid UTF-8";
        // Keeps only the payload bits of the lead: 0x7F >> 2 is 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return "text is not valid UTF-8";
            code = code << 6 | (p[i + k] & 0x3F);
        }
        // Rejects overlong forms: C0 80 decodes to 0, which is below the 0x80 a two-byte form must
        // reach.
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return "text is not valid UTF-8";
        if (code == 0xFFFD)
            return "the character U+FFFD cannot be stored in GBK";
        i += length;
    }
    return nullptr;
}

#ifndef SONDREL_NO_QT
// ---- Qt (ICU) ----

bool qtDecode(std::string_view gbk, std::string& utf8)
{
    QStringDecoder decoder("GBK");
    if (!decoder.isValid())
        return false;
    const QByteArray bytes = QString(decoder.decode(QByteArrayView(gbk.data(), qsizetype(gbk.size())))).toUtf8();
    utf8.append(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

bool qtEncode(std::string_view utf8, std::string& gbk)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        return false;
    const QByteArray bytes = encoder.encode(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    // Without this check a character GBK lacks would leave a substitute in `bytes` instead of
    // failing.
    if (encoder.hasError())
        return false;
    gbk.assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}
#endif

#ifdef SONDREL_HAVE_ICONV
// ---- iconv ----

// Converts all of `in` with `cd`; false at the first input it cannot
// convert, `in` then starting there.
bool iconvAll(iconv_t cd, std::string_view& in, std::string& out)
{
    // Output goes through a 256-byte buffer; E2BIG only means it filled, so the loop runs again on
    // the rest of `in`.
    char buffer[256];
    while (!in.empty()) {
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t r = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, std::size_t(dst - buffer));
        // What was produced is kept and what was consumed is dropped even on failure, so `in`
        // starts exactly at the input iconv stopped on.
        in.remove_prefix(in.size() - srcLeft);
        if (r == std::size_t(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

bool iconvDecode(std::string_view gbk, std::string& utf8)
{
    const iconv_t cd = ::iconv_open("UTF-8", "CP936");
    if (cd == iconv_t(-1))
        return false;
    // A character that is well formed but not in the table reads as U+FFFD.
    while (!iconvAll(cd, gbk, utf8)) {
        utf8 += kReplacement;
        // Skips the whole unknown character when it is well formed, else one byte; the max keeps
        // the loop moving when validCharLength gives 0, and the conversion state is then reset.
        const std::size_t len = validCharLength(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size());
        gbk.remove_prefix(std::max<std::size_t>(len, 1));
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    ::iconv_close(cd);
    return true;
}

bool iconvEncode(std::string_view utf8, std::string& gbk)
{
    const iconv_t cd = ::iconv_open("CP936", "UTF-8");
    if (cd == iconv_t(-1))
        return false;
    // iconvAll appends, so the output is cleared first to hold only this call's bytes.
    gbk.clear();
    const bool ok = iconvAll(cd, utf8, gbk);
    ::iconv_close(cd);
    return ok;
}
#endif

#ifdef _WIN32
// ---- Windows code page 936 ----

bool windowsDecode(std::string_view gbk, std::string& utf8)
{
    // A zero-length input would make MultiByteToWideChar return 0, which reads as failure below.
    if (gbk.empty())
        return true;
    // Each conversion is called twice: first with no buffer to measure, then to fill a buffer of
    // that size.
    const int wideLength = ::MultiByteToWideChar(936, 0, gbk.data(), int(gbk.size()), nullptr, 0);
    if (wideLength <= 0)
        return false;
    std::wstring wide(std::size_t(wideLength), L'\0');
    ::MultiByteToWideChar(936, 0, gbk.data(), int(gbk.size()), wide.data(), wideLength);
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    // Appends after what `utf8` already holds, as decode's contract requires.
    const std::size_t at = utf8.size();
    utf8.resize(at + std::size_t(length));
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data() + at, length, nullptr, nullptr);
    return true;
}

bool windowsEncode(std::string_view utf8, std::string& gbk)
{
    gbk.clear();
    if (utf8.empty())
        return true;
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 fail with 0 instead of being substituted.
    const int wideLength =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (wideLength <= 0)
        return false;
    std::wstring wide(std::size_t(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), wideLength);
    // No "best fit": a character the code page lacks is an error, not a look-alike.
    BOOL usedDefault = FALSE;
    const int length =
        ::WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, &usedDefault);
    // usedDefault is set when a character had to be written as the code page's default character,
    // which counts as a failure.
    if (length <= 0 || usedDefault)
        return false;
    gbk.resize(std::size_t(length));
    ::WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, gbk.data(), length, nullptr, nullptr);
    return true;
}
#endif

// Preferred first: the system's own table where there is one.
const GbkCodec::Converter kConverters[] = {
#ifdef _WIN32
    {"Windows code page 936", windowsDecode, windowsEncode},
#endif
#ifndef SONDREL_NO_QT
    {"Qt GBK (ICU)", qtDecode, qtEncode},
#endif
#ifdef SONDREL_HAVE_ICONV
    {"iconv CP936", iconvDecode, iconvEncode},
#endif
};

// Checked on a text whose bytes are known: "板厚" is B0E5 BAF1.
bool works(const GbkCodec::Converter& c)
{
    // The literal is passed to encode as UTF-8, so this check holds only when the build stores
    // string literals as UTF-8.
    const std::string text = "板厚";
    const std::string bytes = "\xB0\xE5\xBA\xF1";
    std::string encoded, decoded;
    return c.encode(text, encoded) && encoded == bytes && c.decode(bytes, decoded) && decoded == text;
}

const GbkCodec::Converter* preferred()
{
    // Chosen once, on the first call, by testing every converter; an override later does not
    // change this value, converter() just bypasses it.
    static const GbkCodec::Converter* const chosen = [] {
        const std::vector<const GbkCodec::Converter*> all = GbkCodec::workingConverters();
        return all.empty() ? nullptr : all.front();
    }();
    return chosen;
}

// A separate flag lets an override to nullptr (act as if none works) differ from having no
// override.
std::atomic<bool> g_overridden{false};
std::atomic<const GbkCodec::Converter*> g_override{nullptr};

void appendDecoded(std::string& out, std::string_view run)
{
    if (run.empty())
        return;
    const GbkCodec::Converter* c = GbkCodec::converter();
    if (c && c->decode(run, out))
        return;
    // Reached with no converter or a failed decode: ASCII is kept and each other byte becomes one
    // replacement.
    for (unsigned char byte : run)  // no table: only ASCII can be read
        if (byte < 0x80)
            out += char(byte);
        else
            out += kReplacement;
}

} // namespace

std::vector<const GbkCodec::Converter*> GbkCodec::workingConverters()
{
    std::vector<const Converter*> found;
    // kConverters lists converters in order of preference, so the front of the result is the
    // preferred one.
    for (const Converter& c : kConverters)
        if (works(c))
            found.push_back(&c);
    return found;
}

const GbkCodec::Converter* GbkCodec::converter()
{
    return g_overridden.load() ? g_override.load() : preferred();
}

bool GbkCodec::available()
{
    return converter() != nullptr;
}

// Saves the state in force, so nested overrides restore it when they end in reverse order.
GbkCodec::ConverterOverride::ConverterOverride(const Converter* c)
    : m_wasOverridden(g_overridden.load()), m_previous(g_override.load())
{
    g_override = c;
    g_overridden = true;
}

GbkCodec::ConverterOverride::~ConverterOverride()
{
    g_override = m_previous;
    g_overridden = m_wasOverridden;
}

std::string GbkCodec::toUtf8(std::string_view gbk)
{
    std::string out;
    out.reserve(gbk.size() * 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < gbk.size()) {
        // Valid characters only widen the current run; an invalid byte flushes the run, adds one
        // replacement and starts a new run after it. Example: 41 FF 42 gives "A", a replacement,
        // then "B" from the final run.
        const std::size_t len = validCharLength(bytes + i, gbk.size() - i);
        if (len > 0) {
            i += len;
            continue;
        }
        appendDecoded(out, gbk.substr(runStart, i - runStart));
        out += kReplacement;
        ++i;
        runStart = i;
    }
    appendDecoded(out, gbk.substr(runStart));
    return out;
}

bool GbkCodec::fromUtf8(std::string_view utf8, std::string& out, std::string* error)
{
    // Validated before a converter is looked up, so every encoder only ever sees valid UTF-8
    // without U+FFFD.
    if (const char* problem = utf8Problem(utf8)) {
        if (error)
            *error = problem;
        return false;
    }
    const Converter* c = converter();
    if (!c) {
        if (error)
            *error = "no GBK converter is available";
        return false;
    }
    if (!c->encode(utf8, out)) {
        if (error)
            *error = "the text holds a character that GBK cannot store";
        return false;
    }
    return true;
}

std::string_view GbkCodec::fieldText(const char* field, std::size_t width)
{
    // memchr is bounded by width, so a field without a NUL is never read past its end.
    const void* nul = std::memchr(field, 0, width);
    const std::size_t len = nul ? std::size_t(static_cast<const char*>(nul) - field) : width;
    return std::string_view(field, len);
}

bool GbkCodec::setField(char* field, std::size_t width, std::string_view text)
{
    // One byte is kept for the NUL: a field of width 8 takes at most 7 bytes of text.
    if (text.size() >= width)
        return false;
    // Zeroing the whole field first leaves zeros after the NUL.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), text.size());
    return true;
}

std::string_view GbkCodec::prefix(std::string_view gbk, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < gbk.size()) {
        // A lead byte needs room for two bytes whether or not a trail follows. Example: 41 B0 E5
        // 42 with maxBytes 2 keeps only 41, as 1 + 2 > 2.
        const std::size_t width = isLeadByte(static_cast<unsigned char>(gbk[end])) ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    // A lead byte as the last byte moves end one past the data; the clamp keeps substr inside gbk.
    return gbk.substr(0, end < gbk.size() ? end : gbk.size());
}
