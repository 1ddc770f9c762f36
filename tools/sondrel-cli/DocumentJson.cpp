/*
 * Renders a loaded document as JSON text. render walks every component, converts its GBK name and
 * description to UTF-8 and quotes them, writes integer fields and point lists with std::to_string,
 * and writes float statistics through number. quote and number are public, so the pages output
 * uses the same escaping and float form.
 */
#include "DocumentJson.h"

#include <charconv>
#include <cstdio>

#include "platform/gbk/GbkCodec.h"
#include "document/SondrelDoc.h"

std::string DocumentJson::quote(const std::string& utf8)
{
    std::string out = "\"";
    // Iterating as unsigned char keeps bytes at or above 0x80 out of the control-character branch,
    // so multi-byte UTF-8 sequences pass through unchanged.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

std::string DocumentJson::number(float value)
{
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float, and 32 bytes is ample
    // for any float.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, r.ptr);
    // A whole value such as 3.0f prints as "3", so ".0" is appended to keep it a JSON float
    // ("3.0"). Exponent forms such as "1e+20" already hold an 'e' and are left alone.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

namespace {

std::string intList(const PointArray& values, int32_t count)
{
    std::string out = "[";
    // Only the first count entries are written, so array slots beyond pointCount never appear in
    // the JSON.
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ", ";
        out += std::to_string(values[std::size_t(i)]);
    }
    return out + "]";
}

std::string statsJson(const ComponentStatistics& s)
{
    return "{\"mean\": " + DocumentJson::number(s.mean) + ", \"max\": " + std::to_string(s.maximum)
        + ", \"min\": " + std::to_string(s.minimum) + ", \"maxDeviation\": " + std::to_string(s.maxDeviation)
        + ", \"minDeviation\": " + std::to_string(s.minDeviation)
        + ", \"qualifiedRate\": " + DocumentJson::number(s.qualifiedRate)
        + ", \"overRate\": " + DocumentJson::number(s.overRate)
        + ", \"underRate\": " + DocumentJson::number(s.underRate) + ", \"count\": " + std::to_string(s.count) + "}";
}

} // namespace

std::string DocumentJson::render(const CSondrelDoc& doc, const std::string& result, const std::string& message)
{
    std::string out = "{\"result\": " + quote(result) + ", \"message\": " + quote(message) + ", \"components\": [";
    for (int32_t i = 0; i < doc.componentCount(); ++i) {
        const ComponentRecord& c = doc.component(i);
        ComponentStatistics stats;
        doc.statistics(i, stats);
        out += i > 0 ? ",\n  " : "\n  ";
        out += "{\"name\": " + quote(GbkCodec::toUtf8(c.nameBytes()));
        out += ", \"description\": " + quote(GbkCodec::toUtf8(c.descriptionBytes()));
        out += ", \"design\": " + std::to_string(c.design);
        out += ", \"plusDeviation\": " + std::to_string(c.plusDeviation);
        out += ", \"minusDeviation\": " + std::to_string(c.minusDeviation);
        out += std::string(", \"checked\": ") + (c.checkFlag != 0 ? "true" : "false");
        out += ", \"values\": " + intList(c.values, c.pointCount);
        out += ", \"numbers\": " + intList(c.numbers, c.pointCount);
        out += ", \"stats\": " + statsJson(stats) + "}";
    }
    // An empty document closes with "]}" on the same line; otherwise a newline follows the last
    // component before "]}".
    out += doc.componentCount() > 0 ? "\n]}\n" : "]}\n";
    return out;
}
