/*
 * Remembers the rule in force as a fixed 130-byte record managed by a SettingsFile. serialize
 * writes the signature, the GBK name field and nine int32 values in one fixed order, and parse
 * reads them back in that same order. load falls back to the per-point rule when the file is
 * missing or unusable.
 */
#include "AcceptanceRuleSetting.h"

#include <cstdint>

#include "FixedLayoutReader.h"
#include "FixedLayoutWriter.h"
#include "platform/gbk/GbkCodec.h"
#include "platform/tempfolder/TempFolder.h"

const SettingsFile& AcceptanceRuleSetting::file()
{
    // Constructed on first use and shared by parse, load and save.
    static const SettingsFile settingsFile(kNameStem, kSignature, kSize);
    return settingsFile;
}

bool AcceptanceRuleSetting::parse(const char* data, std::size_t size, AcceptanceRule& rule)
{
    // A short record, or one that file().matches does not recognise, is rejected before any field
    // is read.
    if (size < kSize || !file().matches(data, size))
        return false;
    FixedLayoutReader in(data, size);
    in.skip(SettingsFile::kSignatureWidth);
    std::string nameGbk;
    in.text(kNameWidth, nameGbk);
    int32_t kind = 0, tolerance = 0, judged = 0, band = 0, combined = 0;
    AcceptanceRule read;
    // This order must match the order in serialize. plus, minus, passPermille and resamplePermille
    // are read straight into the rule.
    for (int32_t* value : {&kind, &tolerance, &read.plus, &read.minus, &judged, &read.passPermille, &band,
                           &read.resamplePermille, &combined})
        in.int32(*value);
    using Rule = AcceptanceRule;
    // Range checks come before the enum casts, so a stored integer never becomes an out-of-range
    // enum value.
    if (kind < 0 || kind > int32_t(Rule::Kind::Custom) || tolerance < 0 || tolerance > int32_t(Rule::Tolerance::Fixed)
        || judged < 0 || judged > int32_t(Rule::Judged::SlabMean))
        return false;
    switch (Rule::Kind(kind)) {
    // Presets are rebuilt from their constructors, so stored fields other than combined cannot
    // alter them.
    case Rule::Kind::PerPoint: read = Rule::perPoint(); break;
    case Rule::Kind::Gb50204: read = Rule::gb50204(combined != 0); break;
    case Rule::Kind::Custom:
        read.kind = Rule::Kind::Custom;
        read.name = GbkCodec::toUtf8(nameGbk);
        read.tolerance = Rule::Tolerance(tolerance);
        read.judged = Rule::Judged(judged);
        read.resampleBand = band != 0;
        read.combined = combined != 0;
        // A custom rule gets the same validation as one read from a rule file.
        if (!read.problem().empty())
            return false;
        break;
    }
    // rule is assigned only on success, so load keeps the per-point rule on any failure.
    rule = read;
    return true;
}

std::vector<char> AcceptanceRuleSetting::serialize(const AcceptanceRule& rule)
{
    FixedLayoutWriter out(kSize);
    out.text(SettingsFile::kSignatureWidth, kSignature);
    // problem() caps the GBK name at 63 bytes, which fits the 64-byte field.
    out.text(kNameWidth, GbkCodec::encode(rule.name));
    for (int32_t value : {int32_t(rule.kind), int32_t(rule.tolerance), rule.plus, rule.minus, int32_t(rule.judged),
                          rule.passPermille, int32_t(rule.resampleBand), rule.resamplePermille,
                          int32_t(rule.combined)})
        out.int32(value);
    return out.bytes();
}

AcceptanceRule AcceptanceRuleSetting::load()
{
    AcceptanceRule rule = AcceptanceRule::perPoint();
    const SettingsFile::Content content = file().find(TempFolder::path());
    // Any status other than Found, or a failed parse, leaves the per-point rule.
    if (content.status == SettingsFile::Status::Found)
        parse(content.bytes.data(), content.bytes.size(), rule);
    return rule;
}

bool AcceptanceRuleSetting::save(const AcceptanceRule& rule, std::string* error)
{
    return file().write(TempFolder::path(), serialize(rule), error);
}
