#pragma once
// Menu texts, shown keys and prompts of the commands, and the key table.
// The shown key is part of the menu text only; what a key does is decided
// by the key table alone, as the two differ for some edit items.
#include <QKeySequence>
#include <QString>
#include <vector>

struct CommandInfo {
    int id;
    const char* text;    // menu text, "\t" then the shown key
    const char* prompt;  // status-bar prompt "\n" tooltip
};

struct KeyBinding {
    QKeySequence key;
    int id;
};

class CommandTable {
public:
    static const CommandInfo* find(int id);
    static QString menuText(int id);
    static QString statusPrompt(int id);
    static QString toolTip(int id);
    static const std::vector<KeyBinding>& keyBindings();
    // Toolbar 128 from left to right; 0 stands for a separator.
    static const std::vector<int>& toolbarButtons();
};
