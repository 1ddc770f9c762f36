#pragma once
// Plain reads and writes on an open file descriptor, as the staging file and
// the save backup need them: every byte written or the system error, and
// one copy loop from one file into another.
#include <cstddef>

class DescriptorIo {
public:
    // Writes all bytes at the current position, through interruptions and
    // short writes; the system error or 0.
    static int writeAll(int fd, const void* data, std::size_t size);
    // Copies `in` from its current position to its end into `out` at its
    // current position; `touched` is set once anything may have reached
    // `out`. The system error or 0.
    static int copyRest(int in, int out, bool& touched);
#ifdef _WIN32
    // The system error number for a Windows error, for the save-failure texts.
    static int errnoOf(unsigned long windowsError);
#endif
};
