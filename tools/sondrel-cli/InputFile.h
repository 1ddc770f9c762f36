#pragma once
// Reads the measurement file a verb takes as its input, as the program's
// Open does, and tells on standard error why it could not (followed by
// `afterFailure`, such as "; nothing written"), or that an earlier save of
// it was cut short.
#include <string>

class CSondrelDoc;

namespace InputFile {

bool read(CSondrelDoc& doc, const std::string& path, const char* afterFailure = "");

} // namespace InputFile
