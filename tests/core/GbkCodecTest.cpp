#include <gtest/gtest.h>

#include "platform/gbk/GbkCodec.h"

namespace {

// Runs a test body once with every converter that works here, then goes
// back to the preferred one.
template <typename Body>
void withEveryConverter(Body body)
{
    const auto converters = GbkCodec::workingConverters();
    ASSERT_FALSE(converters.empty());
    for (const GbkCodec::Converter* c : converters) {
        SCOPED_TRACE(c->name);
        const GbkCodec::ConverterOverride use(c);
        body();
    }
}

} // namespace

#ifndef _WIN32
// Linux builds offer both Qt's ICU codec and iconv: both are held to the same contract.
TEST(GbkCodecTest, BothLinuxConvertersWork)
{
    std::vector<std::string> names;
    for (const GbkCodec::Converter* c : GbkCodec::workingConverters())
        names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Qt GBK (ICU)", "iconv CP936"}));
}
#else
// Windows converts with its own code page 936, also in builds without Qt.
TEST(GbkCodecTest, WindowsUsesCodePage936)
{
    ASSERT_NE(GbkCodec::converter(), nullptr);
    EXPECT_STREQ(GbkCodec::converter()->name, "Windows code page 936");
}
#endif

TEST(GbkCodecTest, DecodesAndReplacesInvalidBytes)
{
    const struct {
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"\xB0\xE5\xBA\xF1", "板厚"},
        {"abc", "abc"},
        {"\x80", "€"},                          // the euro sign of code page 936
        {"\x81\x40", "丂"},                      // first pair of the extended area
        {"\xA1\xA4", "·"},
        {"\xFF" "a", "\xEF\xBF\xBD" "a"},
        {"\x81\x30" "b", "\xEF\xBF\xBD" "0b"},  // a lead byte with a digit after it
        {"\xB0", "\xEF\xBF\xBD"},              // a lead byte cut off at the end
        {"12AZ\xB0\xE5", "12AZ板"},
        {"", ""},
    };
    withEveryConverter([&] {
        for (const auto& c : cases)
            EXPECT_EQ(GbkCodec::toUtf8(c.gbk), c.utf8) << c.utf8;
    });
}

TEST(GbkCodecTest, EncodingRefusesWhatGbkCannotHold)
{
    const struct {
        const char* utf8;
        bool ok;
        std::string gbk;
    } cases[] = {
        {"测厚文件", true, "\xB2\xE2\xBA\xF1\xCE\xC4\xBC\xFE"},
        {"B003 二层", true, "B003 \xB6\xFE\xB2\xE3"},
        {"€", true, "\x80"},
        {"丂", true, "\x81\x40"},
        {"", true, ""},
        {"板\xF0\x9F\x98\x80", false, ""},  // an emoji
        {"\xE2\x82\xAC\xEF\xBF\xBD", false, ""},  // U+FFFD
        {"\xC3\x28", false, ""},           // not UTF-8
        {"\xC0\xAF", false, ""},           // an overlong '/'
        {"\xED\xA0\x80", false, ""},       // a surrogate
        {"\xF4\x90\x80\x80", false, ""},   // beyond U+10FFFF
        {"\xE6\xB5", false, ""},           // cut off
    };
    withEveryConverter([&] {
        for (const auto& c : cases) {
            std::string out;
            std::string error;
            EXPECT_EQ(GbkCodec::fromUtf8(c.utf8, out, &error), c.ok) << c.utf8;
            if (c.ok) {
                EXPECT_EQ(out, c.gbk) << c.utf8;
                EXPECT_EQ(GbkCodec::toUtf8(out), c.utf8);
            } else {
                EXPECT_FALSE(error.empty()) << c.utf8;
            }
        }
    });
}

// Without any converter the program refuses to start; the codec itself
// still shows what it can instead of empty names.
TEST(GbkCodecTest, WithoutAConverter)
{
    EXPECT_TRUE(GbkCodec::available());
    {
        const GbkCodec::ConverterOverride none(nullptr);
        EXPECT_FALSE(GbkCodec::available());
        EXPECT_EQ(GbkCodec::toUtf8("B003\xB0\xE5"), "B003\xEF\xBF\xBD\xEF\xBF\xBD");
        std::string out, error;
        EXPECT_FALSE(GbkCodec::fromUtf8("板", out, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(GbkCodec::available());
}

TEST(GbkCodecTest, FieldsEndAtTheirNulOrTheirWidth)
{
    char field[4] = {'a', 'b', 0, 'z'};
    EXPECT_EQ(GbkCodec::fieldText(field, 4), "ab");
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(GbkCodec::fieldText(full, 4), "abcd");
    EXPECT_FALSE(GbkCodec::setField(field, 4, "abcd"));
    EXPECT_TRUE(GbkCodec::setField(field, 4, "x"));
    EXPECT_EQ(std::string(field, 4), std::string("x\0\0\0", 4));
}

// A text cut to fit a field or a printed line keeps whole characters; only
// 0x81 to 0xFE start a double-byte one, so a stray 0xFF or 0x80 takes one
// byte and the character after it is judged on its own.
TEST(GbkCodecTest, PrefixNeverCutsACharacterInTwo)
{
    const struct {
        std::string gbk;
        std::size_t maxBytes;
        std::string prefix;
    } cases[] = {
        {"\xB0\xE5\xBA\xF1", 3, "\xB0\xE5"},
        {"\xB0\xE5\xBA\xF1", 4, "\xB0\xE5\xBA\xF1"},
        {"a\xB0\xE5", 2, "a"},
        {"\xFF\xB0\xE5", 2, "\xFF"},
        {"\xFF\xB0\xE5", 3, "\xFF\xB0\xE5"},
        {"\xFF\xFF" "a", 2, "\xFF\xFF"},
        {"\x80\xB0\xE5", 2, "\x80"},
        {"\x81\x40" "b", 2, "\x81\x40"},
        {"\xFE\xFE" "c", 1, ""},
        {"abc", 0, ""},
        {"abc", 9, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GbkCodec::prefix(c.gbk, c.maxBytes), c.prefix) << c.maxBytes << " of " << c.gbk.size();
}
