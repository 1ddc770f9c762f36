#pragma once
// The summary pages a print job may end with: on the first, the title, the
// figures of the whole inspection under the acceptance rule and the
// deviation histogram, then the table of the components (one line each),
// continued on as many pages as it needs.
#include <cstdint>
#include <string>
#include <vector>

#include "PageDisplayList.h"
#include "document/ProjectSummary.h"
#include "document/ProjectSummaryText.h"

class CSondrelDoc;

struct SummaryPart {
    enum class Kind { Title, Figures, Histogram, Table };
    Kind kind = Kind::Title;
    int32_t y = 0;      // layout units
    int32_t first = 0;  // table: first line shown
    int32_t count = 0;  // table: lines shown
};

class SummaryPages {
public:
    static constexpr int32_t kFiguresTop = 67;
    static constexpr int32_t kFigureLines = 5;
    static constexpr int32_t kHistogramHeight = 150;
    static constexpr int32_t kFirstTableRows = 15;
    static constexpr int32_t kFurtherTableRows = 37;
    static constexpr int32_t kColumns = ProjectSummaryText::kColumns;

    // `summary` judges components of `doc`, which must outlive the pages.
    SummaryPages(const CSondrelDoc& doc, ProjectSummary summary);

    int32_t pageCount() const;
    // Parts of summary page `page` (1..pageCount()), top to bottom.
    std::vector<SummaryPart> parts(int32_t page) const;
    // Adds the page's content (not its header and footer) to `list`.
    void compose(PageDisplayList& list, int32_t page) const;

    const ProjectSummary& summary() const { return m_summary; }

    // A component's line of the table (UTF-8), column by column.
    std::vector<std::string> tableLine(int32_t line) const;

private:
    void figuresAt(PageDisplayList& list, int32_t y) const;
    void tableAt(PageDisplayList& list, const SummaryPart& part) const;

    const CSondrelDoc& m_doc;
    ProjectSummary m_summary;
};
