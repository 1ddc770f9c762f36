#pragma once
// Menu texts, shown keys and prompts of the commands, and the key table.
// What a key does is decided by the key table alone; a menu item shows the
// first key that the table binds to its command, so it never names a key
// that runs another command (Ctrl+S saves, Ctrl+X cuts, Ctrl+P prints).
#include <QKeySequence>
#include <QString>
#include <vector>

struct CommandInfo {
    int id;
    const char* text;    // menu text without a key
    const char* prompt;  // status-bar prompt "\n" tooltip
};

struct KeyBinding {
    QKeySequence key;
    int id;
};

class CommandTable {
public:
    static const CommandInfo* find(int id);
    // The menu text, then a tab and the shown key when the command has one.
    static QString menuText(int id);
    static QKeySequence shownKey(int id);
    static QString statusPrompt(int id);
    static QString toolTip(int id);
    static const std::vector<KeyBinding>& keyBindings();
    // Toolbar 128 from left to right; 0 stands for a separator.
    static const std::vector<int>& toolbarButtons();
};
