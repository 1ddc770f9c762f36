#pragma once
// Writes a sheet's content as an .xlsx workbook. Rows stream to disk as they
// are produced (constant memory), so a document of millions of points needs
// no more memory than a small one. The file appears at the target only when
// complete; on any failure or cancel nothing is left there.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ExcelSheet;

class XlsxSheetWriter {
public:
    static constexpr const char* kCancelledMessage = "已取消生成Excel报表。";

    // Told the rows written so far and the rows in all; returning false
    // cancels the writing.
    using Progress = std::function<bool(int64_t rowsWritten, int64_t rowCount)>;

    static constexpr const char* kFailurePrefix = "写入Excel文件失败：";

    // Returns true when `utf8Path` holds the workbook; otherwise `error`
    // tells the user why, in Chinese. The workbook never replaces one of
    // `sources` (the measurement file it comes from).
    static bool write(const ExcelSheet& sheet, const std::string& utf8Path, std::string* error = nullptr,
                      const Progress& progress = {}, const std::vector<std::string>& sources = {});
};
