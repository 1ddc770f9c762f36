#include "SaveError.h"

#include <cerrno>

std::string SaveError::describe(int error)
{
    switch (error) {
    case ENOSPC: return "磁盘空间不足。";
#ifdef EDQUOT
    case EDQUOT: return "超出磁盘配额。";
#endif
    case EFBIG: return "文件太大。";
    case ENAMETOOLONG: return "文件名太长。";
    case ENOENT: return kNoFolder;
    case ENOTDIR: return "路径中有一段不是文件夹。";
    case EISDIR: return kFolder;
    case EACCES:
    case EPERM: return "没有访问权限。";
    case EROFS: return "磁盘是只读的。";
    case EBUSY: return "文件正被其他程序使用。";
    case ELOOP: return kTooManyLinks;
    case EIO: return "磁盘读写错误。";
    case EMFILE:
    case ENFILE: return "打开的文件太多。";
    case ENOMEM: return "内存不足。";
    default: return "系统错误（代码 " + std::to_string(error) + "）。";
    }
}
