#pragma once
// libxlsxwriter keeps the number of merged ranges of a sheet in 16 bits, so
// a sheet with more than 65535 merges gets a wrong count attribute on its
// <mergeCells> element (the ranges themselves are all written). This copies
// the workbook with that one attribute set right: every other part is copied
// as compressed, the sheet part is streamed, so memory stays small.
#include <cstdint>
#include <string>

class XlsxMergeCountFix {
public:
    static constexpr int64_t kLargestCountWrittenRight = 65535;

    // Rewrites the workbook at `utf8Path` in place (through a copy in the
    // private temporary folder); false when anything fails, and the caller
    // then discards the workbook.
    static bool apply(const std::string& utf8Path, int64_t mergeCount);
};
