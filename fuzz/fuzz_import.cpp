// Feeds arbitrary bytes to the received-data import and checks what it
// builds: default requirements, numbered points, names from the code table,
// the limit on components, that a file shorter than its counts is refused
// and leaves the document as it was, and that a rebuilt reply reads back
// the same.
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

// The number of components a well-formed file announces, or -1 when the
// import must refuse it (too many, or fewer bytes than announced).
long expectedComponents(const uint8_t* data, std::size_t size)
{
    if (size < 12)
        return -1;
    const long count = data[10] << 8 | data[11];
    if (count > ReceivedDataImport::kMaxComponents)
        return -1;
    std::size_t pos = 12;
    for (long i = 0; i < count; ++i) {
        if (size - pos < 8)
            return -1;
        pos += 8 + 2 * std::size_t(data[pos + 4] << 8 | data[pos + 5]);
        if (pos > size)
            return -1;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    MemoryByteSource source(data, size);
    const ReceivedDataImport::Result result = ReceivedDataImport::read(source);
    const long expected = expectedComponents(data, size);
    if (result.status == ReceivedDataImport::Status::ReceiveError) {
        check(expected == -1);
        check(result.components.empty());
    } else {
        check(expected >= 0 && result.components.size() == std::size_t(expected));
        check(result.components.size() <= std::size_t(ReceivedDataImport::kMaxComponents));
        for (const ComponentRecord& r : result.components)
            checkRecord(r);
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

    // A document holding one edited component: a refused file leaves it so.
    CSondrelDoc doc;
    std::vector<ComponentRecord> before(1);
    std::strcpy(before[0].name, "OLD");
    doc.replaceComponents(std::move(before));
    doc.setModifiedFlag(true);
    MemoryByteSource forDoc(data, size);
    ReceivedDataImport::importInto(doc, forDoc);
    if (expected == -1) {
        check(doc.componentCount() == 1 && std::strcmp(doc.component(0).name, "OLD") == 0);
        check(doc.isModified());
        return 0;
    }
    check(doc.componentCount() == int32_t(result.components.size()));
    check(doc.selection().current == (doc.componentCount() > 0 ? 0 : -1));
    check(doc.isModified() == (doc.componentCount() > 0));
    check(!doc.canUndo());
    return 0;
}
