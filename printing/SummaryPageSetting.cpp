/*
 * Keeps the summary-page flag in a settings file reached through one shared SettingsFile.
 * serialize writes the signature and a 32-bit value; parse checks the size and the signature
 * before reading that value back. load reads the temporary folder's file and answers false when
 * the file is missing or does not parse.
 */
#include "SummaryPageSetting.h"

#include <cstdint>

#include "document/FixedLayoutReader.h"
#include "document/FixedLayoutWriter.h"
#include "platform/tempfolder/TempFolder.h"

const SettingsFile& SummaryPageSetting::file()
{
    // Built on the first call and shared by every later one.
    static const SettingsFile settingsFile(kNameStem, kSignature, kSize);
    return settingsFile;
}

bool SummaryPageSetting::parse(const char* data, std::size_t size, bool& on)
{
    if (size < kSize || !file().matches(data, size))
        return false;
    FixedLayoutReader in(data, size);
    in.skip(SettingsFile::kSignatureWidth);
    int32_t value = 0;
    in.int32(value);
    // Any nonzero value counts as on.
    on = value != 0;
    return true;
}

std::vector<char> SummaryPageSetting::serialize(bool on)
{
    FixedLayoutWriter out(kSize);
    out.text(SettingsFile::kSignatureWidth, kSignature);
    out.int32(on ? 1 : 0);
    return out.bytes();
}

bool SummaryPageSetting::load()
{
    bool on = false;
    const SettingsFile::Content content = file().find(TempFolder::path());
    if (content.status == SettingsFile::Status::Found)
        parse(content.bytes.data(), content.bytes.size(), on);
    return on;
}

bool SummaryPageSetting::save(bool on, std::string* error)
{
    return file().write(TempFolder::path(), serialize(on), error);
}
