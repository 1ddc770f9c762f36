#include "DocxXmlText.h"

namespace DocxXmlText {

namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

} // namespace

std::string of(const pugi::xml_node& node)
{
    StringWriter writer;
    if (node)
        node.print(writer, "", kFormatFlags, pugi::encoding_utf8);
    return writer.out;
}

std::string ofDocument(const pugi::xml_document& document)
{
    StringWriter writer;
    document.save(writer, "", kFormatFlags, pugi::encoding_utf8);
    return writer.out;
}

} // namespace DocxXmlText
