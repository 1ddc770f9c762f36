/*
 * Builds the project summary in the main part's XML tree, just ahead of the placeholder paragraph:
 * one paragraph for each figure, then an inline picture when PNG bytes are given, then a
 * fixed-layout table of the components. Every new node is inserted before `place`, so the blocks
 * appear in the order insert() creates them. The picture also needs edits to the package: an image
 * relationship in the main part's relationships part and a png default in the content types part.
 * These rewritten or new parts are returned in PackageChanges, split into changed and added, and
 * the caller writes them.
 */
#include "DocxSummaryBlock.h"

#include <algorithm>
#include <cstring>

#include "DocxXmlText.h"
#include "OpenXmlOrder.h"
#include "document/ProjectSummaryText.h"
#include "reports/ReportText.h"

namespace {

constexpr const char* kImageRelationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kOfficeRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// There are 914400 EMU to the inch and 1440 twips to the inch, so one twip is 635 EMU.
constexpr int kEmuPerTwip = 635;
constexpr int kMaxPictureWidthTwips = 9072;  // 16 cm
constexpr int kTableTextHalfPoints = 18;
// Column shares of the summary table: the figures' columns wide enough for their headers at 9 pt.
constexpr int kShares[ProjectSummaryText::kColumns] = {48, 48, 30, 30, 32, 30, 30, 38, 32};

// A linear search by part name that returns a pointer into `entries`, so the pointer stays valid
// only while that vector is not resized.
const DocxEntry* find(const std::vector<DocxEntry>& entries, const std::string& name)
{
    for (const DocxEntry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// pugixml copies the characters into the node, so a temporary string such as the result of
// std::to_string can be passed here.
void attribute(pugi::xml_node node, const char* name, const std::string& value)
{
    node.append_attribute(name) = value.c_str();
}

// A paragraph with the placeholder's paragraph and run properties and one run of `text`.
pugi::xml_node paragraphBefore(pugi::xml_node place, const std::string& text)
{
    // Inserting before the placeholder each time keeps successive calls in their call order.
    pugi::xml_node p = place.parent().insert_child_before("w:p", place);
    if (pugi::xml_node pPr = place.child("w:pPr"))
        p.append_copy(pPr);
    pugi::xml_node r = p.append_child("w:r");
    // Copies the first run properties found anywhere under the placeholder, so the figure keeps
    // the placeholder's font; when there are none, the run stays plain.
    if (pugi::xml_node rPr = place.select_node(".//w:r/w:rPr").node())
        r.append_copy(rPr);
    pugi::xml_node t = r.append_child("w:t");
    // preserve keeps any leading and trailing spaces of the text.
    t.append_attribute("xml:space") = "preserve";
    t.text() = text.c_str();
    return p;
}

// Appends one cell `width` twips wide, with a single run at kTableTextHalfPoints (9 pt) that can
// be centred and bold.
void cellOf(pugi::xml_node row, int width, const std::string& text, bool centre, bool bold)
{
    pugi::xml_node tc = row.append_child("w:tc");
    pugi::xml_node tcW = tc.append_child("w:tcPr").append_child("w:tcW");
    attribute(tcW, "w:w", std::to_string(width));
    tcW.append_attribute("w:type") = "dxa";
    pugi::xml_node p = tc.append_child("w:p");
    if (centre)
        p.append_child("w:pPr").append_child("w:jc").append_attribute("w:val") = "center";
    pugi::xml_node r = p.append_child("w:r");
    pugi::xml_node rPr = r.append_child("w:rPr");
    if (bold)
        rPr.append_child("w:b");
    attribute(rPr.append_child("w:sz"), "w:val", std::to_string(kTableTextHalfPoints));
    attribute(rPr.append_child("w:szCs"), "w:val", std::to_string(kTableTextHalfPoints));
    pugi::xml_node t = r.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text() = text.c_str();
}

void tableBefore(pugi::xml_node place, const ReportSnapshot& snapshot, int textWidth)
{
    // The widths split textWidth by the shares, which sum to 318. With 8306 twips the first column
    // gets 8306*48/318 = 1253 twips; integer division can leave the total a few twips short of
    // textWidth.
    int widths[ProjectSummaryText::kColumns];
    int shares = 0;
    for (int share : kShares)
        shares += share;
    for (int i = 0; i < ProjectSummaryText::kColumns; ++i)
        widths[i] = textWidth * kShares[i] / shares;

    pugi::xml_node tbl = place.parent().insert_child_before("w:tbl", place);
    pugi::xml_node tblPr = tbl.append_child("w:tblPr");
    pugi::xml_node tblW = tblPr.append_child("w:tblW");
    // Width 0 of type auto leaves the table's width to its grid columns and cell widths.
    tblW.append_attribute("w:w") = 0;
    tblW.append_attribute("w:type") = "auto";
    tblPr.append_child("w:jc").append_attribute("w:val") = "center";
    pugi::xml_node borders = tblPr.append_child("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        pugi::xml_node b = borders.append_child(side);
        b.append_attribute("w:val") = "single";
        b.append_attribute("w:sz") = 4;
        b.append_attribute("w:space") = 0;
        b.append_attribute("w:color") = "000000";
    }
    // With fixed layout the word processor uses the gridCol widths instead of fitting the columns
    // to their text.
    tblPr.append_child("w:tblLayout").append_attribute("w:type") = "fixed";
    pugi::xml_node grid = tbl.append_child("w:tblGrid");
    for (int w : widths)
        attribute(grid.append_child("w:gridCol"), "w:w", std::to_string(w));

    pugi::xml_node header = tbl.append_child("w:tr");
    // tblHeader makes the word processor repeat this row at the top of every page the table spans.
    header.append_child("w:trPr").append_child("w:tblHeader");
    for (int i = 0; i < ProjectSummaryText::kColumns; ++i)
        cellOf(header, widths[i], ProjectSummaryText::kHeaders[i], true, true);
    const ProjectSummary& summary = snapshot.summary;
    // Line i of the summary is paired with component i, and the rows stop at whichever list is
    // shorter.
    for (std::size_t i = 0; i < summary.lines.size() && i < snapshot.components.size(); ++i) {
        const ReportComponent& c = snapshot.components[i];
        pugi::xml_node row = tbl.append_child("w:tr");
        // cantSplit keeps each row whole on one page.
        row.append_child("w:trPr").append_child("w:cantSplit");
        cellOf(row, widths[0], ReportText::fromGbk(c.name), false, false);
        cellOf(row, widths[1], ReportText::fromGbk(c.description), false, false);
        // The cells of the summary line fill the columns from index 2 onward, centred.
        const std::vector<std::string> cells = ProjectSummaryText::lineCells(summary.lines[i]);
        for (std::size_t k = 0; k < cells.size(); ++k)
            cellOf(row, widths[k + 2], cells[k], true, false);
    }
}

// Drawing ids must not repeat within the part. The next id is one above the largest docPr id
// anywhere in the document, matched by local name so that any prefix counts; with no docPr
// present, it is 1.
int nextDrawingId(pugi::xml_document& document)
{
    int id = 0;
    for (pugi::xpath_node x : document.select_nodes("//*[local-name()='docPr']"))
        id = std::max(id, x.node().attribute("id").as_int(0));
    return id + 1;
}

void pictureBefore(pugi::xml_node place, const std::string& relationshipId, int widthTwips, int drawingId)
{
    // The size is in EMU: the width in twips times 635, and the height from the histogram's
    // aspect. For 8306 twips, cx = 5274310 and cy = 5274310*150/335 = 2361631.
    const long long cx = (long long)widthTwips * kEmuPerTwip;
    const long long cy = cx * DocxSummaryBlock::kPictureAspectHeight / DocxSummaryBlock::kPictureAspectWidth;
    pugi::xml_node p = place.parent().insert_child_before("w:p", place);
    p.append_child("w:pPr").append_child("w:jc").append_attribute("w:val") = "center";
    pugi::xml_node inline_ = p.append_child("w:r").append_child("w:drawing").append_child("wp:inline");
    // Each namespace is declared on the node that first uses its prefix, so the wp, a and pic
    // prefixes resolve whatever the document root declares.
    inline_.append_attribute("xmlns:wp") = kDrawingNamespace;
    for (const char* distance : {"distT", "distB", "distL", "distR"})
        inline_.append_attribute(distance) = 0;
    pugi::xml_node extent = inline_.append_child("wp:extent");
    attribute(extent, "cx", std::to_string(cx));
    attribute(extent, "cy", std::to_string(cy));
    pugi::xml_node docPr = inline_.append_child("wp:docPr");
    // Comes from nextDrawingId, so it differs from every docPr id already in the part.
    docPr.append_attribute("id") = drawingId;
    docPr.append_attribute("name") = "项目汇总偏差分布";
    pugi::xml_node locks = inline_.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks");
    locks.append_attribute("xmlns:a") = kMainNamespace;
    locks.append_attribute("noChangeAspect") = 1;
    pugi::xml_node graphic = inline_.append_child("a:graphic");
    graphic.append_attribute("xmlns:a") = kMainNamespace;
    pugi::xml_node data = graphic.append_child("a:graphicData");
    data.append_attribute("uri") = kPictureNamespace;
    pugi::xml_node pic = data.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = kPictureNamespace;
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = 0;
    cNvPr.append_attribute("name") = "sondrel-summary.png";
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    pugi::xml_node blip = fill.append_child("a:blip");
    blip.append_attribute("xmlns:r") = kOfficeRelationshipsNamespace;
    // r:embed names the relationship that addRelationship created; that relationship targets the
    // PNG part.
    attribute(blip, "r:embed", relationshipId);
    // stretch with fillRect scales the image to fill the extent set below.
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node spPr = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = spPr.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node ext = xfrm.append_child("a:ext");
    attribute(ext, "cx", std::to_string(cx));
    attribute(ext, "cy", std::to_string(cy));
    pugi::xml_node geometry = spPr.append_child("a:prstGeom");
    geometry.append_attribute("prst") = "rect";
    geometry.append_child("a:avLst");
}

// Adds the picture's relationship, under an id the part does not use yet.
bool addRelationship(const std::vector<DocxEntry>& entries, DocxSummaryBlock::PackageChanges& changes,
                     std::string& id, std::string& why)
{
    // Parses the existing relationships part, or starts an empty Relationships root in the package
    // relationships namespace when the template has no such part.
    pugi::xml_document rels;
    const DocxEntry* existing = find(entries, DocxSummaryBlock::kRelationshipsPart);
    if (existing) {
        if (!DocxXmlText::parse(rels, existing->bytes, &why))
            return why = std::string(DocxSummaryBlock::kRelationshipsPart) + "：" + why, false;
    } else {
        rels.append_child("Relationships").append_attribute("xmlns") = kRelationshipsNamespace;
    }
    pugi::xml_node root = rels.child("Relationships");
    if (!root)
        return why = std::string(DocxSummaryBlock::kRelationshipsPart) + "：没有Relationships。", false;
    // Takes the first free id: rIdSondrelSummary, then rIdSondrelSummary2, rIdSondrelSummary3 and
    // so on, until no Relationship carries it.
    id = "rIdSondrelSummary";
    for (int n = 2; root.find_child_by_attribute("Relationship", "Id", id.c_str()); ++n)
        id = "rIdSondrelSummary" + std::to_string(n);
    pugi::xml_node r = root.append_child("Relationship");
    attribute(r, "Id", id);
    r.append_attribute("Type") = kImageRelationship;
    // The target is relative to the word/ folder of the source part, so it resolves to
    // kPicturePart.
    r.append_attribute("Target") = "media/sondrel-summary.png";
    DocxEntry entry{DocxSummaryBlock::kRelationshipsPart, DocxXmlText::ofDocument(rels)};
    (existing ? changes.changed : changes.added).push_back(std::move(entry));
    return true;
}

// Unlike the relationships part, the content types part must already exist. The png default is
// added only when no Default has that extension, compared case-insensitively.
bool addPngType(const std::vector<DocxEntry>& entries, DocxSummaryBlock::PackageChanges& changes, std::string& why)
{
    const DocxEntry* existing = find(entries, DocxSummaryBlock::kContentTypesPart);
    pugi::xml_document types;
    if (!existing || !DocxXmlText::parse(types, existing->bytes, &why) || !types.child("Types"))
        return why = std::string(DocxSummaryBlock::kContentTypesPart) + "：" + why, false;
    for (pugi::xml_node d : types.child("Types").children("Default")) {
        std::string extension = d.attribute("Extension").value();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension == "png")
            return true;
    }
    pugi::xml_node d = types.child("Types").prepend_child("Default");
    d.append_attribute("Extension") = "png";
    d.append_attribute("ContentType") = "image/png";
    changes.changed.push_back({DocxSummaryBlock::kContentTypesPart, DocxXmlText::ofDocument(types)});
    return true;
}

} // namespace

bool DocxSummaryBlock::insert(pugi::xml_document& document, pugi::xml_node place, const ReportSnapshot& snapshot,
                              const std::string& png, int textWidthTwips, const std::vector<DocxEntry>& entries,
                              PackageChanges& changes, std::string& why)
{
    // Each figure becomes its own paragraph, with the label and value joined in one run.
    for (const auto& [label, value] : ProjectSummaryText::figures(snapshot.summary))
        paragraphBefore(place, label + value);
    // The picture is skipped when no PNG is given or when the template already has a part by that
    // name, so its part, relationship and content type are each added at most once.
    if (!png.empty() && !find(entries, kPicturePart)) {
        std::string id;
        // Either failure returns false with `why` set, before the PNG part or the drawing is
        // added.
        if (!addRelationship(entries, changes, id, why) || !addPngType(entries, changes, why))
            return false;
        changes.added.push_back({kPicturePart, png});
        // The width is capped at 16 cm, and the drawing id is computed from the document as it
        // stands at this point.
        pictureBefore(place, id, std::min(textWidthTwips, kMaxPictureWidthTwips), nextDrawingId(document));
    }
    tableBefore(place, snapshot, textWidthTwips);
    // The placeholder's paragraph stays, emptied: a table right after the
    // summary's would run into it, and a table cell must end with a paragraph.
    for (pugi::xml_node child = place.first_child(); child;) {
        // The next sibling is read before removal, because a removed child no longer links to its
        // siblings.
        const pugi::xml_node next = child.next_sibling();
        if (std::strcmp(child.name(), "w:pPr") != 0)
            place.remove_child(child);
        child = next;
    }
    return true;
}
