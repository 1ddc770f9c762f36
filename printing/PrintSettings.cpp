#include "PrintSettings.h"

#include "document/GbkCodec.h"

namespace {

std::string gbk(const char* utf8)
{
    std::string out;
    GbkCodec::fromUtf8(utf8, out);
    return out;
}

} // namespace

PrintSettings PrintSettings::defaults()
{
    PrintSettings settings;
    settings.headerText = gbk("岚衡科技有限公司");
    settings.footerText = settings.headerText;
    return settings;
}

std::string PrintSettings::pageNumberText(std::int32_t format, int n, int t)
{
    const std::string number = std::to_string(n);
    switch (format) {
    case 0: return number;
    case 1: return "." + number + ".";
    case 3: return "第" + number + "页";
    case 4: return "共" + std::to_string(t) + "页   第" + number + "页";
    default: return "--" + number + "--";
    }
}
