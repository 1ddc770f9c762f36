/*
 * Reads and writes the print settings file through one shared `SettingsFile` description, using
 * fixed-width fields. The identification comes first, then the two texts, then the eight integers.
 * `parse` and `serialize` must list the fields in the same order, or the values shift into the
 * wrong fields. The dialog, printing and command-line reads differ only in where the bytes come
 * from and in what they report.
 */
#include "PrintSettingsFile.h"

#include "document/FixedLayoutReader.h"
#include "document/FixedLayoutWriter.h"
#include "platform/tempfolder/TempFolder.h"

const SettingsFile& PrintSettingsFile::file()
{
    // A function-local static, built on the first call and shared by all the entry points.
    static const SettingsFile settingsFile(kNameStem, kSignature, kSize);
    return settingsFile;
}

bool PrintSettingsFile::parse(const char* data, std::size_t size, PrintSettings& settings)
{
    // Bytes without the identification are rejected before any field is read, so `settings` stays
    // as it was.
    if (!file().matches(data, size))
        return false;
    FixedLayoutReader in(data, size);
    in.skip(SettingsFile::kSignatureWidth);
    in.text(kTextWidth, settings.headerText);
    in.text(kTextWidth, settings.footerText);
    for (std::int32_t* value : {&settings.startPage, &settings.pageNumberFormat, &settings.pageNumberPosition,
                                &settings.printCurve, &settings.printData, &settings.printHeader,
                                &settings.printPageNumber, &settings.printFooter})
        in.int32(*value);
    return true;
}

std::vector<char> PrintSettingsFile::serialize(const PrintSettings& settings)
{
    FixedLayoutWriter out(kSize);
    out.text(SettingsFile::kSignatureWidth, kSignature);
    out.text(kTextWidth, settings.headerText);
    out.text(kTextWidth, settings.footerText);
    for (std::int32_t value : {settings.startPage, settings.pageNumberFormat, settings.pageNumberPosition,
                               settings.printCurve, settings.printData, settings.printHeader,
                               settings.printPageNumber, settings.printFooter})
        out.int32(value);
    return out.bytes();
}

SettingsFile::Opening PrintSettingsFile::readForDialog(PrintSettings& settings, std::string* error)
{
    // When no file exists, the callback writes out the serialized current `settings`. When a file
    // exists, the parsed values replace them, and the parse result itself is not reported.
    return file().readOrCreate(
        TempFolder::path(),
        [&settings](const std::vector<char>& bytes) { parse(bytes.data(), bytes.size(), settings); },
        [&settings] { return serialize(settings); }, error);
}

bool PrintSettingsFile::readForPrinting(PrintSettings& settings)
{
    const SettingsFile::Content content = file().find(TempFolder::path());
    // True only when the file is found and its bytes carry the identification. In every other case
    // `settings` is left unchanged.
    return content.status == SettingsFile::Status::Found && parse(content.bytes.data(), content.bytes.size(), settings);
}

SettingsFile::Status PrintSettingsFile::readFrom(const std::string& path, PrintSettings& settings)
{
    const SettingsFile::Content content = file().readFile(path);
    // Only found bytes are parsed; the returned status is the file's status, whatever the parse
    // gives.
    if (content.status == SettingsFile::Status::Found)
        parse(content.bytes.data(), content.bytes.size(), settings);
    return content.status;
}

bool PrintSettingsFile::write(const PrintSettings& settings, std::string* error)
{
    return file().write(TempFolder::path(), serialize(settings), error);
}
