#include "ReceivedDataImport.h"

#include <cstring>

#include "document/ByteSource.h"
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

// The import does not check the file's length against its counts: bytes
// past the end of the file read as zero. A block head past the end thus
// announces no points, so what is allocated stays within a few times the
// file's size plus one block of at most 65535 points.
void readPadded(ByteSource& source, uint8_t* buffer, std::size_t size)
{
    const std::size_t got = source.read(buffer, size);
    std::memset(buffer + got, 0, size - got);
}

void readBlock(ByteSource& source, ComponentRecord& record)
{
    uint8_t head[ReceivedDataImport::kBlockHeadSize];
    readPadded(source, head, sizeof head);
    const int32_t count = bigEndian16(head + 4);
    for (int i = 0; i < 4; ++i)
        record.name[i] = ReceivedDataImport::nameChar(head[i]);
    record.design = bigEndian16(head + 6);
    record.plusDeviation = ReceivedDataImport::kPlusDeviation;
    record.minusDeviation = ReceivedDataImport::kMinusDeviation;
    record.checkFlag = 0;
    if (count == 0)
        return;
    std::vector<uint8_t> raw(std::size_t(count) * 2);
    readPadded(source, raw.data(), raw.size());
    record.setCapacity(count);
    record.pointCount = count;
    for (int32_t j = 0; j < count; ++j) {
        record.values[std::size_t(j)] = bigEndian16(raw.data() + 2 * j);
        record.numbers[std::size_t(j)] = j + 1;
    }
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
    readPadded(source, header, sizeof header);
    const int32_t count = bigEndian16(header + kCountOffset);
    if (count > kMaxComponents)
        return receiveError();
    Result result{Status::Read, std::vector<ComponentRecord>(std::size_t(count))};
    for (ComponentRecord& record : result.components)
        readBlock(source, record);
    return result;
}

ReceivedDataImport::Status ReceivedDataImport::importInto(CSondrelDoc& doc, ByteSource& source)
{
    Result result = read(source);
    const bool any = !result.components.empty();
    doc.replaceComponents(std::move(result.components));
    if (any)
        doc.setModifiedFlag(true);
    doc.notifyChanged();
    return result.status;
}
