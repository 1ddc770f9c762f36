#pragma once
// Which file a path or an open file is, independent of its name: the device
// and inode (on Windows the volume serial number and file index). Two names,
// links or hard links of one file have the same identity.
#include <cstdint>
#include <string>

struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
    bool known = false;  // false: no such file, or it could not be asked

    // Follows symbolic links.
    static FileIdentity ofPath(const std::string& utf8Path);
    static FileIdentity ofDescriptor(int fd);

    bool sameFileAs(const FileIdentity& other) const
    {
        return known && other.known && volume == other.volume && index == other.index;
    }
};
