// Feeds arbitrary bytes to the received-data import and checks what it
// builds: default requirements, numbered points, names from the code table,
// the limit on components, and that a rebuilt reply reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document/MemoryByteSource.h"
#include "document/SondrelDoc.h"
#include "transfer/ReceivedDataImport.h"
#include "transfer/ReplyBuilder.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool validNameChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

void checkRecord(const ComponentRecord& r)
{
    check(std::strlen(r.name) == 4);
    for (int i = 0; i < 4; ++i)
        check(validNameChar(r.name[i]));
    check(r.description[0] == 0);
    check(r.plusDeviation == 8 && r.minusDeviation == -5 && r.checkFlag == 0);
    check(r.design >= 0 && r.design <= 65535);
    check(r.pointCount == r.capacity() && r.numbers.size() == r.values.size());
    for (int32_t j = 0; j < r.pointCount; ++j) {
        check(r.numbers[std::size_t(j)] == j + 1);
        check(r.values[std::size_t(j)] >= 0 && r.values[std::size_t(j)] <= 65535);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    MemoryByteSource source(data, size);
    const ReceivedDataImport::Result result = ReceivedDataImport::read(source);
    if (result.status == ReceivedDataImport::Status::ReceiveError) {
        check(result.components.empty());
    } else {
        const std::size_t announced = size >= 12 ? std::size_t(data[10] << 8 | data[11]) : size == 11 ? std::size_t(data[10] << 8) : 0;
        check(result.components.size() == announced);
        check(result.components.size() <= std::size_t(ReceivedDataImport::kMaxComponents));
        for (const ComponentRecord& r : result.components)
            checkRecord(r);
        // Short inputs announcing thousands of components are mostly zero
        // blocks: checking them once is enough, and keeps the run fast.
        if (result.components.size() > 256)
            return 0;
        // What fits into one reply reads back unchanged.
        const std::vector<uint8_t> rebuilt = ReplyBuilder::build(result.components);
        MemoryByteSource again(rebuilt.data(), rebuilt.size());
        const ReceivedDataImport::Result reread = ReceivedDataImport::read(again);
        check(reread.status == ReceivedDataImport::Status::Read);
        check(reread.components.size() <= result.components.size());
        for (std::size_t i = 0; i < reread.components.size(); ++i) {
            check(std::strcmp(reread.components[i].name, result.components[i].name) == 0);
            check(reread.components[i].design == result.components[i].design);
            check(reread.components[i].values == result.components[i].values);
        }
    }

    CSondrelDoc doc;
    MemoryByteSource forDoc(data, size);
    ReceivedDataImport::importInto(doc, forDoc);
    check(doc.componentCount() == int32_t(result.components.size()));
    check(doc.selection().current == (doc.componentCount() > 0 ? 0 : -1));
    check(doc.isModified() == (doc.componentCount() > 0));
    check(!doc.canUndo());
    return 0;
}
