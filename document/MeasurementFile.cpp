#include "MeasurementFile.h"

#include <bit>
#include <cstring>
#include <memory>

#include "ByteSink.h"
#include "ByteSource.h"

namespace {

constexpr char kMagic[12] = {'M', 'O', 'R', 'V', 'A', 'N', 'T', 'E', '.', 'L', 'B', '.'};

int32_t loadInt32(const unsigned char* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void storeInt32(unsigned char* p, int32_t value)
{
    const auto v = uint32_t(value);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void toHostOrder(int32_t* values, std::size_t count)
{
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < count; ++i)
            values[i] = loadInt32(reinterpret_cast<const unsigned char*>(values + i));
    } else {
        (void)values;
        (void)count;
    }
}

// One allocation for every point of a file, as large as the bytes that the
// fixed parts of its blocks leave: a file cannot hold more points, so the
// block never runs out, and for a sound file it is exactly what is needed.
class PointBlock {
public:
    explicit PointBlock(uint64_t bytes) : m_capacity(std::size_t(bytes / 4)) {}

    // Room for `count` values and `count` numbers; null when there is none.
    int32_t* take(std::size_t count)
    {
        if (!m_block)
            m_block = std::make_unique<PointArray::BlockHandle>(m_capacity);
        if (2 * count > m_capacity - m_used)
            return nullptr;
        int32_t* at = m_block->data() + m_used;
        m_used += 2 * count;
        return at;
    }
    const PointArray::BlockHandle& block() const { return *m_block; }

private:
    std::unique_ptr<PointArray::BlockHandle> m_block;
    std::size_t m_capacity;
    std::size_t m_used = 0;
};

bool readInt32Array(ByteSource& source, int32_t* values, std::size_t count)
{
    if (!source.readExactly(values, count * sizeof(int32_t)))
        return false;
    toHostOrder(values, count);
    return true;
}

// Reads one component block of the given version into `record`.
bool readBlock(ByteSource& source, int version, ComponentRecord& record, PointBlock& points)
{
    const int descriptionWidth = version == 1 ? 32 : ComponentRecord::kDescriptionWidth;
    const int fixedSize = 32 + descriptionWidth + 17;
    unsigned char head[MeasurementFile::kBlockV2Fixed];
    if (!source.readExactly(head, std::size_t(fixedSize)))
        return false;
    std::memcpy(record.name, head, 32);
    std::memcpy(record.description, head + 32, std::size_t(descriptionWidth));
    const unsigned char* fields = head + 32 + descriptionWidth;
    record.design = loadInt32(fields);
    record.plusDeviation = loadInt32(fields + 4);
    record.minusDeviation = loadInt32(fields + 8);
    record.checkFlag = fields[12];
    const int32_t count = loadInt32(fields + 13);
    if (count < 0)
        return false;
    // Refuse a count the file cannot hold before taking room for it.
    if (uint64_t(count) * 8 > source.remaining())
        return false;
    record.pointCount = count;
    if (count == 0)
        return true;
    const auto n = std::size_t(count);
    int32_t* at = points.take(n);
    if (!at || !readInt32Array(source, at, n) || !readInt32Array(source, at + n, n))
        return false;
    record.values.share(points.block(), at, n);
    record.numbers.share(points.block(), at + n, n);
    return true;
}

bool writeInt32Array(ByteSink& sink, const int32_t* values, int32_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        return sink.write(values, std::size_t(count) * sizeof(int32_t));
    } else {
        unsigned char buffer[4096];
        for (int32_t i = 0; i < count;) {
            int32_t n = 0;
            for (; n < 1024 && i < count; ++n, ++i)
                storeInt32(buffer + 4 * n, values[i]);
            if (!sink.write(buffer, std::size_t(n) * 4))
                return false;
        }
        return true;
    }
}

// A text field as written: the text up to its NUL, zeros after it. A field
// without a NUL is written as it is, so nothing read is lost.
void copyField(unsigned char* out, const char* field, std::size_t width)
{
    std::memset(out, 0, width);
    const void* nul = std::memchr(field, 0, width);
    const std::size_t len = nul ? std::size_t(static_cast<const char*>(nul) - field) : width;
    std::memcpy(out, field, len);
}

} // namespace

MeasurementFile::ReadResult MeasurementFile::read(ByteSource& source)
{
    ReadResult result;
    unsigned char header[kHeaderSize];
    if (source.remaining() == 0)
        return result;
    // A header too short for its magic or version is not one of ours.
    if (!source.readExactly(header, kMagicSize + 2))
        return result;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || header[12] != 0)
        return result;
    const int version = int16_t(uint16_t(header[15] | header[16] << 8));
    if (version != 1 && version != 2)
        return result;

    result.status = Status::ReadError;
    if (!source.readExactly(header + 17, 4))
        return result;
    const int32_t count = loadInt32(header + 17);
    if (count <= 0) {
        result.status = Status::Read;
        return result;
    }
    const uint64_t minBlock = version == 1 ? kBlockV1Fixed : kBlockV2Fixed;
    if (count > kMaxComponents || uint64_t(count) * minBlock > source.remaining())
        return result;
    // Records are made one at a time so that each is filled while in cache.
    result.components.reserve(std::size_t(count));
    // The points take what the fixed parts of the blocks leave.
    PointBlock points(source.remaining() - uint64_t(count) * minBlock);
    for (int32_t i = 0; i < count; ++i) {
        if (!readBlock(source, version, result.components.emplace_back(), points)) {
            result.components.clear();
            return result;
        }
    }
    result.status = Status::Read;
    return result;
}

bool MeasurementFile::write(ByteSink& sink, std::span<const ComponentRecord* const> components)
{
    unsigned char header[kHeaderSize] = {};
    std::memcpy(header, kMagic, sizeof kMagic);
    header[15] = 2;
    storeInt32(header + 17, int32_t(components.size()));
    if (!sink.write(header, sizeof header))
        return false;
    for (const ComponentRecord* record : components) {
        unsigned char block[kBlockV2Fixed];
        copyField(block, record->name, ComponentRecord::kNameWidth);
        copyField(block + 32, record->description, ComponentRecord::kDescriptionWidth);
        storeInt32(block + 288, record->design);
        storeInt32(block + 292, record->plusDeviation);
        storeInt32(block + 296, record->minusDeviation);
        block[300] = record->checkFlag;
        storeInt32(block + 301, record->pointCount);
        if (!sink.write(block, sizeof block)
            || !writeInt32Array(sink, record->values.data(), record->pointCount)
            || !writeInt32Array(sink, record->numbers.data(), record->pointCount))
            return false;
    }
    return true;
}
