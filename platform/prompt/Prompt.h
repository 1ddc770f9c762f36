#pragma once
// Every modal message and question of the program goes through here, so
// that tests can answer them and check their texts.
#include <QString>

class QWidget;

class Prompt {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    // The answers, numbered like the platform's message-box results.
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~Prompt() = default;
    virtual int show(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) = 0;

    // The program's caption, used by most messages.
    static QString appTitle();
    // A notice with the program's caption and an OK button.
    static void notice(QWidget* parent, const QString& text);
    // A question with the program's caption, a question icon, Yes and No.
    static bool askYesNo(QWidget* parent, const QString& text);

    // The prompt in use: the message boxes, unless an override lives.
    static Prompt& instance();

    // Puts `prompt` in place of the message boxes for as long as it lives,
    // then gives back the prompt in use before (a test answers the program's
    // questions through its own prompt). Overrides nest; each ends in the
    // reverse order of its start.
    class Override {
    public:
        explicit Override(Prompt& prompt);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Prompt* m_previous;
    };

private:
    static Prompt* exchange(Prompt* prompt);
    // The platform's message boxes, defined with them so that this base
    // does not depend on its implementation.
    static Prompt& messageBoxes();
};
