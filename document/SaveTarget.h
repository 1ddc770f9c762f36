#pragma once
// Where a save goes and how: the file a path names once symbolic links are
// followed, and whether it is replaced by a complete new file, written in
// place (its folder takes no new file), or refused. Write permission is
// judged from the file's permission bits for the caller's class (owner,
// group, others) as well as by the system, so a file marked read-only is
// never replaced, also not by a user whom the system would let.
// A link is followed only where the system itself would follow it: in a
// folder that is sticky and writable by everyone (such as /tmp) only a link
// of the user's own or of the folder's owner. A target that is one of the
// `sources` (the input being read, a template) is refused, compared by
// identity rather than by name.
#include <cstdint>
#include <string>
#include <vector>

class SaveTarget {
public:
    enum class Mode { Refuse, Replace, InPlace };

    static SaveTarget resolve(const std::string& utf8Path, const std::vector<std::string>& sources = {});

    Mode mode = Mode::Refuse;
    std::string reason;     // why it is refused (Chinese, from SaveError)
    std::string path;       // the file that is written
    std::string folder;     // its folder
    std::string name;       // its name inside the folder
    bool exists = false;
    // Of the existing file, carried over to its replacement.
    uint32_t permissions = 0;
    uint32_t owner = 0;
    uint32_t group = 0;

    // Whether the caller's class may write a file or folder with these bits.
    static bool bitsPermitWriting(uint32_t permissions, uint32_t owner, uint32_t group);
};
