/*
 * Draws the summary histogram as PNG bytes, keeping a FontApplication alive during the drawing so
 * text can be rendered.
 */
#include "ReportPicture.h"

#include "FontApplication.h"
#include "printing/render/SummaryPicture.h"

namespace ReportPicture {

std::string of(const ProjectSummary& summary)
{
    const FontApplication fonts;
    return SummaryPicture::png(summary);
}

} // namespace ReportPicture
