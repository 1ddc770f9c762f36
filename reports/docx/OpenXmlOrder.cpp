/*
 * Keeps the children of WordprocessingML property elements in their schema sequence when one is
 * added. A table of element names is kept for each kind of properties; orderOf picks the table and
 * rank gives a name's index in it. insertInPlace puts a new child before the first element child
 * that ranks later. set replaces a child, child finds or creates one, and remove deletes all of a
 * name.
 */
#include "OpenXmlOrder.h"

#include <array>
#include <span>

namespace OpenXmlOrder {

namespace {

// Sequences of ECMA-376 Part 1 (wml.xsd), transitional.
constexpr std::string_view kRun[] = {
    "w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps",
    "w:smallCaps", "w:strike", "w:dstrike", "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof",
    "w:snapToGrid", "w:vanish", "w:webHidden", "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz",
    "w:szCs", "w:highlight", "w:u", "w:effect", "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs",
    "w:em", "w:lang", "w:eastAsianLayout", "w:specVanish", "w:oMath", "w:rPrChange"};
constexpr std::string_view kParagraph[] = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};
constexpr std::string_view kTableCell[] = {
    "w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd", "w:noWrap", "w:tcMar",
    "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark", "w:headers", "w:cellIns", "w:cellDel",
    "w:cellMerge", "w:tcPrChange"};
constexpr std::string_view kTable[] = {
    "w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize", "w:tblStyleColBandSize",
    "w:tblW", "w:jc", "w:tblCellSpacing", "w:tblInd", "w:tblBorders", "w:shd", "w:tblLayout", "w:tblCellMar",
    "w:tblLook", "w:tblCaption", "w:tblDescription", "w:tblPrChange"};
constexpr std::string_view kSection[] = {
    "w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type", "w:pgSz", "w:pgMar",
    "w:paperSrc", "w:pgBorders", "w:lnNumType", "w:pgNumType", "w:cols", "w:formProt", "w:vAlign", "w:noEndnote",
    "w:titlePg", "w:textDirection", "w:bidi", "w:rtlGutter", "w:docGrid", "w:printerSettings", "w:sectPrChange"};

// A value outside the enum gets an empty sequence. Every name then ranks 0, no child ranks above
// the wanted 0, and new children are appended.
std::span<const std::string_view> orderOf(Properties kind)
{
    switch (kind) {
    case Properties::Run: return kRun;
    case Properties::Paragraph: return kParagraph;
    case Properties::TableCell: return kTableCell;
    case Properties::Table: return kTable;
    case Properties::Section: return kSection;
    }
    return {};
}

// Position in the sequence; unknown names sort last.
std::size_t rank(std::span<const std::string_view> order, std::string_view name)
{
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == name)
            return i;
    // Unknown names rank after every known one, so a known child inserted later goes before them.
    return order.size();
}

// For example, with a w:tcPr holding w:tcW (rank 1) and w:vAlign (rank 11), inserting w:vMerge
// (rank 4) passes w:tcW and goes before w:vAlign. Children of equal rank do not stop the scan, and
// text or comment nodes are skipped.
pugi::xml_node insertInPlace(pugi::xml_node properties, Properties kind, const char* name)
{
    const auto order = orderOf(kind);
    const std::size_t wanted = rank(order, name);
    for (pugi::xml_node c = properties.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && rank(order, c.name()) > wanted)
            return properties.insert_child_before(name, c);
    return properties.append_child(name);
}

} // namespace

void remove(pugi::xml_node properties, const char* name)
{
    // Loops because child() finds only the first child of that name.
    while (pugi::xml_node old = properties.child(name))
        properties.remove_child(old);
}

pugi::xml_node set(pugi::xml_node properties, Properties kind, const char* name)
{
    // Any old element is dropped together with its attributes, so the caller gets a bare element
    // and adds what it needs; for example, cellOpen adds w:val="restart" to a new w:vMerge.
    remove(properties, name);
    return insertInPlace(properties, kind, name);
}

pugi::xml_node child(pugi::xml_node parent, Properties kind, const char* name)
{
    // An existing child is returned as it stands, with its attributes and children; if there are
    // several, the first one is returned.
    if (pugi::xml_node existing = parent.child(name))
        return existing;
    return insertInPlace(parent, kind, name);
}

} // namespace OpenXmlOrder
