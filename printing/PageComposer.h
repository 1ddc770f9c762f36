#pragma once
// Turns the parts of a page into display-list items: the header and footer
// with the page number, the title, a component's information block, data
// table part and chart part, at the positions of the printed page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "PageDisplayList.h"
#include "document/AcceptanceRule.h"
#include "Pagination.h"
#include "PrintSettings.h"

struct ComponentRecord;

class PageComposer {
public:
    static constexpr double kLeft = 35;
    static constexpr double kRight = 370;
    static constexpr double kSecondColumn = 215;

    explicit PageComposer(PageDisplayList& list) : m_list(list) {}

    // Header and footer rules and texts; `numberText` is the page number
    // (UTF-8) when page numbers are printed.
    void decorations(const PrintSettings& settings, const std::string& numberText);
    void title();
    // The allowed deviations shown are the rule's where it fixes them; under
    // a rule that judges slab means, `slabPasses` is the slab's verdict.
    void info(const ComponentRecord& component, int32_t y, const AcceptanceRule& rule = AcceptanceRule::perPoint(),
              std::optional<bool> slabPasses = std::nullopt);
    // A point's mark and the chart's limit lines follow `limits`: the
    // tolerance the acceptance rule holds the component's points to.
    void table(const ComponentRecord& component, const PagePart& part, const AcceptanceRule::Limits& limits);
    void chart(const ComponentRecord& component, const PagePart& part, const AcceptanceRule::Limits& limits);

    // The GBK name/description line split over two printed lines without
    // cutting a double-byte character; bytes after the second line are dropped.
    static std::pair<std::string, std::string> splitInfoLine(std::string_view gbk);

private:
    void line(double x1, double y1, double x2, double y2);
    void text(std::string s, double l, double t, double r, double b, PageAlign a, PageVAlign v,
              PageFont f = PageFont::Text);
    void dashed(double y, double dash, double period);
    void band(const ComponentRecord& component, const PagePart& part, int32_t b, int64_t lo, int64_t hi,
              const AcceptanceRule::Limits& limits);
    static int32_t numberStride(int32_t lastNumber, double spacing);

    PageDisplayList& m_list;
};
