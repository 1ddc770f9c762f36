#pragma once
// The Chinese texts a failed save shows after "保存文件失败：". System error
// numbers are turned into our own words: the system's texts are English.
#include <string>

class SaveError {
public:
    static constexpr const char* kFolder = "这是一个文件夹，不能保存为文件。";
    static constexpr const char* kNotRegular = "目标不是普通文件，不能保存。";
    static constexpr const char* kReadOnly = "文件是只读的或属于其他用户，不能覆盖。";
    static constexpr const char* kNoFolder = "文件夹不存在。";
    static constexpr const char* kNoNewFile = "没有在该文件夹中新建文件的权限。";
    static constexpr const char* kTooManyLinks = "符号链接层数过多。";
    static constexpr const char* kProducer = "生成文件内容时出错。";
    static constexpr const char* kKeptOld = "原文件未改动。";
    static constexpr const char* kInPlaceDamaged = "文件只能在原处改写，改写中途失败，原文件可能已不完整。";

    // Our text for a system error number (errno); never empty.
    static std::string describe(int error);
};
