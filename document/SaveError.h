#pragma once
// Why a save failed, in the user's words: every output (measurement file,
// PDF, Word report, Excel sheet, settings files) names its cause through this
// one table, after its own message ("保存文件失败：", "写Word报告文件失败：",
// ...). System error numbers are turned into causes: the system's texts are
// English.
#include <string>

class SaveError {
public:
    enum class Cause {
        Folder,          // the target is a folder
        NameTooLong,
        LinkLoop,        // too many symbolic links
        NotRegular,      // a FIFO, device or socket
        NoFolder,        // the folder does not exist
        PathNotFolder,   // a part of the path is a file
        DiskFull,
        Quota,
        TooBig,          // larger than the system lets a file grow
        ReadOnlyFile,    // read-only or another user's file
        ReadOnlyDisk,
        Permission,
        NoNewFile,       // the folder takes no new file
        Locked,          // another program is writing the file
        Busy,            // another program holds the file open (Windows)
        NoLock,          // the file cannot be locked for writing in place
        NoBackup,        // the old content cannot be kept before writing in place
        ForeignLink,     // another user's link in a shared folder
        OwnSource,       // the target is the input or a template
        DiskError,
        TooManyOpen,
        NoMemory,
        Producer,        // making the content failed
        Other,
    };

    static const char* text(Cause cause);
    static Cause causeOf(int error);
    // Our text for a system error number (errno); never empty.
    static std::string describe(int error);

    // Added to a reason when the old file was left as it was.
    static constexpr const char* kKeptOld = "原文件未改动。";
    // Added when writing in place failed after the file was touched.
    static constexpr const char* kInPlaceDamaged = "文件只能在原处改写，改写中途失败，";
};
