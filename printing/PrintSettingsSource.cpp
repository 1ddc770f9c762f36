/*
 * Resets `settings` to the defaults, then fills them from the temporary folder's settings file or
 * from the named file. With no named file the read's outcome is ignored, so the call succeeds. A
 * named file fails when it is missing or does not match, each case with its own message.
 */
#include "PrintSettingsSource.h"

#include "PrintSettingsFile.h"

bool loadPrintSettingsForPrinting(const std::string* explicitPath, PrintSettings& settings, std::string* error)
{
    settings = PrintSettings::defaults();
    if (!explicitPath) {
        // Without a settings file the job prints with the defaults.
        PrintSettingsFile::readForPrinting(settings);
        return true;
    }
    switch (PrintSettingsFile::readFrom(*explicitPath, settings)) {
    case SettingsFile::Status::Found: return true;
    case SettingsFile::Status::NoFile:
        if (error)
            *error = "cannot open " + *explicitPath;
        return false;
    // A file that exists but does not match falls out of the switch to the message below.
    case SettingsFile::Status::NoMatch: break;
    }
    if (error)
        *error = *explicitPath + " is not a print settings file";
    return false;
}
