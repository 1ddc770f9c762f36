#pragma once
// The measurement file (.lby): a 15-byte magic, a version (1 or 2 read,
// 2 written), a component count and one block per component, little-endian.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ComponentRecord.h"

class ByteSink;
class ByteSource;

class MeasurementFile {
public:
    // More components are refused. Points are not limited: an import or
    // inserts can make any count, and a file holding its announced bytes
    // must read back; counts beyond what the file holds are refused.
    static constexpr int32_t kMaxComponents = 20000;
    static constexpr int kMagicSize = 15;
    static constexpr int kHeaderSize = 21;
    static constexpr int kBlockV2Fixed = 305;
    static constexpr int kBlockV1Fixed = 81;

    enum class Status {
        NotRead,    // empty file, wrong magic or unknown version: nothing read
        Read,       // components holds the file's components (maybe none)
        ReadError,  // the content is broken; the document is left empty
    };
    struct ReadResult {
        Status status = Status::NotRead;
        std::vector<ComponentRecord> components;
    };

    static ReadResult read(ByteSource& source);

    // Writes the header and the version-2 blocks of `components`.
    static bool write(ByteSink& sink, std::span<const ComponentRecord* const> components);
};
