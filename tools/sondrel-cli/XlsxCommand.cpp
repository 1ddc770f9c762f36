#include "XlsxCommand.h"

#include <cstdio>

#include "SaveNotice.h"
#include "document/SondrelDoc.h"
#include "reports/ExcelSheet.h"
#include "reports/XlsxSheetWriter.h"

namespace XlsxCommand {

int run(const std::string& in, const std::string& out)
{
    constexpr int kOk = 0;
    constexpr int kFailed = 1;
    CSondrelDoc doc;
    switch (doc.readFile(in)) {
    case CSondrelDoc::OpenResult::OpenFailed:
        std::fprintf(stderr, "sondrel-cli: cannot open %s; nothing written\n", in.c_str());
        return kFailed;
    case CSondrelDoc::OpenResult::NotRead:
        std::fprintf(stderr, "sondrel-cli: %s is not a measurement file; nothing written\n", in.c_str());
        return kFailed;
    case CSondrelDoc::OpenResult::ReadError:
        std::fprintf(stderr, "sondrel-cli: %s: %s; nothing written\n", in.c_str(), CSondrelDoc::kReadErrorMessage);
        return kFailed;
    case CSondrelDoc::OpenResult::Read: printInterruptedSaveNotice(in); break;
    }
    const ExcelSheet sheet(ExcelSheet::snapshot(doc, doc.checkedIndices()));
    std::string error;
    if (!XlsxSheetWriter::write(sheet, out, &error, {}, {in})) {
        std::fprintf(stderr, "sondrel-cli: %s: %s\n", out.c_str(), error.c_str());
        return kFailed;
    }
    return kOk;
}

} // namespace XlsxCommand
