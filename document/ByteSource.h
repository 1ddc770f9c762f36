#pragma once
// Sequential input of a file's bytes, with a count of what is left so that
// readers can refuse announced sizes before allocating for them.
#include <cstddef>
#include <cstdint>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes; returns how many were read.
    virtual std::size_t read(void* buffer, std::size_t size) = 0;
    virtual uint64_t remaining() const = 0;

    bool readExactly(void* buffer, std::size_t size) { return read(buffer, size) == size; }
};
