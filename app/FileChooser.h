#pragma once
// The open and save file dialogs, with a seam for tests to answer them.
#include <QString>
#include <functional>

class QWidget;

class CFileChooser {
public:
    struct Request {
        bool save = false;
        QString proposedName;   // save only
        QString defaultSuffix;  // appended to a name typed without one
        QString nameFilter;     // empty: the measurement-file filter
        QString documentPath;   // the current document's file, if it has one
    };
    using Script = std::function<QString(const Request&)>;

    static QString filter();
    // The chosen file, or an empty string on cancel.
    static QString choose(QWidget* parent, const Request& request);
    // Tests answer the dialogs through a script; an empty script restores them.
    static void setScript(Script script);
};
