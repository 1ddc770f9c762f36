#include "CsvExport.h"

#include <array>
#include <charconv>

#include "document/ByteSink.h"
#include "document/PointDetail.h"
#include "document/SondrelDoc.h"
#include "platform/gbk/GbkCodec.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
// Output goes to the sink in pieces of this size, which the file writer
// passes on without copying them again.
constexpr std::size_t kChunk = std::size_t(1) << 20;

void appendNumber(std::string& out, int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

const char* verdict(const PointDetail& d)
{
    switch (d.judgement) {
    case PointJudgement::Qualified: return CsvExport::kQualified;
    case PointJudgement::Over: return CsvExport::kOver;
    case PointJudgement::Under: return CsvExport::kUnder;
    }
    return "";
}

// The cells that follow the point number depend only on the value within a
// component: a small table keeps the text of recent values, so that the
// relative deviation is formatted once per value rather than once per point.
class ValueCells {
public:
    void clear()
    {
        for (Entry& e : m_entries)
            e.used = false;
    }
    const std::string& of(const CSondrelDoc& doc, int32_t component, int32_t point, int32_t value)
    {
        Entry& e = m_entries[std::size_t(uint32_t(value) % kEntries)];
        if (e.used && e.value == value)
            return e.text;
        PointDetail d;
        doc.pointDetail(component, point, d);
        e.used = true;
        e.value = value;
        e.text.clear();
        appendNumber(e.text, d.value);
        e.text += ',';
        e.text += d.deviationText();
        e.text += ',';
        e.text += d.relativeText(2);
        e.text += ',';
        e.text += verdict(d);
        e.text += kLineEnd;
        return e.text;
    }

private:
    static constexpr std::size_t kEntries = 1024;
    struct Entry {
        bool used = false;
        int32_t value = 0;
        std::string text;
    };
    std::array<Entry, kEntries> m_entries{};
};

// The cells before the point number, the same for every point of a component.
std::string componentCells(const ComponentRecord& c)
{
    std::string out = CsvExport::textCell(GbkCodec::toUtf8(c.nameBytes()));
    out += ',';
    out += CsvExport::textCell(GbkCodec::toUtf8(c.descriptionBytes()));
    for (int32_t figure : {c.design, c.plusDeviation, c.minusDeviation}) {
        out += ',';
        appendNumber(out, figure);
    }
    out += ',';
    return out;
}

} // namespace

std::string CsvExport::textCell(std::string_view utf8)
{
    std::string cell;
    if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8.front()) != std::string_view::npos)
        cell += '\'';
    cell += utf8;
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (char ch : cell) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    quoted += '"';
    return quoted;
}

bool CsvExport::write(ByteSink& sink, const CSondrelDoc& doc, const std::vector<int32_t>& indices)
{
    std::string buffer;
    buffer.reserve(kChunk + 4096);
    buffer += kBom;
    buffer += kHeader;
    buffer += kLineEnd;
    ValueCells cells;
    for (int32_t index : indices) {
        if (!doc.isValidComponent(index))
            continue;
        const ComponentRecord& c = doc.component(index);
        const std::string head = componentCells(c);
        cells.clear();
        for (int32_t p = 0; p < c.pointCount; ++p) {
            buffer += head;
            appendNumber(buffer, c.numbers[std::size_t(p)]);
            buffer += ',';
            buffer += cells.of(doc, index, p, c.values[std::size_t(p)]);
            if (buffer.size() >= kChunk) {
                if (!sink.write(buffer.data(), buffer.size()))
                    return false;
                buffer.clear();
            }
        }
    }
    return sink.write(buffer.data(), buffer.size());
}

bool CsvExport::save(const CSondrelDoc& doc, const std::vector<int32_t>& indices, const std::string& utf8Path,
                     std::string* error, const AtomicFileWriter::Sources& sources)
{
    return AtomicFileWriter::write(
        utf8Path, [&](ByteSink& sink) { return write(sink, doc, indices); }, error, nullptr, sources);
}
