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

    static Prompt& instance();
    // Replaces the prompt (tests); nullptr restores the message boxes.
    static void install(Prompt* prompt);

private:
    // The platform's message boxes, defined with them so that this base
    // does not depend on its implementation.
    static Prompt& messageBoxes();
};
