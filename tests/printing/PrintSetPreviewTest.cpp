// The print settings dialog's miniature page as a display list: page and
// shadow, header and footer zones, the page number in red where it collides
// with a text, the sample information, the data grid and the chart box.
#include <gtest/gtest.h>
#include <tuple>

#include "platform/gbk/GbkCodec.h"
#include "printing/PrintSetPreview.h"
#include "tests/support/TempFolderBase.h"

namespace {

using Line = std::tuple<int, int, int, int>;

std::vector<Line> lines(const std::vector<PreviewItem>& items, PreviewColor colour = PrintSetPreview::kInk)
{
    std::vector<Line> out;
    for (const PreviewItem& i : items)
        if (i.kind == PreviewItem::Kind::Line && i.pen == colour)
            out.emplace_back(i.rect.left, i.rect.top, i.rect.right, i.rect.bottom);
    return out;
}

const PreviewItem* textItem(const std::vector<PreviewItem>& items, const std::string& text)
{
    for (const PreviewItem& i : items)
        if (i.kind == PreviewItem::Kind::Text && i.text == text)
            return &i;
    return nullptr;
}

// 200 x 300 pixels: the page is (5, 5)-(194, 294).
TEST(PrintSetPreview, DefaultsDrawEveryLineWhereTheStepsPutIt)
{
    const std::vector<PreviewItem> items = PrintSetPreview::build(PrintSettings::defaults(), 200, 300);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].kind, PreviewItem::Kind::Rectangle);
    EXPECT_EQ(items[0].rect, (PreviewRect{0, 0, 200, 300}));
    EXPECT_EQ(items[0].fill, (PreviewColor{202, 198, 183}));
    EXPECT_EQ(items[0].pen, (PreviewColor{202, 198, 183}));
    EXPECT_EQ(items[1].rect, (PreviewRect{5, 5, 194, 294}));
    EXPECT_EQ(items[1].fill, (PreviewColor{255, 255, 255}));
    EXPECT_EQ(items[1].pen, (PreviewColor{0, 0, 0}));

    EXPECT_EQ(lines(items, {132, 128, 113}),
              (std::vector<Line>{{194, 7, 194, 295}, {7, 294, 195, 294}, {195, 7, 195, 295}, {7, 295, 195, 295}}));

    std::vector<Line> expected = {{20, 20, 179, 20}, {20, 279, 179, 279}};  // header and footer rules
    // Grid (20, 57)-(179, 88): 159 wide, 31 high.
    for (int x : {20, 34, 48, 63, 77, 92, 106, 121, 135, 150, 164, 179})
        expected.emplace_back(x, 57, x, 88);
    for (int y : {57, 62, 67, 72, 77, 82, 88})
        expected.emplace_back(20, y, 179, y);
    // Chart box (20, 95)-(179, 125): axis, three short lines, base line.
    expected.insert(expected.end(), {{20, 95, 20, 125}, {20, 105, 169, 105}, {20, 110, 169, 110},
                                     {20, 115, 169, 115}, {20, 125, 179, 125}});
    EXPECT_EQ(lines(items), expected);
}

TEST(PrintSetPreview, TextsSitInTheirBoxes)
{
    const std::vector<PreviewItem> items = PrintSetPreview::build(PrintSettings::defaults(), 200, 300);
    struct Expected {
        const char* text;
        PreviewRect box;
        PreviewItem::HAlign h;
        PreviewItem::VAlign v;
    };
    using H = PreviewItem::HAlign;
    using V = PreviewItem::VAlign;
    const Expected table[] = {
        {"岚衡科技有限公司", {20, 5, 179, 19}, H::Center, V::Bottom},
        {"--1--", {20, 281, 179, 294}, H::Center, V::Top},
        {"ORVEX 非金属板厚度测试仪测量数据结果", {20, 27, 179, 294}, H::Center, V::Top},
        {"构件号(描述信息)：0001(0001)", {20, 37, 179, 294}, H::Left, V::Top},
        {"设计值：200 mm", {20, 42, 179, 294}, H::Left, V::Top},
        {"测点数：10", {20, 47, 179, 294}, H::Left, V::Top},
        {"平均值：200 mm", {104, 37, 179, 294}, H::Left, V::Top},
        {"允许最大(最小)偏差：2(-3) mm", {104, 42, 179, 294}, H::Left, V::Top},
        {"最大(最小)值：205(199) mm", {104, 47, 179, 294}, H::Left, V::Top},
        {"测量数据：(单位mm)", {20, 52, 179, 294}, H::Left, V::Top},
        {"统计图：(单位mm)", {20, 90, 179, 294}, H::Left, V::Top},
    };
    for (const Expected& e : table) {
        const PreviewItem* item = textItem(items, e.text);
        ASSERT_NE(item, nullptr) << e.text;
        EXPECT_EQ(item->rect, e.box) << e.text;
        EXPECT_EQ(item->hAlign, e.h) << e.text;
        EXPECT_EQ(item->vAlign, e.v) << e.text;
        EXPECT_EQ(item->pen, PrintSetPreview::kInk) << e.text;
        EXPECT_FALSE(item->transparent) << e.text;
    }
}

