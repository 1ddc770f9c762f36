/*
 * Creates a QGuiApplication for font use unless one already exists, choosing the offscreen
 * platform when no platform or display variable is set.
 */
#include "FontApplication.h"

#include <cstdlib>

namespace {

char kName[] = "sondrel-cli";

} // namespace

FontApplication::FontApplication() : m_argv{kName, nullptr}
{
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance())
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
}
