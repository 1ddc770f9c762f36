/*
 * Reads template parts into pugixml documents, checking size, encoding and nesting depth, and
 * prints nodes and documents back as compact UTF-8 text. parse takes the encoding from the part's
 * first bytes, loads the buffer, checks that the declared encoding agrees and walks the tree for
 * depth. Only then does it mark the declaration UTF-8, since of and ofDocument always print UTF-8.
 */
#include "DocxXmlText.h"

#include <algorithm>
#include <string_view>

namespace DocxXmlText {

namespace {

// Collects pugixml's output in one string; each call to write is appended.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// UTF-16 is chosen only from the prefixes matched below; anything else, an empty part included, is
// read as UTF-8.
pugi::xml_encoding encodingOf(const std::string& bytes)
{
    const auto starts = [&](std::string_view prefix) { return bytes.compare(0, prefix.size(), prefix) == 0; };
    if (starts("\xFF\xFE") || starts(std::string_view("<\0?\0", 4)))
        return pugi::encoding_utf16_le;
    if (starts("\xFE\xFF") || starts(std::string_view("\0<\0?", 4)))
        return pugi::encoding_utf16_be;
    return pugi::encoding_utf8;
}

// ASCII-only upper case, so that declared names compare without regard to case; other bytes are
// left as they are.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}

// Passes a part with no declaration or no encoding attribute. For UTF-8 only "UTF-8" matches; for
// UTF-16, plain "UTF-16" or the variant with the byte order that was read, so "utf-16le" read as
// little-endian passes.
bool declaredAsRead(const pugi::xml_document& document, pugi::xml_encoding read)
{
    const pugi::xml_node declaration = document.first_child();
    if (declaration.type() != pugi::node_declaration || !declaration.attribute("encoding"))
        return true;
    const std::string declared = upper(declaration.attribute("encoding").value());
    if (read == pugi::encoding_utf8)
        return declared == "UTF-8";
    return declared == "UTF-16" || declared == (read == pugi::encoding_utf16_le ? "UTF-16LE" : "UTF-16BE");
}

// Measures the nesting without recursion; stops at the first node too deep.
struct DepthProbe : pugi::xml_tree_walker {
    bool tooDeep = false;
    bool for_each(pugi::xml_node&) override
    {
        // depth() is counted from the root of the traversal; returning false here ends traverse at
        // the first node that is too deep.
        tooDeep = depth() >= kMaxDepth;
        return !tooDeep;
    }
};

} // namespace

bool parse(pugi::xml_document& into, const std::string& bytes, std::string* why)
{
    // A refused part leaves an empty document rather than a half-loaded one; `why` may be null.
    const auto refuse = [&](const std::string& reason) {
        into.reset();
        if (why)
            *why = reason;
        return false;
    };
    // With kMaxPartBytes at 4 << 20, the message states 4MB.
    if (bytes.size() > kMaxPartBytes)
        return refuse("部件超过" + std::to_string(kMaxPartBytes >> 20) + "MB，不像是报告模板。");
    const pugi::xml_encoding encoding = encodingOf(bytes);
    if (!into.load_buffer(bytes.data(), bytes.size(), kParseFlags, encoding))
        return refuse("部件不是格式正确的XML。");
    if (!declaredAsRead(into, encoding))
        return refuse("部件的字符编码与其声明不符（应为UTF-8或UTF-16）。");
    DepthProbe probe;
    into.traverse(probe);
    if (probe.tooDeep)
        return refuse("部件的元素嵌套过深。");
    if (pugi::xml_attribute declared = into.first_child().attribute("encoding");
        declared && into.first_child().type() == pugi::node_declaration)
        declared.set_value("UTF-8");
    return true;
}

// A null node gives an empty string, so callers can append an absent property element without a
// check.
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
