#pragma once
// Conversion between the GBK bytes kept in records and files and the UTF-8
// text used at the edges (screen, JSON, dialogs).
//
// The conversion itself comes from the system: the Windows code page 936
// where the program runs on Windows, Qt's ICU-backed "GBK" codec, or the C
// library's iconv "CP936". Whichever of them works here is used, in that
// order; a build where none works cannot show a name, and the program
// refuses to start (available()).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GbkCodec {
public:
    static constexpr const char* kMissingMessage =
        "本系统缺少 GBK（代码页 936）字符转换，无法读写构件名称，程序不能运行。";

    // One way of converting. decode gets whole, well-formed GBK characters
    // only and appends their UTF-8 (U+FFFD for a pair the table lacks);
    // encode gets valid UTF-8 and fails on a character GBK cannot hold.
    struct Converter {
        const char* name;
        bool (*decode)(std::string_view gbk, std::string& utf8);
        bool (*encode)(std::string_view utf8, std::string& gbk);
    };

    // Decodes GBK bytes; every byte that does not start a valid GBK character
    // becomes U+FFFD. Never fails; without a converter everything but ASCII
    // becomes U+FFFD.
    static std::string toUtf8(std::string_view gbk);

    // Encodes UTF-8 text as GBK. Returns false and leaves a message in
    // `error` when the text holds a character GBK cannot represent, or is not
    // valid UTF-8; `out` is then unspecified.
    static bool fromUtf8(std::string_view utf8, std::string& out, std::string* error = nullptr);
    // The GBK bytes of the program's own texts (defaults, captions), which
    // GBK always holds.
    static std::string encode(std::string_view utf8)
    {
        std::string out;
        fromUtf8(utf8, out);
        return out;
    }

    // The text of a fixed-width NUL-terminated field: the bytes before the
    // first NUL, or the whole field when it holds no NUL.
    static std::string_view fieldText(const char* field, std::size_t width);

    // Stores `text` into a fixed-width field, NUL-terminated, zeros after the
    // NUL. Returns false (field untouched) when text needs more than width-1 bytes.
    static bool setField(char* field, std::size_t width, std::string_view text);

    // Whether a converter works here (checked once, on a known text).
    static bool available();
    // The converter in use, nullptr when none works.
    static const Converter* converter();
    // Every converter this build has that works here, the preferred first.
    static std::vector<const Converter*> workingConverters();
    // Converts with `c` (nullptr: as if none worked) for as long as it
    // lives, then goes back to the converter in use before: for checking
    // each converter and the program without one.
    class ConverterOverride {
    public:
        explicit ConverterOverride(const Converter* c);
        ~ConverterOverride();
        ConverterOverride(const ConverterOverride&) = delete;
        ConverterOverride& operator=(const ConverterOverride&) = delete;

    private:
        bool m_wasOverridden;
        const Converter* m_previous;
    };
    // Whether `byte` starts a double-byte character: 0x81 to 0xFE. 0x80 (the
    // euro sign of code page 936) and 0xFF stand alone.
    static bool isLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
    // The longest start of `gbk` of at most maxBytes bytes that does not cut
    // a double-byte character in two: a lead byte takes two bytes of room.
    static std::string_view prefix(std::string_view gbk, std::size_t maxBytes);
};
