#pragma once
// Template parts read into pugixml documents, and nodes and documents as
// compact XML text.
#include <pugixml.hpp>
#include <string>

namespace DocxXmlText {

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
constexpr unsigned kFormatFlags = pugi::format_raw;
// A template's main part is tens of kilobytes; a few megabytes leave room
// for long boilerplate. Beyond that the part is not a template's.
constexpr std::size_t kMaxPartBytes = 4u << 20;
// Tables in tables and text boxes in runs stay far below this.
constexpr int kMaxDepth = 256;

// Parses a part in the encoding it declares (UTF-8 or UTF-16, as packages
// allow). False, with the reason for the user in `why`, for a part that
// is larger or deeper than the limits above, declares another encoding or
// one its bytes do not have, or is not well-formed. The declaration is
// then marked UTF-8, which is what the part is written back in.
bool parse(pugi::xml_document& into, const std::string& bytes, std::string* why);

std::string of(const pugi::xml_node& node);
std::string ofDocument(const pugi::xml_document& document);

} // namespace DocxXmlText
