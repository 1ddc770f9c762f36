/*
 * Builds the pages of a print job from a pagination of the printed components' point counts,
 * optionally followed by project summary pages that are numbered after the content pages. The
 * constructor judges the project summary once when summary pages or slab-mean verdicts need it,
 * and keeps per-entry verdicts for the information blocks. `page` asks the composer for the
 * decorations, then either hands a summary page to the summary pages or walks the pagination's
 * parts, reading each component from the document by its print list position.
 */
#include "PageLayout.h"

#include "PageComposer.h"
#include "document/SondrelDoc.h"

// The pagination is built from `m_printList`, not `printList`, because the parameter has already
// been moved from; this relies on `m_printList` being declared before `m_pagination`.
PageLayout::PageLayout(const CSondrelDoc& doc, std::vector<int32_t> printList, const PrintSettings& settings,
                       const AcceptanceRule& rule, bool summaryPages)
    : m_doc(doc),
      m_printList(std::move(printList)),
      m_settings(settings),
      m_pagination(pointCounts(doc, m_printList), settings.printData != 0, settings.printCurve != 0),
      m_rule(rule)
{
    const bool slabs = rule.judged == AcceptanceRule::Judged::SlabMean;
    // With neither summary pages nor a slab-mean rule, nothing needs the summary, so it is not
    // computed.
    if (!summaryPages && !slabs)
        return;
    // Judged once for the whole job: the information blocks and the summary pages read it.
    ProjectSummary summary = ProjectSummary::of(doc, m_printList, rule);
    if (slabs) {
        m_slabVerdicts.reserve(summary.lines.size());
        for (const ProjectSummary::Line& line : summary.lines)
            m_slabVerdicts.push_back(line.judged() ? int8_t(line.passes ? 1 : 0) : int8_t(-1));
    }
    if (summaryPages)
        m_summary.emplace(doc, std::move(summary));
}

int32_t PageLayout::pageCount() const
{
    // Summary pages are numbered after the content pages: with 4 content pages and 2 summary
    // pages, pages 5 and 6 are the summary.
    return m_pagination.pageCount() + (m_summary ? m_summary->pageCount() : 0);
}

std::vector<int32_t> PageLayout::pointCounts(const CSondrelDoc& doc, const std::vector<int32_t>& printList)
{
    std::vector<int32_t> counts;
    counts.reserve(printList.size());
    for (int32_t index : printList)
        counts.push_back(doc.component(index).pointCount);
    return counts;
}

std::optional<bool> PageLayout::slabVerdict(int32_t entry) const
{
    // The vector is empty under any rule other than slab means, so this gives no verdict there.
    if (m_slabVerdicts.empty() || m_slabVerdicts[std::size_t(entry)] < 0)
        return std::nullopt;
    return m_slabVerdicts[std::size_t(entry)] != 0;
}

std::vector<PagePart> PageLayout::parts(int32_t page) const
{
    return m_pagination.parts(page);
}

std::vector<SummaryPart> PageLayout::summaryParts(int32_t page) const
{
    // Converts the job's page number to the summary's own 1-based page number.
    return m_summary ? m_summary->parts(page - m_pagination.pageCount()) : std::vector<SummaryPart>();
}

std::string PageLayout::pageNumberText(int32_t page) const
{
    if (m_settings.printPageNumber == 0)
        return std::string();
    // A start page read from a settings file may be any 32-bit value.
    const int64_t start = m_settings.startPage;
    // For example, start 2147483647 on page 2 gives 2147483648, which the 64-bit sum holds.
    return PrintSettings::pageNumberText(m_settings.pageNumberFormat, start + page - 1, start + pageCount() - 1);
}

PageDisplayList PageLayout::page(int32_t page) const
{
    PageDisplayList list;
    PageComposer composer(list);
    // The header, footer and page number go on every page, summary pages included.
    composer.decorations(m_settings, pageNumberText(page));
    if (m_summary && page > m_pagination.pageCount()) {
        m_summary->compose(list, page - m_pagination.pageCount());
        return list;
    }
    for (const PagePart& part : parts(page)) {
        // Title parts carry entry -1, so they are handled before the print list is indexed.
        if (part.kind == PagePart::Kind::Title) {
            composer.title();
            continue;
        }
        const ComponentRecord& component = m_doc.component(m_printList[std::size_t(part.entry)]);
        switch (part.kind) {
        case PagePart::Kind::Info: composer.info(component, part.y, m_rule, slabVerdict(part.entry)); break;
        case PagePart::Kind::Table: composer.table(component, part, m_rule.limitsOf(component)); break;
        // Every remaining kind is a chart part.
        default: composer.chart(component, part, m_rule.limitsOf(component)); break;
        }
    }
    return list;
}
