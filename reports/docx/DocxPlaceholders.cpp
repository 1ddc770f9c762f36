/*
 * Finds and replaces «name» placeholders in a pugixml tree. paragraphsOf walks the tree without
 * recursion and collects, for each w:p, its w:t elements with their byte offsets in the
 * paragraph's joined text. matchesIn finds the known placeholders in that joined text. replace
 * rewrites each w:t, so that a value lands in the run where its placeholder begins and the
 * placeholder's remainder in later runs disappears. splitAtLineFeeds then breaks runs whose text
 * holds line feeds into new paragraphs. fill runs these steps per paragraph in that order, and
 * findParagraph reuses the walk to locate a placeholder.
 */
#include "DocxPlaceholders.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

constexpr std::string_view kOpen = "«";
constexpr std::string_view kClose = "»";

bool named(pugi::xml_node node, const char* name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Preserve keeps leading and trailing spaces of values, which a reader could otherwise drop.
void setText(pugi::xml_node t, std::string_view value)
{
    t.text().set(std::string(value).c_str());
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
}

// Splits a paragraph's runs at the line feeds of their texts, moving every
// node once: the paragraph being filled is always the last one made.
class LineSplitter {
public:
    explicit LineSplitter(pugi::xml_node paragraph) : m_current(paragraph) {}

    // While m_current is still the original paragraph nothing moves. Once a line feed has started
    // a new paragraph, every later child moves into the newest one, keeping document order.
    void take(pugi::xml_node child, pugi::xml_node paragraph)
    {
        if (m_current != paragraph)
            m_current.append_move(child);
        // Runs inside hyperlinks or field results keep their line feeds.
        if (named(child, "w:r"))
            splitRun(child);
    }

private:
    // The children are listed first because moving them during iteration would break the sibling
    // walk. Example: a w:t "a\nb\nc" keeps "a", and two new paragraphs get new runs holding "b"
    // and "c". Run children after that w:t follow into the run holding "c".
    void splitRun(pugi::xml_node run)
    {
        std::vector<pugi::xml_node> parts;
        for (pugi::xml_node c : run.children())
            parts.push_back(c);
        pugi::xml_node into = run;
        for (pugi::xml_node part : parts) {
            if (into != run)
                into.append_move(part);
            if (!named(part, "w:t") || !std::strchr(part.text().get(), '\n'))
                continue;
            const std::string value = part.text().get();
            std::size_t lf = value.find('\n');
            setText(part, std::string_view(value).substr(0, lf));
            while (lf != std::string::npos) {
                const std::size_t start = lf + 1;
                // On the last piece lf is npos, and substr clamps the over-long count, so that
                // piece takes the rest of the value.
                lf = value.find('\n', start);
                into = startParagraph(run);
                setText(into.append_child("w:t"), std::string_view(value).substr(start, lf - start));
            }
        }
    }

    // A new paragraph after the current one, with its properties, holding a
    // new run with the properties of `run`; returns that run. A section
    // break in the properties must stay at the end, so only the last of the
    // paragraphs keeps it.
    pugi::xml_node startParagraph(pugi::xml_node run)
    {
        // The new paragraph copies the properties before w:sectPr is removed from the older one,
        // so the section break travels to the last paragraph.
        pugi::xml_node next = m_current.parent().insert_child_after("w:p", m_current);
        if (pugi::xml_node pPr = m_current.child("w:pPr")) {
            next.append_copy(pPr);
            pPr.remove_child("w:sectPr");
        }
        m_current = next;
        pugi::xml_node newRun = next.append_child("w:r");
        if (pugi::xml_node rPr = run.child("w:rPr"))
            newRun.append_copy(rPr);
        return newRun;
    }

    pugi::xml_node m_current;
};

} // namespace

// A depth-first, pre-order walk that does not descend into w:t. On the way back up, each w:p left
// is popped from open, so a w:t belongs to the innermost enclosing paragraph. Text outside any
// paragraph is ignored, and the walk stops on returning to root.
std::vector<DocxPlaceholders::Paragraph> DocxPlaceholders::paragraphsOf(pugi::xml_node root)
{
    std::vector<Paragraph> out;
    std::vector<std::size_t> open;  // the paragraphs around the walk's position
    const auto enter = [&](pugi::xml_node n) {
        if (named(n, "w:p")) {
            out.push_back({n, {}, {}});
            open.push_back(out.size() - 1);
        } else if (named(n, "w:t") && !open.empty()) {
            Paragraph& p = out[open.back()];
            Segment s{n, p.joined.size(), n.text().get()};
            p.joined += s.value;
            p.segments.push_back(std::move(s));
        }
    };
    pugi::xml_node n = root.first_child();
    while (n) {
        enter(n);
        if (n.type() == pugi::node_element && !named(n, "w:t") && n.first_child()) {
            n = n.first_child();
            continue;
        }
        for (;;) {
            if (named(n, "w:p"))
                open.pop_back();
            if (pugi::xml_node next = n.next_sibling()) {
                n = next;
                break;
            }
            n = n.parent();
            if (!n || n == root) {
                n = {};
                break;
            }
        }
    }
    return out;
}

