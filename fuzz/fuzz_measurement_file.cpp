// Feeds arbitrary bytes to the measurement-file reader and checks that what
// it accepts keeps the record invariants and survives a write and re-read.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/ByteSink.h"
#include "document/MeasurementFile.h"
#include "document/MemoryByteSource.h"

namespace {

class VectorSink : public ByteSink {
public:
    bool write(const void* data, std::size_t size) override
    {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return true;
    }
    std::vector<unsigned char> bytes;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryByteSource source(data, size);
    MeasurementFile::ReadResult result = MeasurementFile::read(source);
    if (result.status != MeasurementFile::Status::Read) {
        check(result.components.empty());
        return 0;
    }
    std::vector<const ComponentRecord*> records;
    for (const ComponentRecord& c : result.components) {
        // Any point count the input holds is read, with arrays of exactly that size.
        check(c.pointCount >= 0 && c.pointCount == c.capacity());
        check(c.numbers.size() == c.values.size());
        check(uint64_t(c.pointCount) * 8 <= size);
        records.push_back(&c);
    }
    VectorSink sink;
    check(MeasurementFile::write(sink, records));
    MemoryByteSource again(sink.bytes.data(), sink.bytes.size());
    const MeasurementFile::ReadResult reread = MeasurementFile::read(again);
    check(reread.status == MeasurementFile::Status::Read);
    check(reread.components.size() == result.components.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        check(reread.components[i].values == result.components[i].values);
    return 0;
}
