#include "CsvExport.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>

#include "document/ByteSink.h"
#include "document/PointDetail.h"
#include "document/SondrelDoc.h"
#include "platform/gbk/GbkCodec.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Rows are laid down in a buffer with plain copies and go to the sink in
// pieces of about a megabyte, which the file writer passes on without
// copying them again.
class RowBuffer {
public:
    explicit RowBuffer(ByteSink& sink) : m_sink(sink), m_data(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

    // Makes room for `size` bytes; a row (at most a few kilobytes) always fits.
    bool room(std::size_t size) { return m_used + size <= kCapacity || (flush() && size <= kCapacity); }
    void put(std::string_view bytes)
    {
        std::memcpy(m_data.get() + m_used, bytes.data(), bytes.size());
        m_used += bytes.size();
    }
    void put(char c) { m_data[m_used++] = c; }
    void putNumber(int64_t value)
    {
        m_used = std::size_t(std::to_chars(m_data.get() + m_used, m_data.get() + kCapacity, value).ptr - m_data.get());
    }
    // Passes a full piece on.
    bool pieceDone() { return m_used < kPiece || flush(); }
    bool flush()
    {
        const bool ok = m_sink.write(m_data.get(), m_used);
        m_used = 0;
        return ok;
    }

    static constexpr std::size_t kPiece = std::size_t(1) << 20;
    static constexpr std::size_t kCapacity = kPiece + (std::size_t(1) << 16);

private:
    ByteSink& m_sink;
    std::unique_ptr<char[]> m_data;
    std::size_t m_used = 0;
};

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

// The cells that follow the point number depend only on the value and the
// requirements: a small table keeps the text of recent values, so that the
// relative deviation is formatted once per value rather than once per point.
class ValueCells {
public:
    // The texts hold as long as the requirements do: components that share
    // them (most of a survey) share the table.
    void keepFor(const ComponentRecord& c)
    {
        const std::array<int32_t, 3> requirements = {c.design, c.plusDeviation, c.minusDeviation};
        if (m_filled && requirements == m_requirements)
            return;
        for (Entry& e : m_entries)
            e.used = false;
        m_requirements = requirements;
        m_filled = true;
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
    std::array<int32_t, 3> m_requirements{};
    bool m_filled = false;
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
    RowBuffer out(sink);
    out.put(kBom);
    out.put(kHeader);
    out.put(kLineEnd);
    ValueCells cells;
    constexpr std::size_t kNumberRoom = 24;
    for (int32_t index : indices) {
        if (!doc.isValidComponent(index))
            continue;
        const ComponentRecord& c = doc.component(index);
        const std::string head = componentCells(c);
        cells.keepFor(c);
        for (int32_t p = 0; p < c.pointCount; ++p) {
            const std::string& tail = cells.of(doc, index, p, c.values[std::size_t(p)]);
            if (!out.room(head.size() + kNumberRoom + tail.size()))
                return false;
            out.put(head);
            out.putNumber(c.numbers[std::size_t(p)]);
            out.put(',');
            out.put(tail);
            if (!out.pieceDone())
                return false;
        }
    }
    return out.flush();
}

bool CsvExport::save(const CSondrelDoc& doc, const std::vector<int32_t>& indices, const std::string& utf8Path,
                     std::string* error, const AtomicFileWriter::Sources& sources)
{
    return AtomicFileWriter::write(
        utf8Path, [&](ByteSink& sink) { return write(sink, doc, indices); }, error, nullptr, sources);
}
