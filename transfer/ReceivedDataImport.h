#pragma once
// The received-data file: the instrument's reply as the transfer dialog
// stored it, a 12-byte header and one block per component, all numbers
// unsigned 16-bit big-endian. Reading it builds component records with the
// default requirements (+8 / -5 mm).
#include <cstdint>
#include <string>
#include <vector>

#include "document/ComponentRecord.h"

class ByteSource;
class CSondrelDoc;

class ReceivedDataImport {
public:
    static constexpr int32_t kMaxComponents = 20000;
    static constexpr int kHeaderSize = 12;
    static constexpr int kCountOffset = 10;
    static constexpr int kBlockHeadSize = 8;
    static constexpr int32_t kPlusDeviation = 8;
    static constexpr int32_t kMinusDeviation = -5;
    static constexpr const char* kReceiveErrorMessage = "接收数据错误，请重新传输或重新运行本程序！";

    enum class Status {
        Read,          // components holds every block (maybe none)
        ReceiveError,  // more components announced than the program takes,
                       // or a file shorter than its header and counts announce
    };
    struct Result {
        Status status = Status::ReceiveError;
        std::vector<ComponentRecord> components;
    };

    static Result read(ByteSource& source);

    // Whether a file begins as the instrument's reply does ('P', 'Q'); a
    // measurement file's magic begins otherwise.
    static bool isReceivedDataFile(const std::string& utf8Path);

    // Replaces the document's components with the file's and ends the change
    // as an import does: the modified flag when components came in, and the
    // change notification; with none announced the list and the views are
    // still refreshed so nothing stale stays shown. A receive error imports
    // nothing: the document stays exactly as it was.
    static Status importInto(CSondrelDoc& doc, ByteSource& source);

    // One character of a component name from its code byte.
    static char nameChar(uint8_t code);
};
