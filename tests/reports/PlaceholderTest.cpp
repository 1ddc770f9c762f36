// Placeholders in template parts, as editors leave them.
#include <gtest/gtest.h>

#include "DocxProbe.h"
#include "SmallStack.h"
#include "reports/docx/DocxPlaceholders.h"

namespace {

// The WordprocessingML namespace is declared on the wrapping w:body so the w: prefixes in the test
// bodies resolve.
constexpr const char* kNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

struct Filled {
    pugi::xml_document document;
    int count = 0;
};

// Wraps `body` in a w:body root, parses it and stores the count that fill returns.
// parse_ws_pcdata_single keeps text made only of whitespace when it is an element's only child,
// such as a w:t holding a single space.
void fill(Filled& f, const std::string& body, const DocxPlaceholders::Fields& fields)
{
    const std::string xml = std::string("<w:body ") + kNs + ">" + body + "</w:body>";
    ASSERT_TRUE(f.document.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    f.count = DocxPlaceholders::fill(f.document, fields);
}

std::vector<std::string> paragraphs(const pugi::xml_document& d)
{
    std::vector<std::string> out;
    for (pugi::xml_node p : d.child("w:body").children("w:p"))
        out.push_back(DocxProbe::text(p));
    return out;
}

TEST(PlaceholderTest, SplitOverRunsKeepsTheFirstRunsFormatting)
{
    Filled f;
    // «报告编号» is split over three runs, with a proofErr between the first two. Its whole value goes
    // into the first run, which keeps its underline, while the bold second run is emptied.
    fill(f,
         "<w:p><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t>编号：«报</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
         "<w:r><w:rPr><w:b/></w:rPr><w:t>告编</w:t></w:r><w:r><w:t>号»。</w:t></w:r></w:p>",
         {{"报告编号", "A-1"}});
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(paragraphs(f.document), std::vector<std::string>{"编号：A-1。"});
    pugi::xml_node firstRun = f.document.child("w:body").child("w:p").child("w:r");
    // The "。" after the closing mark stays in the last run, so the first run ends at the value.
    EXPECT_STREQ(firstRun.child("w:t").text().get(), "编号：A-1");
    EXPECT_TRUE(firstRun.child("w:rPr").child("w:u"));
}

TEST(PlaceholderTest, SeveralInOneRunAndValuesAreNotSearched)
{
    Filled f;
    // Only 甲 and 乙 are counted. «未知» has no field and stays as text, and the «乙» inserted for 甲 is
    // not filled again, which gives a count of 2.
    fill(f, "<w:p><w:r><w:t>«甲»和«乙»，«未知»</w:t></w:r></w:p>", {{"甲", "«乙»"}, {"乙", "<&>"}});
    EXPECT_EQ(f.count, 2);
    EXPECT_EQ(paragraphs(f.document), std::vector<std::string>{"«乙»和<&>，«未知»"});
}

TEST(PlaceholderTest, LineFeedStartsAParagraphWithTheSameLook)
{
    Filled f;
    fill(f,
         "<w:p><w:pPr><w:jc w:val=\"both\"/><w:sectPr/></w:pPr><w:r><w:rPr><w:sz w:val=\"28\"/></w:rPr>"
         "<w:t>«概况»</w:t></w:r><w:r><w:t>尾</w:t></w:r></w:p>",
         {{"概况", "一\n二\n三"}});
    // Each line feed ends a paragraph. The last line of the value joins the text after the
    // placeholder, giving "三尾".
    EXPECT_EQ(paragraphs(f.document), (std::vector<std::string>{"一", "二", "三尾"}));
    std::vector<pugi::xml_node> ps;
    for (pugi::xml_node p : f.document.child("w:body").children("w:p"))
        ps.push_back(p);
    ASSERT_EQ(ps.size(), 3u);
    for (pugi::xml_node p : ps) {
        // Every new paragraph copies the original paragraph's properties and the run's properties.
        EXPECT_STREQ(p.child("w:pPr").child("w:jc").attribute("w:val").value(), "both");
        EXPECT_STREQ(p.child("w:r").child("w:rPr").child("w:sz").attribute("w:val").value(), "28");
    }
    // A section break stays with the last of them.
    EXPECT_FALSE(ps[0].child("w:pPr").child("w:sectPr"));
    EXPECT_FALSE(ps[1].child("w:pPr").child("w:sectPr"));
    EXPECT_TRUE(ps[2].child("w:pPr").child("w:sectPr"));
}

} // namespace

namespace {

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct Crowded {
    const char* title;
    std::string body;
    int count;
    std::size_t paragraphs;
    std::string lastParagraph;
};

// A paragraph of a hundred thousand placeholders, and placeholders nested
// far deeper than any stack allows recursion for, filled on a worker's stack.
TEST(PlaceholderTest, CrowdedAndDeepParagraphs)
{
    // Each case gives the expected count, paragraph total and last paragraph. For 20,000 «行», each
    // filled with "一\n二", there are 20,000 feeds and so 20,001 paragraphs: the first is "一", the
    // middle ones "二一" and the last "二". With unclosed marks, the 100,000 bare « stay as text and
    // only the final «名» is filled.
    const std::vector<Crowded> cases = {
        {"100,000 in one run", "<w:p><w:r><w:t>" + repeated("«名»", 100000) + "</w:t></w:r></w:p>", 100000, 1,
         repeated("P", 100000)},
        {"100,000 split over runs",
         "<w:p>" + repeated("<w:r><w:t>«</w:t></w:r><w:r><w:t>名</w:t></w:r><w:r><w:t>»,</w:t></w:r>", 100000) +
             "</w:p>",
         100000, 1, repeated("P,", 100000)},
        {"unclosed marks", "<w:p><w:r><w:t>" + repeated("«", 100000) + "«名»</w:t></w:r></w:p>", 1, 1,
         repeated("«", 100000) + "P"},
        {"20,000 line feeds", "<w:p><w:r><w:t>" + repeated("«行»", 20000) + "</w:t></w:r></w:p>", 20000, 20001,
         "二"},
        {"80,000 nested runs",
         "<w:p>" + repeated("<w:r>", 80000) + "<w:t>«名»</w:t>" + repeated("</w:r>", 80000) + "</w:p>", 1, 1, "P"},
    };
    for (const Crowded& c : cases) {
        SCOPED_TRACE(c.title);
        Filled f;
        // The fill runs on the small stack, so the 80,000-deep runs pass only if no step needs
        // recursion as deep as the nesting.
        onSmallStack([&] { fill(f, c.body, {{"名", "P"}, {"行", "一\n二"}}); });
        EXPECT_EQ(f.count, c.count);
        const auto texts = paragraphs(f.document);
        ASSERT_EQ(texts.size(), c.paragraphs);
        EXPECT_EQ(texts.back(), c.lastParagraph);
        // Only the line-feed case has more than two paragraphs; each middle one holds one value's
        // second line followed by the next value's first.
        if (texts.size() > 2) {
            EXPECT_EQ(texts[1], "二一");
        }
    }
}

} // namespace