// If names repeat, emplace keeps the first name's value. « and » are two bytes each in UTF-8, so a
// name of up to `longest` bytes fits the window. An unknown or unclosed « resumes the search just
// after itself, so in "«x«date»" the second « is still found. Matches come out ascending and never
// overlap, which replace relies on.
std::vector<DocxPlaceholders::Match> DocxPlaceholders::matchesIn(const std::string& text, const Fields& fields)
{
    std::unordered_map<std::string_view, const std::string*> values;
    std::size_t longest = 0;
    for (const auto& [name, value] : fields) {
        values.emplace(name, &value);
        longest = std::max(longest, name.size());
    }
    // Left to right, each « looking no further than the longest name for its
    // », so that the scan stays linear whatever the text holds.
    std::vector<Match> matches;
    const std::string_view all(text);
    std::size_t at = 0;
    while ((at = all.find(kOpen, at)) != std::string_view::npos) {
        const std::size_t nameAt = at + kOpen.size();
        const std::size_t close = all.substr(nameAt, longest + kClose.size()).find(kClose);
        if (close != std::string_view::npos) {
            const auto known = values.find(all.substr(nameAt, close));
            if (known != values.end()) {
                const std::size_t end = nameAt + close + kClose.size();
                matches.push_back({at, end, known->second});
                at = end;
                continue;
            }
        }
        at = nameAt;
    }
    return matches;
}

// Segments and matches are walked together. Example: runs "Date: «da" and "te» end" hold «date» at
// bytes 6 to 14. The first run becomes "Date: " plus the value, and because the match runs past
// its end, m is left unchanged. The second run then skips bytes 10 to 14 and keeps " end".
void DocxPlaceholders::replace(Paragraph& paragraph, const std::vector<Match>& matches)
{
    std::size_t m = 0;
    for (Segment& s : paragraph.segments) {
        const std::size_t sBegin = s.offset, sEnd = s.offset + s.value.size();
        while (m < matches.size() && matches[m].end <= sBegin)
            ++m;
        if (m == matches.size() || matches[m].begin >= sEnd)
            continue;
        std::string text;
        std::size_t at = sBegin;
        for (; m < matches.size() && matches[m].begin < sEnd; ++m) {
            const Match& match = matches[m];
            // The run where a placeholder begins carries the value.
            if (match.begin >= at) {
                text.append(s.value, at - sBegin, match.begin - at);
                text += *match.value;
            }
            at = std::min(match.end, sEnd);
            if (match.end > sEnd)
                break;  // it goes on in the next run
        }
        if (at < sEnd)
            text.append(s.value, at - sBegin);
        setText(s.text, text);
    }
}

// The children are listed before any move; w:pPr stays on the original paragraph, and
// startParagraph copies it to each new one.
void DocxPlaceholders::splitAtLineFeeds(pugi::xml_node paragraph)
{
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node c : paragraph.children())
        if (!named(c, "w:pPr"))
            children.push_back(c);
    LineSplitter splitter(paragraph);
    for (pugi::xml_node c : children)
        splitter.take(c, paragraph);
}

// New paragraphs made by splitting are not in the list, and written values are never scanned
// again, so a value holding «name» stays as it is.
int DocxPlaceholders::fill(pugi::xml_node root, const Fields& fields)
{
    int count = 0;
    for (Paragraph& p : paragraphsOf(root)) {
        const std::vector<Match> matches = matchesIn(p.joined, fields);
        if (matches.empty())
            continue;
        replace(p, matches);
        splitAtLineFeeds(p.node);
        count += int(matches.size());
    }
    return count;
}

// Returns the first paragraph in document order whose text holds the mark, even when the mark is
// split across runs. A paragraph's text excludes the paragraphs nested inside it.
pugi::xml_node DocxPlaceholders::findParagraph(pugi::xml_node root, const std::string& name)
{
    const std::string mark = marked(name);
    for (const Paragraph& p : paragraphsOf(root))
        if (p.joined.find(mark) != std::string::npos)
            return p.node;
    return {};
}
