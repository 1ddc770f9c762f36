#pragma once
#include <cstddef>

// Sequential output; write returns false once anything failed.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool write(const void* data, std::size_t size) = 0;
};
