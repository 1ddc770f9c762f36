/*
 * Routes every message to one Prompt: the one installed by the innermost living Override, or the
 * platform message boxes when none is. An Override swaps a single global pointer and restores the
 * earlier one when it ends.
 */
#include "Prompt.h"

namespace {
// nullptr means no override is installed.
Prompt* g_installed = nullptr;
}

QString Prompt::appTitle()
{
    return QStringLiteral("岚衡科技板厚检测分析软件V1.0");
}

void Prompt::notice(QWidget* parent, const QString& text)
{
    instance().show(parent, text, appTitle(), Icon::None, Buttons::Ok);
}

bool Prompt::askYesNo(QWidget* parent, const QString& text)
{
    return instance().show(parent, text, appTitle(), Icon::Question, Buttons::YesNo) == Yes;
}

Prompt& Prompt::instance()
{
    return g_installed ? *g_installed : messageBoxes();
}

Prompt* Prompt::exchange(Prompt* prompt)
{
    Prompt* previous = g_installed;
    g_installed = prompt;
    return previous;
}

Prompt::Override::Override(Prompt& prompt) : m_previous(exchange(&prompt)) {}

Prompt::Override::~Override()
{
    exchange(m_previous);
}
