#include <gtest/gtest.h>

#include "document/GbkCodec.h"

TEST(GbkCodecTest, DecodesAndReplacesInvalidBytes)
{
    const struct {
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"\xB0\xE5\xBA\xF1", "板厚"},
        {"abc", "abc"},
        {"\xFF" "a", "\xEF\xBF\xBD" "a"},
        {"\x81\x30" "b", "\xEF\xBF\xBD" "0b"},  // a lead byte with a digit after it
        {"\xB0", "\xEF\xBF\xBD"},              // a lead byte cut off at the end
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GbkCodec::toUtf8(c.gbk), c.utf8) << c.utf8;
}

TEST(GbkCodecTest, EncodingRefusesWhatGbkCannotHold)
{
    std::string out;
    ASSERT_TRUE(GbkCodec::fromUtf8("测厚文件", out));
    EXPECT_EQ(out.size(), 8u);
    EXPECT_EQ(GbkCodec::toUtf8(out), "测厚文件");
    std::string error;
    EXPECT_FALSE(GbkCodec::fromUtf8("板\xF0\x9F\x98\x80", out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(GbkCodec::fromUtf8("\xC3\x28", out));  // not UTF-8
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
