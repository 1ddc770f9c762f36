#pragma once
// Where a print job takes its settings from: the settings file in the
// program's temporary folder, or a file the caller names.
#include <string>

#include "PrintSettings.h"

// The settings for printing: those of `explicitPath` when given, otherwise
// those of the temporary folder's settings file; the defaults when there is
// no settings file. False, with a message in `error`, only when an explicitly
// named file cannot be read.
bool loadPrintSettingsForPrinting(const std::string* explicitPath, PrintSettings& settings,
                                  std::string* error = nullptr);
