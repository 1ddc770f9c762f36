#pragma once
// A pane of the main window that may take a command before the document,
// the main window and the application see it.

class CCommandPane {
public:
    virtual ~CCommandPane() = default;
    virtual bool handlesCommand(int id) const = 0;
    virtual bool isCommandEnabled(int id) const = 0;
    virtual void runCommand(int id) = 0;
};
