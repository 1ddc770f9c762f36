#pragma once
// Opening files by UTF-8 path on every platform (Windows needs wide names).
#include <cstdio>
#include <filesystem>
#include <string>

class NativeFile {
public:
    static std::filesystem::path toPath(const std::string& utf8Path);
    // The UTF-8 text of a path (the way back from toPath).
    static std::string toUtf8(const std::filesystem::path& path);
    static std::FILE* open(const std::string& utf8Path, const char* mode);
    // Closes a file descriptor (the C runtime's on Windows).
    static void closeDescriptor(int fd);
};
