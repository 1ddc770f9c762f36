#include "DocxPlaceholders.h"

#include <cstring>

namespace {

// The nearest enclosing paragraph of a node.
pugi::xml_node paragraphOf(pugi::xml_node node)
{
    for (pugi::xml_node n = node.parent(); n; n = n.parent())
        if (std::strcmp(n.name(), "w:p") == 0)
            return n;
    return {};
}

void setText(pugi::xml_node t, const std::string& value)
{
    t.text().set(value.c_str());
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
}

void collectParagraphs(pugi::xml_node root, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        if (std::strcmp(n.name(), "w:p") == 0)
            out.push_back(n);
        collectParagraphs(n, out);  // text boxes hold paragraphs inside runs
    }
}

} // namespace

std::vector<DocxPlaceholders::Segment> DocxPlaceholders::segmentsOf(pugi::xml_node paragraph, std::string& joined)
{
    std::vector<Segment> segments;
    joined.clear();
    for (pugi::xpath_node x : paragraph.select_nodes(".//w:t")) {
        pugi::xml_node t = x.node();
        if (paragraphOf(t) != paragraph)
            continue;
        Segment s{t, joined.size(), t.text().get()};
        joined += s.value;
        segments.push_back(std::move(s));
    }
    return segments;
}

void DocxPlaceholders::replace(std::vector<Segment>& segments, std::size_t begin, std::size_t end,
                               const std::string& value)
{
    bool placed = false;
    for (Segment& s : segments) {
        const std::size_t sBegin = s.offset, sEnd = s.offset + s.value.size();
        if (sEnd <= begin || sBegin >= end)
            continue;
        std::string text;
        if (!placed) {
            // The run where the placeholder begins carries the value.
            text = s.value.substr(0, begin - sBegin) + value;
            placed = true;
        }
        if (sEnd > end)
            text += s.value.substr(end - sBegin);
        setText(s.text, text);
    }
}

int DocxPlaceholders::fillParagraph(pugi::xml_node paragraph, const Fields& fields)
{
    int count = 0;
    std::string joined;
    std::size_t limit = std::string::npos;
    // Right to left, so that the text left of a replacement keeps its offsets
    // and a value is never searched for placeholders itself.
    for (;;) {
        std::vector<Segment> segments = segmentsOf(paragraph, joined);
        const std::string_view before = std::string_view(joined).substr(0, limit);
        std::size_t best = std::string::npos, bestLength = 0;
        const std::string* bestValue = nullptr;
        for (const auto& [name, value] : fields) {
            const std::string mark = marked(name);
            const std::size_t at = before.rfind(mark);
            if (at != std::string::npos && (best == std::string::npos || at > best)) {
                best = at;
                bestLength = mark.size();
                bestValue = &value;
            }
        }
        if (!bestValue)
            break;
        replace(segments, best, best + bestLength, *bestValue);
        limit = best;
        ++count;
    }
    if (count > 0)
        splitAtLineFeeds(paragraph);
    return count;
}

void DocxPlaceholders::splitAtLineFeeds(pugi::xml_node paragraph)
{
    std::string joined;
    for (const Segment& s : segmentsOf(paragraph, joined)) {
        const std::size_t lf = s.value.find('\n');
        if (lf == std::string::npos)
            continue;
        pugi::xml_node run = s.text.parent();
        if (run.parent() != paragraph)
            return;  // inside a hyperlink or field result: leave the line feed as it is
        // The new paragraph takes the original properties (with any section
        // break, which must stay at the end); the first keeps a copy without it.
        pugi::xml_node next = paragraph.parent().insert_copy_after(paragraph, paragraph);
        for (pugi::xml_node c = next.first_child(); c;) {
            pugi::xml_node following = c.next_sibling();
            if (std::strcmp(c.name(), "w:pPr") != 0)
                next.remove_child(c);
            c = following;
        }
        if (pugi::xml_node pPr = paragraph.child("w:pPr"))
            pPr.remove_child("w:sectPr");
        // Move the run's copy and everything after the run into the new paragraph.
        pugi::xml_node runCopy = next.append_copy(run);
        while (pugi::xml_node after = run.next_sibling())
            next.append_move(after);
        // The run keeps the text before the line feed and what precedes the
        // w:t; its copy keeps the rest and what follows.
        bool seen = false;
        for (pugi::xml_node c = run.first_child(); c;) {
            pugi::xml_node following = c.next_sibling();
            if (c == s.text)
                seen = true;
            else if (seen)
                run.remove_child(c);
            c = following;
        }
        setText(s.text, s.value.substr(0, lf));
        std::size_t index = 0;
        for (pugi::xml_node c = run.first_child(); c != s.text; c = c.next_sibling())
            ++index;
        pugi::xml_node c = runCopy.first_child();
        for (std::size_t i = 0; i < index;) {
            pugi::xml_node following = c.next_sibling();
            if (std::strcmp(c.name(), "w:rPr") != 0) {
                runCopy.remove_child(c);
            }
            c = following;
            ++i;
        }
        setText(c, s.value.substr(lf + 1));
        splitAtLineFeeds(next);
        return;
    }
}

int DocxPlaceholders::fill(pugi::xml_node root, const Fields& fields)
{
    std::vector<pugi::xml_node> paragraphs;
    collectParagraphs(root, paragraphs);
    int count = 0;
    for (pugi::xml_node p : paragraphs)
        count += fillParagraph(p, fields);
    return count;
}

pugi::xml_node DocxPlaceholders::findParagraph(pugi::xml_node root, const std::string& name)
{
    std::vector<pugi::xml_node> paragraphs;
    collectParagraphs(root, paragraphs);
    const std::string mark = marked(name);
    std::string joined;
    for (pugi::xml_node p : paragraphs) {
        segmentsOf(p, joined);
        if (joined.find(mark) != std::string::npos)
            return p;
    }
    return {};
}
