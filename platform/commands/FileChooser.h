#pragma once
// The open and save file dialogs; a chooser made with a script answers from
// it in their place (tests hand such a chooser to the program).
// Every dialog starts in the folder of the current document; without one,
// in the folder of the file last chosen (kept in the per-user settings);
// without that, in the user's home folder, never the working folder.
#include <QString>
#include <QStringList>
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
    using ManyScript = std::function<QStringList(const Request&)>;

    // The real dialogs; with a script, the script answers instead. A chooser
    // without a script for many files answers chooseMany() with its one file.
    explicit CFileChooser(Script script = {}, ManyScript many = {})
        : m_script(std::move(script)), m_many(std::move(many))
    {
    }

    static QString filter();
    // The chosen file, or an empty string on cancel. Its folder becomes the
    // folder last used.
    QString choose(QWidget* parent, const Request& request) const;
    // Any number of existing files to open; empty on cancel.
    QStringList chooseMany(QWidget* parent, const Request& request) const;
    // The folder a dialog for `request` opens in.
    static QString startFolder(const Request& request);
    static QString lastFolder();

private:
    QStringList runDialog(QWidget* parent, const Request& request, bool many) const;

    Script m_script;
    ManyScript m_many;
};
