#pragma once
// The print settings file "DXR1_0PrintSet<n>.ini" in the program's
// temporary folder: 462 bytes, the identification "VELDRANES_DXR10_PRINT",
// the header and footer texts in 200-byte fields and eight little-endian
// 32-bit integers. Values are taken as stored, without range checks.
#include <cstddef>
#include <string>
#include <vector>

#include "PrintSettings.h"
#include "document/SettingsFile.h"

class PrintSettingsFile {
public:
    static constexpr std::size_t kSize = 462;
    static constexpr std::size_t kTextWidth = 200;
    static constexpr const char* kSignature = "VELDRANES_DXR10_PRINT";
    static constexpr const char* kNameStem = "DXR1_0PrintSet";

    static const SettingsFile& file();

    // Fills `settings` from a file's bytes; false (and `settings` untouched)
    // when they do not begin with the identification. Fields the bytes end
    // before keep their values.
    static bool parse(const char* data, std::size_t size, PrintSettings& settings);
    static std::vector<char> serialize(const PrintSettings& settings);

    // The dialog's read: fills `settings` from the file of the temporary
    // folder, or writes `settings` (the defaults) there when there is none.
    static SettingsFile::Opening readForDialog(PrintSettings& settings, std::string* error = nullptr);

    // The printing's read: `settings` takes the values of the temporary
    // folder's file and keeps its own when there is none. Never reports.
    static bool readForPrinting(PrintSettings& settings);

    // A named file of the same layout (the command-line tool's option).
    static SettingsFile::Status readFrom(const std::string& path, PrintSettings& settings);

    // Replaces file number 0 of the temporary folder, all or nothing.
    static bool write(const PrintSettings& settings, std::string* error = nullptr);
};