TEST(PrintSetPreview, PageNumberCollidingWithAHeaderOrFooterTextIsRed)
{
    struct Case {
        std::int32_t position;
        const char* header;
        const char* footer;
        std::int32_t printFooter;
        bool red;
        PreviewItem::HAlign h;
    };
    using H = PreviewItem::HAlign;
    const Case cases[] = {
        {1, "岚衡科技有限公司", "", 0, true, H::Center},
        {1, "   ", "", 0, false, H::Center},
        {4, "x", "页脚", 1, true, H::Center},
        {4, "x", " ", 1, false, H::Center},
        {4, "x", "页脚", 0, false, H::Center},
        {0, "岚衡科技有限公司", "", 0, false, H::Left},
        {5, "x", "页脚", 1, false, H::Right},
    };
    for (const Case& c : cases) {
        PrintSettings s = PrintSettings::defaults();
        s.pageNumberPosition = c.position;
        s.pageNumberFormat = 3;
        s.startPage = 12;
        s.headerText = gbk(c.header);
        s.footerText = gbk(c.footer);
        s.printFooter = c.printFooter;
        const std::vector<PreviewItem> items = PrintSetPreview::build(s, 200, 300);
        const PreviewItem* number = textItem(items, "第12页");
        ASSERT_NE(number, nullptr) << c.position;
        EXPECT_EQ(number->pen == PrintSetPreview::kConflict, c.red) << c.position << c.header << c.footer;
        EXPECT_EQ(number->transparent, c.red);
        EXPECT_EQ(number->hAlign, c.h);
        EXPECT_EQ(number->rect.top, c.position < 3 ? 5 : 281);
    }
}

// A stored position outside the table puts the miniature's page number
// where the printed page puts it: at the default place, bottom centre, red
// when the footer text is printed there too.
TEST(PrintSetPreview, PositionOutsideTheTableIsTheDefault)
{
    const std::int32_t positions[] = {-1, 6, 9, INT32_MAX, INT32_MIN};
    for (const std::int32_t printFooter : {0, 1}) {
        PrintSettings s = PrintSettings::defaults();
        s.printHeader = 0;
        s.printFooter = printFooter;
        for (const std::int32_t position : positions) {
            s.pageNumberPosition = position;
            const std::vector<PreviewItem> items = PrintSetPreview::build(s, 200, 300);
            const PreviewItem* number = textItem(items, "--1--");
            ASSERT_NE(number, nullptr) << position;
            EXPECT_EQ(number->rect.top, 281) << position;
            EXPECT_EQ(number->hAlign, PreviewItem::HAlign::Center) << position;
            EXPECT_EQ(number->pen == PrintSetPreview::kConflict, printFooter == 1) << position;
            EXPECT_EQ(s.footerConflict(), printFooter == 1) << position;
            EXPECT_FALSE(s.headerConflict()) << position;
            EXPECT_EQ(lines(items)[0], (Line{20, 279, 179, 279})) << position;  // the footer rule alone
        }
    }
}

TEST(PrintSetPreview, ZonesAndBlocksFollowTheSwitches)
{
    PrintSettings s = PrintSettings::defaults();
    s.printHeader = 0;  // only a bottom page number: no header rule
    s.printData = 0;
    std::vector<PreviewItem> items = PrintSetPreview::build(s, 200, 300);
    EXPECT_EQ(lines(items), (std::vector<Line>{{20, 279, 179, 279}, {20, 57, 20, 87}, {20, 67, 169, 67},
                                               {20, 72, 169, 72}, {20, 77, 169, 77}, {20, 87, 179, 87}}));
    EXPECT_EQ(textItem(items, "统计图：(单位mm)")->rect.top, 52);
    EXPECT_EQ(textItem(items, "岚衡科技有限公司"), nullptr);

    s.printCurve = 0;
    s.pageNumberPosition = 0;  // a top page number brings the header rule back
    s.printPageNumber = 1;
    items = PrintSetPreview::build(s, 200, 300);
    EXPECT_EQ(lines(items), (std::vector<Line>{{20, 20, 179, 20}}));
    EXPECT_EQ(textItem(items, "统计图：(单位mm)"), nullptr);
    EXPECT_EQ(textItem(items, "测量数据：(单位mm)"), nullptr);

    s.printPageNumber = 0;
    EXPECT_TRUE(lines(PrintSetPreview::build(s, 200, 300)).empty());
}

} // namespace

namespace {

// The miniature's page takes the shape of an A4 sheet (210 x 297) in any
// room: as wide as the room when that is the narrower side, else as high.
TEST(PrintSetPreviewArea, ThePageHasTheProportionsOfAnA4Sheet)
{
    struct Case {
        int roomWidth;
        int roomHeight;
        int width;
        int height;
    };
    const Case cases[] = {
        {154, 272, 154, 213},  // a tall room: full width, page 143 x 202
        {211, 400, 211, 294},  // page 200 x 283 (282.86 rounded)
        {200, 150, 109, 150},  // a wide room: full height, page 98 x 139 (98.3)
        {11, 11, 11, 11},      // no room for a page
    };
    for (const Case& c : cases) {
        const PreviewRect area = PrintSetPreview::areaFor(c.roomWidth, c.roomHeight);
        EXPECT_EQ(area, (PreviewRect{0, 0, c.width, c.height})) << c.roomWidth << "x" << c.roomHeight;
        EXPECT_LE(area.width(), c.roomWidth);
        EXPECT_LE(area.height(), c.roomHeight);
    }
}

} // namespace
