/*
 * Describes the print settings dialog's miniature page as a list of drawing items in pixels of the
 * preview area. `build` draws the area background, a white page with a two-pixel shadow, and the
 * header and footer zones with their texts and a sample page number. It then draws a fixed sample
 * component: information lines, and the data grid and chart frame only when the settings print
 * them. The chart frame moves up into the grid's place when data is not printed. `areaFor` sizes
 * the area so that the page inside it keeps A4 proportions.
 */
#include "PrintSetPreview.h"

#include "platform/gbk/GbkCodec.h"

namespace {

using Item = PreviewItem;
using HAlign = PreviewItem::HAlign;
using VAlign = PreviewItem::VAlign;

// The sample component the miniature shows under the header.
constexpr const char* kTitle = "ORVEX 非金属板厚度测试仪测量数据结果";
constexpr const char* kLeftColumn[] = {"构件号(描述信息)：0001(0001)", "设计值：200 mm", "测点数：10"};
constexpr const char* kRightColumn[] = {"平均值：200 mm", "允许最大(最小)偏差：2(-3) mm", "最大(最小)值：205(199) mm"};
constexpr const char* kDataCaption = "测量数据：(单位mm)";
constexpr const char* kChartCaption = "统计图：(单位mm)";

class Builder {
public:
    // Items in drawing order; later items paint over earlier ones.
    std::vector<Item> items;

    void rectangle(PreviewRect r, PreviewColor border, PreviewColor fill)
    {
        Item item;
        item.kind = Item::Kind::Rectangle;
        item.rect = r;
        item.pen = border;
        item.fill = fill;
        items.push_back(std::move(item));
    }
    void line(int x1, int y1, int x2, int y2, PreviewColor colour = PrintSetPreview::kInk)
    {
        Item item;
        item.kind = Item::Kind::Line;
        item.rect = {x1, y1, x2, y2};
        item.pen = colour;
        items.push_back(std::move(item));
    }
    void text(PreviewRect box, std::string utf8, HAlign h = HAlign::Left, VAlign v = VAlign::Top, bool conflict = false)
    {
        // Empty texts add no item at all, so an empty header or page number leaves nothing behind.
        if (utf8.empty())
            return;
        Item item;
        item.kind = Item::Kind::Text;
        item.rect = box;
        // A text that collides with the page number is drawn red and without its white background,
        // so both stay visible where they overlap.
        item.pen = conflict ? PrintSetPreview::kConflict : PrintSetPreview::kInk;
        item.text = std::move(utf8);
        item.hAlign = h;
        item.vAlign = v;
        item.transparent = conflict;
        items.push_back(std::move(item));
    }
};

HAlign alignmentInZone(std::int32_t position)
{
    // Positions 0..2 and 3..5 both map to left, centre, right. Callers pass `numberPosition()`,
    // which is always 0..5, so the remainder is never negative.
    switch (position % 3) {
    case 0: return HAlign::Left;
    case 1: return HAlign::Center;
    default: return HAlign::Right;
    }
}

void pageAndShadow(Builder& b, const PreviewRect& area, const PreviewRect& p)
{
    b.rectangle(area, PrintSetPreview::kBackground, PrintSetPreview::kBackground);
    b.rectangle(p, PrintSetPreview::kBlack, PrintSetPreview::kWhite);
    const PreviewColor shadow = PrintSetPreview::kShadow;
    // Two pixel columns on the right edge and two rows on the bottom edge, starting 2 pixels below
    // the top and right of the left edge, so the shadow looks offset down and to the right.
    b.line(p.right, p.top + 2, p.right, p.bottom + 1, shadow);
    b.line(p.left + 2, p.bottom, p.right + 1, p.bottom, shadow);
    b.line(p.right + 1, p.top + 2, p.right + 1, p.bottom + 1, shadow);
    b.line(p.left + 2, p.bottom + 1, p.right + 1, p.bottom + 1, shadow);
}

void headerZone(Builder& b, const PrintSettings& s, const PreviewRect& p, const std::string& number)
{
    const bool numberHere = s.numberInHeader();
    if (!s.printHeader && !numberHere)
        return;
    // The separator runs 15 pixels inside each side edge, 15 below the page top. The text box is
    // the 14 rows above it, and texts sit on its bottom.
    b.line(p.left + 15, p.top + 15, p.right - 15, p.top + 15);
    const PreviewRect box{p.left + 15, p.top, p.right - 15, p.top + 14};
    if (s.printHeader)
        b.text(box, GbkCodec::toUtf8(s.headerText), HAlign::Center, VAlign::Bottom);
    if (numberHere)
        b.text(box, number, alignmentInZone(s.numberPosition()), VAlign::Bottom, s.headerConflict());
}

void footerZone(Builder& b, const PrintSettings& s, const PreviewRect& p, const std::string& number)
{
    const bool numberHere = s.numberInFooter();
    if (!s.printFooter && !numberHere)
        return;
    // Mirrors the header: the separator is 15 above the page bottom, and texts hang from the top
    // of the 13-row box below it.
    b.line(p.left + 15, p.bottom - 15, p.right - 15, p.bottom - 15);
    const PreviewRect box{p.left + 15, p.bottom - 13, p.right - 15, p.bottom};
    if (s.printFooter)
        b.text(box, GbkCodec::toUtf8(s.footerText), HAlign::Center, VAlign::Top);
    if (numberHere)
        b.text(box, number, alignmentInZone(s.numberPosition()), VAlign::Top, s.footerConflict());
}

void sampleInformation(Builder& b, const PreviewRect& p)
{
    const auto at = [&p](int x, int dy) { return PreviewRect{x, p.top + dy, p.right - 15, p.bottom}; };
    b.text(at(p.left + 15, 22), kTitle, HAlign::Center);
    // The right column starts 5 pixels right of the page's centre. Rows are 5 pixels apart, from
    // 32 below the top.
    const int rightX = p.left + p.width() / 2 + 5;
    for (int row = 0; row < 3; ++row) {
        b.text(at(p.left + 15, 32 + 5 * row), kLeftColumn[row]);
        b.text(at(rightX, 32 + 5 * row), kRightColumn[row]);
    }
}

void dataGrid(Builder& b, const PreviewRect& p)
{
    b.text({p.left + 15, p.top + 47, p.right - 15, p.bottom}, kDataCaption);
    // A grid of 11 columns and 6 rows, 31 pixels tall, from 52 to 83 below the page top.
    const PreviewRect g{p.left + 15, p.top + 52, p.right - 15, p.top + 83};
    // Integer arithmetic gives trunc(width / 11 * i) exactly.
    for (int i = 0; i <= 11; ++i) {
        const int x = g.left + g.width() * i / 11;
        b.line(x, g.top, x, g.bottom);
    }
    for (int j = 0; j <= 6; ++j) {
        const int y = g.top + g.height() * j / 6;
        b.line(g.left, y, g.right, y);
    }
}

void chartBox(Builder& b, const PreviewRect& p, int y)
{
    b.text({p.left + 15, y, p.right - 15, p.bottom}, kChartCaption);
    const PreviewRect c{p.left + 15, y + 5, p.right - 15, y + 35};
    b.line(c.left, c.top, c.left, c.bottom);
    // Guide lines at 2/6, 3/6 and 4/6 of the 30-pixel height stop 10 pixels short of the right
    // edge. The axis at the bottom spans the full width.
    for (int j : {2, 3, 4}) {
        const int lineY = c.top + c.height() * j / 6;
        b.line(c.left, lineY, c.right - 10, lineY);
    }
    const int axisY = c.top + c.height();
    b.line(c.left, axisY, c.right, axisY);
}

// The page lies 5 pixels inside the area's top-left corner and 6 inside its
// bottom-right one (the shadow).
constexpr int kPageMargins = 11;
constexpr int kA4Width = 210;
constexpr int kA4Height = 297;

} // namespace

