/*
 * Gives every save failure a Chinese user text. Causes map to texts through a table searched
 * linearly, and system error numbers map to causes through a switch. describe chains the two and,
 * for an unmapped number, falls back to a generic text carrying the number.
 */
#include "SaveError.h"

#include <cerrno>

namespace {

struct CauseText {
    SaveError::Cause cause;
    const char* text;
};

using C = SaveError::Cause;

// Entries are found by value, so their order need not follow the enum.
constexpr CauseText kTexts[] = {
    {C::Folder, "这是一个文件夹，不能保存为文件。"},
    {C::NameTooLong, "文件名太长。"},
    {C::LinkLoop, "符号链接层数过多。"},
    {C::NotRegular, "目标不是普通文件，不能保存。"},
    {C::NoFolder, "文件夹不存在。"},
    {C::PathNotFolder, "路径中有一段不是文件夹。"},
    {C::DiskFull, "磁盘空间不足。"},
    {C::Quota, "超出磁盘配额。"},
    {C::TooBig, "文件太大。"},
    {C::ReadOnlyFile, "文件是只读的或属于其他用户，不能覆盖。"},
    {C::ReadOnlyDisk, "磁盘是只读的。"},
    {C::Permission, "没有访问权限。"},
    {C::NoNewFile, "没有在该文件夹中新建文件的权限。"},
    {C::Locked, "文件正被另一个程序写入，请稍后再试。"},
    {C::Busy, "文件正被其他程序使用。"},
    {C::NoLock, "该文件只能在原处改写，但无法锁定它，为免损坏未写入。"},
    {C::NoBackup, "该文件只能在原处改写，但无法先备份原内容，为免损坏未写入。"},
    {C::ForeignLink, "目标是其他用户在共享文件夹中建立的符号链接，为安全起见不能写入。"},
    {C::OwnSource, "目标就是正在读取的文件或报告模板，不能覆盖。"},
    {C::DiskError, "磁盘读写错误。"},
    {C::TooManyOpen, "打开的文件太多。"},
    {C::NoMemory, "内存不足。"},
    {C::Producer, "生成文件内容时出错。"},
    {C::Other, "系统错误。"},
};

} // namespace

const char* SaveError::text(Cause cause)
{
    for (const CauseText& entry : kTexts)
        if (entry.cause == cause)
            return entry.text;
    // A cause absent from the table gets the text of Other. Other is listed, so this recursion
    // stops after one step.
    return text(Cause::Other);
}

SaveError::Cause SaveError::causeOf(int error)
{
    switch (error) {
    case ENOSPC: return C::DiskFull;
#ifdef EDQUOT
    // Guarded because EDQUOT is not defined on every platform.
    case EDQUOT: return C::Quota;
#endif
    case EFBIG: return C::TooBig;
    case ENAMETOOLONG: return C::NameTooLong;
    case ENOENT: return C::NoFolder;
    case ENOTDIR: return C::PathNotFolder;
    case EISDIR: return C::Folder;
    case EACCES:
    case EPERM: return C::Permission;
    case EROFS: return C::ReadOnlyDisk;
    case ELOOP: return C::LinkLoop;
    case ENXIO:
    // ENXIO and ETXTBSY both mean the target cannot be written like a normal file.
    case ETXTBSY: return C::NotRegular;
    case EBUSY: return C::Busy;
    case EIO: return C::DiskError;
    case EMFILE:
    case ENFILE: return C::TooManyOpen;
    case ENOMEM: return C::NoMemory;
    // Causes such as Locked, NoLock, NoBackup or OwnSource never come from an error number;
    // callers name them directly.
    default: return C::Other;
    }
}

std::string SaveError::describe(int error)
{
    const Cause cause = causeOf(error);
    if (cause != C::Other)
        return text(cause);
    // An unmapped number such as 1234 yields the generic text with the code 1234, so the result is
    // never empty.
    return "系统错误（代码 " + std::to_string(error) + "）。";
}
