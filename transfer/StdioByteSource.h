#pragma once
// A ByteSource over a file that is already open (the received-data file is
// opened by the temporary-folder layer, which checks what it opens). Reads
// through a small buffer of its own, so a file costs no memory of its size.
#include <cstdio>
#include <memory>

#include "document/ByteSource.h"

class StdioByteSource : public ByteSource {
public:
    // Takes ownership of `file` (nullptr gives an empty source); the bytes
    // from its current position to its end are the source's.
    explicit StdioByteSource(std::FILE* file);
    ~StdioByteSource() override;
    StdioByteSource(const StdioByteSource&) = delete;
    StdioByteSource& operator=(const StdioByteSource&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    std::size_t read(void* buffer, std::size_t size) override;
    uint64_t remaining() const override { return m_remaining; }

private:
    static constexpr std::size_t kBufferSize = 4096;

    std::FILE* m_file;
    std::unique_ptr<char[]> m_buffer;  // stdio's buffer; outlives its use by fclose
    uint64_t m_remaining = 0;
};
