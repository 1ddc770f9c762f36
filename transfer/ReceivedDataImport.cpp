#include "ReceivedDataImport.h"

#include <algorithm>

#include "document/ByteSource.h"
#include "document/FileByteSource.h"
#include "document/SondrelDoc.h"

namespace {

uint16_t bigEndian16(const uint8_t* bytes)
{
    return uint16_t((bytes[0] << 8) | bytes[1]);
}

ReceivedDataImport::Result receiveError()
{
    return {ReceivedDataImport::Status::ReceiveError, {}};
}

// Values are read in slices through a small buffer: the points need no
// second copy of the block's bytes besides the record's own arrays.
bool readValues(ByteSource& source, ComponentRecord& record, int32_t count)
{
    constexpr int32_t kSlice = 4096;
    uint8_t raw[2 * kSlice];
    record.setCapacity(count);
    record.pointCount = count;
    for (int32_t first = 0; first < count; first += kSlice) {
        const int32_t n = std::min(kSlice, count - first);
        if (!source.readExactly(raw, std::size_t(n) * 2))
            return false;
        for (int32_t j = 0; j < n; ++j) {
            record.values[std::size_t(first + j)] = bigEndian16(raw + 2 * j);
            record.numbers[std::size_t(first + j)] = first + j + 1;
        }
    }
    return true;
}

// False when the file ends before the block does: missing points are a
// receive error, never invented thicknesses.
bool readBlock(ByteSource& source, ComponentRecord& record)
{
    uint8_t head[ReceivedDataImport::kBlockHeadSize];
    if (!source.readExactly(head, sizeof head))
        return false;
    const int32_t count = bigEndian16(head + 4);
    // Refused before anything is allocated for it.
    if (uint64_t(count) * 2 > source.remaining())
        return false;
    for (int i = 0; i < 4; ++i)
        record.name[i] = ReceivedDataImport::nameChar(head[i]);
    record.design = bigEndian16(head + 6);
    record.plusDeviation = ReceivedDataImport::kPlusDeviation;
    record.minusDeviation = ReceivedDataImport::kMinusDeviation;
    record.checkFlag = 0;
    return count == 0 || readValues(source, record, count);
}

} // namespace

char ReceivedDataImport::nameChar(uint8_t code)
{
    if (code <= 9)
        return char('0' + code);
    if (code <= 35)
        return char('A' + (code - 10));
    return '0';
}

ReceivedDataImport::Result ReceivedDataImport::read(ByteSource& source)
{
    uint8_t header[kHeaderSize];
    if (!source.readExactly(header, sizeof header))
        return receiveError();
    const int32_t count = bigEndian16(header + kCountOffset);
    // Every block needs its head: a count the file cannot hold is refused
    // before the records are allocated.
    if (count > kMaxComponents || uint64_t(count) * kBlockHeadSize > source.remaining())
        return receiveError();
    Result result{Status::Read, std::vector<ComponentRecord>(std::size_t(count))};
    for (ComponentRecord& record : result.components)
        if (!readBlock(source, record))
            return receiveError();
    return result;
}

bool ReceivedDataImport::isReceivedDataFile(const std::string& utf8Path)
{
    FileByteSource file;
    char head[2] = {};
    return file.open(utf8Path) && file.readExactly(head, 2) && head[0] == 'P' && head[1] == 'Q';
}

ReceivedDataImport::Status ReceivedDataImport::importInto(CSondrelDoc& doc, ByteSource& source)
{
    Result result = read(source);
    if (result.status == Status::ReceiveError)
        return result.status;
    const bool any = !result.components.empty();
    doc.replaceComponents(std::move(result.components));
    doc.setModifiedFlag(any);
    doc.notifyChanged();
    return result.status;
}
