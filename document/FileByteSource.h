#pragma once
#include <cstdio>
#include <string>

#include "ByteSource.h"

// Reads a file through a large buffer; big blocks go straight to the caller.
class FileByteSource : public ByteSource {
public:
    ~FileByteSource() override;
    bool open(const std::string& utf8Path);
    std::size_t read(void* buffer, std::size_t size) override;
    uint64_t remaining() const override { return m_size - m_pos; }
    uint64_t size() const { return m_size; }

private:
    std::FILE* m_file = nullptr;
    uint64_t m_size = 0;
    uint64_t m_pos = 0;
};
