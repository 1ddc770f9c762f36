#pragma once
// Opens a written file (report, sheet) with the desktop's default
// application for it, with a seam for tests.
#include <QString>
#include <functional>

class CDesktopOpener {
public:
    // True when an application took the file.
    static bool open(const QString& path);

    // Tests replace the desktop; an empty function restores it.
    using Opener = std::function<bool(const QString& path)>;
    static void setForTesting(Opener opener);
};
