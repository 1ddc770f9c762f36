// Feeds arbitrary bytes to the print settings reader: it takes a file only
// when it starts with the identification, keeps the fields a short file
// lacks, writes back what it read (texts cut to what their fields hold),
// and the dialog's miniature can be built from whatever values it took.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/gbk/GbkCodec.h"
#include "printing/PrintSetPreview.h"
#include "printing/PrintSettingsFile.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool startsWithIdentification(const char* data, std::size_t size)
{
    const std::size_t width = size < 30 ? size : 30;
    const std::size_t length = std::strlen(PrintSettingsFile::kSignature);
    // A field cut short by the end of the file counts as far as it goes.
    return width >= length && std::memcmp(data, PrintSettingsFile::kSignature, length) == 0
        && (width == length || data[length] == 0);
}

PrintSettings cutToFields(PrintSettings s)
{
    s.headerText = std::string(GbkCodec::prefix(s.headerText, PrintSettingsFile::kTextWidth - 1));
    s.footerText = std::string(GbkCodec::prefix(s.footerText, PrintSettingsFile::kTextWidth - 1));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size)
{
    const auto* data = reinterpret_cast<const char*>(bytes);
    const PrintSettings before = PrintSettings::defaults();
    PrintSettings read = before;
    const bool taken = PrintSettingsFile::parse(data, size, read);
    check(taken == startsWithIdentification(data, size));
    if (!taken) {
        check(read == before);
        return 0;
    }
    if (size < 434)
        check(read.startPage == before.startPage);
    if (size < 462)
        check(read.printFooter == before.printFooter);
    if (size < 230)
        check(read.headerText == before.headerText);
    check(read.headerText.size() <= PrintSettingsFile::kTextWidth);
    check(read.footerText.size() <= PrintSettingsFile::kTextWidth);

    const std::vector<char> written = PrintSettingsFile::serialize(read);
    check(written.size() == PrintSettingsFile::kSize);
    PrintSettings again = PrintSettings::defaults();
    check(PrintSettingsFile::parse(written.data(), written.size(), again));
    check(again == cutToFields(read));

    const std::vector<PreviewItem> items = PrintSetPreview::build(read, 120, 180);
    check(items.size() >= 6);
    return 0;
}
