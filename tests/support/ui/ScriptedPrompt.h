#pragma once
// A prompt for tests: records every message and answers from a script. It
// takes the message boxes' place for as long as it lives.
#include <QStringList>
#include <deque>

#include "platform/prompt/Prompt.h"

class ScriptedPrompt : public Prompt {
public:
    struct Shown {
        QString text;
        QString caption;
        Icon icon;
        Buttons buttons;
    };

    ScriptedPrompt() = default;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    void answer(int reply) { m_answers.push_back(reply); }
    int show(QWidget*, const QString& text, const QString& caption, Icon icon, Buttons buttons) override
    {
        shown.push_back({text, caption, icon, buttons});
        if (m_answers.empty())
            return buttons == Buttons::Ok ? Ok : (buttons == Buttons::OkCancel ? Cancel : No);
        const int reply = m_answers.front();
        m_answers.pop_front();
        return reply;
    }
    QStringList texts() const
    {
        QStringList list;
        for (const Shown& s : shown)
            list << s.text;
        return list;
    }

    std::vector<Shown> shown;

private:
    std::deque<int> m_answers;
    Prompt::Override m_inUse{*this};
};
