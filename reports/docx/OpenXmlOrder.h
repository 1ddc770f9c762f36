#pragma once
// Word refuses a document whose property elements (w:pPr, w:rPr, w:tcPr,
// w:tblPr, w:sectPr) hold their children out of the schema's sequence, even
// where other readers do not mind. These helpers set a child in its place.
#include <pugixml.hpp>
#include <string_view>

namespace OpenXmlOrder {

enum class Properties { Run, Paragraph, TableCell, Table, Section };

// Removes every child named `name` and inserts a new, empty one at its
// schema position; returns it.
pugi::xml_node set(pugi::xml_node properties, Properties kind, const char* name);
// Removes every child named `name`.
void remove(pugi::xml_node properties, const char* name);
// The child named `name`, created in its place when missing.
pugi::xml_node child(pugi::xml_node parent, Properties kind, const char* name);

} // namespace OpenXmlOrder
