/*
 * Sets a cell to exactly one paragraph, dropping any earlier ones, so a reused row holds no stale
 * text.
 */
#include "ReportTable.h"

void ReportCell::setSingle(std::string_view text, int32_t sizeHalfPoints, bool plain, ReportParagraph::Align align)
{
    paragraphs.resize(1);
    ReportParagraph& p = paragraphs.front();
    p.text.assign(text);
    p.sizeHalfPoints = sizeHalfPoints;
    p.plain = plain;
    p.align = align;
}
