#pragma once
// The project summary in a Word report, where the template holds
// «项目汇总» in a paragraph of its own: the figures of the whole inspection,
// the deviation histogram as a picture (a PNG part of the package, with its
// relationship and content type) and the table of the components. A
// template without the placeholder stays as it is.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "DocxPackageReader.h"
#include "reports/ReportSnapshot.h"

class DocxSummaryBlock {
public:
    static constexpr const char* kPlaceholder = "项目汇总";
    static constexpr const char* kPicturePart = "word/media/sondrel-summary.png";
    static constexpr const char* kRelationshipsPart = "word/_rels/document.xml.rels";
    static constexpr const char* kContentTypesPart = "[Content_Types].xml";
    // The picture's shape, as the histogram is drawn (width : height).
    static constexpr int kPictureAspectWidth = 335;
    static constexpr int kPictureAspectHeight = 150;

    struct PackageChanges {
        std::vector<DocxEntry> changed;  // replaced parts of the template
        std::vector<DocxEntry> added;    // new parts
    };

    // Puts the summary of `snapshot` before the paragraph `place` of the main
    // part `document` and empties that paragraph; with `png` not empty, also the picture, whose
    // parts are returned in `changes`. False with `why` when a part of the
    // template that must change cannot be read.
    static bool insert(pugi::xml_document& document, pugi::xml_node place, const ReportSnapshot& snapshot,
                       const std::string& png, int textWidthTwips, const std::vector<DocxEntry>& entries,
                       PackageChanges& changes, std::string& why);
};
