/*
 * Opens a file through QDesktopServices, unless a test has installed a replacement function; in
 * that case the replacement alone gives the result.
 */
#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

CDesktopOpener::Opener& replacement()
{
    static CDesktopOpener::Opener current;
    return current;
}

} // namespace

bool CDesktopOpener::open(const QString& path)
{
    if (replacement())
        return replacement()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CDesktopOpener::setForTesting(Opener opener)
{
    replacement() = std::move(opener);
}
