#pragma once
// A print job's pages: the printed components (fixed when the job is made),
// the print settings, the page count and, for any page, its parts and its
// display list. The components' data is read from the document each time a
// page is composed, so the document must outlive the layout and keep its
// components while the job runs. The points' marks and the charts' limit
// lines follow the acceptance rule; with `summaryPages` the job ends with
// the project summary of the printed components.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PageDisplayList.h"
#include "Pagination.h"
#include "PrintSettings.h"
#include "SummaryPages.h"
#include "document/AcceptanceRule.h"

class CSondrelDoc;

class PageLayout {
public:
    PageLayout(const CSondrelDoc& doc, std::vector<int32_t> printList, const PrintSettings& settings,
               const AcceptanceRule& rule = AcceptanceRule::perPoint(), bool summaryPages = false);

    int32_t pageCount() const;
    const std::vector<int32_t>& printList() const { return m_printList; }
    const PrintSettings& settings() const { return m_settings; }

    // Parts of page `page` (1-based); a part's entry is its print list
    // position. None on a summary page.
    std::vector<PagePart> parts(int32_t page) const;
    // Parts of page `page` when it is a summary page, none otherwise.
    std::vector<SummaryPart> summaryParts(int32_t page) const;
    const std::optional<SummaryPages>& summaryPages() const { return m_summary; }
    // The page number as printed (UTF-8); empty when page numbers are off.
    std::string pageNumberText(int32_t page) const;
    PageDisplayList page(int32_t page) const;

private:
    // The verdict of a print list entry's slab mean under a rule judging slab
    // means; none under other rules or for a slab without points.
    std::optional<bool> slabVerdict(int32_t entry) const;
    static std::vector<int32_t> pointCounts(const CSondrelDoc& doc, const std::vector<int32_t>& printList);

    const CSondrelDoc& m_doc;
    std::vector<int32_t> m_printList;
    PrintSettings m_settings;
    Pagination m_pagination;
    AcceptanceRule m_rule;
    std::optional<SummaryPages> m_summary;
    std::vector<int8_t> m_slabVerdicts;  // per print list entry under a slab rule: 1 passes, 0 fails, -1 no points
};