PreviewRect PrintSetPreview::areaFor(int maxWidth, int maxHeight)
{
    int pageWidth = maxWidth - kPageMargins;
    // The height is rounded to the nearest pixel. With maxWidth 200 and maxHeight 300, the page is
    // 189 wide and (56133 + 105) / 210 = 267 high, which gives an area of 200 × 278.
    int pageHeight = (pageWidth * kA4Height + kA4Width / 2) / kA4Width;
    // When the height is too tall, it is fixed instead and the width is derived. With maxWidth 200
    // and maxHeight 250, the page is 239 high and 169 wide, which gives an area of 180 × 250.
    if (pageHeight > maxHeight - kPageMargins) {
        pageHeight = maxHeight - kPageMargins;
        pageWidth = (pageHeight * kA4Width + kA4Height / 2) / kA4Height;
    }
    return {0, 0, pageWidth + kPageMargins, pageHeight + kPageMargins};
}

std::vector<PreviewItem> PrintSetPreview::build(const PrintSettings& settings, int width, int height)
{
    Builder b;
    const PreviewRect area{0, 0, width, height};
    const PreviewRect p{area.left + 5, area.top + 5, area.right - 6, area.bottom - 6};
    pageAndShadow(b, area, p);
    // The miniature shows the first page only, so the start page serves as both the page number
    // and the page total.
    const std::string number =
        PrintSettings::pageNumberText(settings.pageNumberFormat, settings.startPage, settings.startPage);
    headerZone(b, settings, p, number);
    footerZone(b, settings, p, number);
    sampleInformation(b, p);
    // Without the data grid, the chart caption takes the grid caption's place at 47; with the
    // grid, it goes below it at 85.
    int y = p.top + 47;
    if (settings.printData) {
        dataGrid(b, p);
        y = p.top + 85;
    }
    if (settings.printCurve)
        chartBox(b, p, y);
    return b.items;
}
