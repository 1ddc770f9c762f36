#include "ReceivedDataImport.h"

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

// Reads one block; false when the source holds fewer bytes than the block
// announces. The size is checked before anything is allocated for it.
bool readBlock(ByteSource& source, ComponentRecord& record)
{
    uint8_t head[ReceivedDataImport::kBlockHeadSize];
    if (!source.readExactly(head, sizeof head))
        return false;
    const int32_t count = bigEndian16(head + 4);
    if (source.remaining() < uint64_t(count) * 2)
        return false;
    for (int i = 0; i < 4; ++i)
        record.name[i] = ReceivedDataImport::nameChar(head[i]);
    record.design = bigEndian16(head + 6);
    record.plusDeviation = ReceivedDataImport::kPlusDeviation;
    record.minusDeviation = ReceivedDataImport::kMinusDeviation;
    record.checkFlag = 0;
    if (count == 0)
        return true;
    std::vector<uint8_t> raw(std::size_t(count) * 2);
    if (!source.readExactly(raw.data(), raw.size()))
        return false;
    record.setCapacity(count);
    record.pointCount = count;
    for (int32_t j = 0; j < count; ++j) {
        record.values[std::size_t(j)] = bigEndian16(raw.data() + 2 * j);
        record.numbers[std::size_t(j)] = j + 1;
    }
    return true;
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
    // Every block needs at least its head: refuse a count the bytes cannot hold.
    if (count > kMaxComponents || source.remaining() < uint64_t(count) * kBlockHeadSize)
        return receiveError();
    Result result{Status::Read, std::vector<ComponentRecord>(std::size_t(count))};
    for (ComponentRecord& record : result.components)
        if (!readBlock(source, record))
            return receiveError();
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
