#pragma once
// Fills named placeholders («名称») in a WordprocessingML part. An editor may
// have split a placeholder over several runs (spelling marks, a change of
// formatting inside it); it is still found, and the value takes the
// formatting of the run where the placeholder begins. A line feed in a value
// starts a new paragraph with the same paragraph properties.
//
// Every walk is a loop, not a recursion, and a paragraph is filled in one
// pass over its text, so that neither deep nesting nor many placeholders in
// one paragraph cost more than the part's size.
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

class DocxPlaceholders {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;  // name, UTF-8 value

    // Replaces every known placeholder under `root`; returns how many.
    static int fill(pugi::xml_node root, const Fields& fields);
    // The paragraph under `root` whose text holds «name», or an empty node.
    static pugi::xml_node findParagraph(pugi::xml_node root, const std::string& name);

    static std::string marked(const std::string& name) { return "«" + name + "»"; }

private:
    struct Segment {
        pugi::xml_node text;   // a w:t element
        std::size_t offset;    // of its first byte in the paragraph's text
        std::string value;
    };
    struct Paragraph {
        pugi::xml_node node;
        std::vector<Segment> segments;  // the w:t elements whose nearest paragraph this is
        std::string joined;
    };
    struct Match {
        std::size_t begin, end;
        const std::string* value;
    };
    static std::vector<Paragraph> paragraphsOf(pugi::xml_node root);
    static std::vector<Match> matchesIn(const std::string& text, const Fields& fields);
    static void replace(Paragraph& paragraph, const std::vector<Match>& matches);
    static void splitAtLineFeeds(pugi::xml_node paragraph);
};
