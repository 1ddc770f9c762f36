/*
 * Reads the input document and writes an xlsx data sheet of its checked components. A read failure
 * or a write failure returns the failed status, and a write error is printed to stderr after the
 * output path.
 */
#include "XlsxCommand.h"

#include <cstdio>

#include "ExitStatus.h"
#include "InputFile.h"
#include "document/SondrelDoc.h"
#include "reports/ExcelSheet.h"
#include "reports/xlsx/XlsxSheetWriter.h"

namespace XlsxCommand {

int run(const std::string& in, const std::string& out)
{
    CSondrelDoc doc;
    if (!InputFile::read(doc, in, "; nothing written"))
        return ExitStatus::kFailed;
    const ExcelSheet sheet(ReportSnapshot::ofChecked(doc).components);
    std::string error;
    if (!XlsxSheetWriter::write(sheet, out, &error, {}, {in})) {
        std::fprintf(stderr, "sondrel-cli: %s: %s\n", out.c_str(), error.c_str());
        return ExitStatus::kFailed;
    }
    return ExitStatus::kOk;
}

} // namespace XlsxCommand
