#include "PrintSettingsSource.h"

#include "document/FileByteSource.h"

bool loadPrintSettingsForPrinting(const std::string* explicitPath, PrintSettings& settings, std::string* error)
{
    settings = PrintSettings::defaults();
    if (explicitPath) {
        FileByteSource file;
        if (!file.open(*explicitPath)) {
            if (error)
                *error = "cannot open " + *explicitPath;
            return false;
        }
    }
    // The settings file reader is wired here; until then every job prints
    // with the defaults.
    return true;
}
