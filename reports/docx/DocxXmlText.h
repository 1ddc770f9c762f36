#pragma once
// pugixml nodes and documents as compact XML text.
#include <pugixml.hpp>
#include <string>

namespace DocxXmlText {

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
constexpr unsigned kFormatFlags = pugi::format_raw;

std::string of(const pugi::xml_node& node);
std::string ofDocument(const pugi::xml_document& document);

} // namespace DocxXmlText
