#pragma once
// Named staging files that saves left behind (killed, power lost) are
// removed by a later save in the same folder: only names of our exact form,
// made on this computer by a process that has ended, and plain files of the
// user. A process number means nothing to another computer sharing the
// folder, so names of other hosts are never touched.
#include <string>

class LeftoverSweep {
public:
    // Removes such leftovers from `folder`.
    static void sweep(const std::string& folder);
    // Whether `name` is a staging name made on this host by a process that is gone.
    static bool isLeftoverOfThisHost(const std::string& name);
};
