#pragma once
// Conversion between the GBK bytes kept in records and files and the UTF-8
// text used at the edges (screen, JSON, dialogs).
#include <cstddef>
#include <string>
#include <string_view>

class GbkCodec {
public:
    // Decodes GBK bytes; every byte that does not start a valid GBK character
    // becomes U+FFFD. Never fails.
    static std::string toUtf8(std::string_view gbk);

    // Encodes UTF-8 text as GBK. Returns false and leaves a message in
    // `error` when the text holds a character GBK cannot represent, or is not
    // valid UTF-8; `out` is then unspecified.
    static bool fromUtf8(std::string_view utf8, std::string& out, std::string* error = nullptr);

    // The text of a fixed-width NUL-terminated field: the bytes before the
    // first NUL, or the whole field when it holds no NUL.
    static std::string_view fieldText(const char* field, std::size_t width);

    // Stores `text` into a fixed-width field, NUL-terminated, zeros after the
    // NUL. Returns false (field untouched) when text needs more than width-1 bytes.
    static bool setField(char* field, std::size_t width, std::string_view text);

    // The longest start of `gbk` of at most maxBytes bytes that does not cut
    // a double-byte character in two.
    static std::string_view prefix(std::string_view gbk, std::size_t maxBytes);
};
