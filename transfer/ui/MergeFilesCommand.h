#pragma once
// "合并文件": the user picks measurement files or received-data files, and
// their components are appended after the document's own as one undoable
// step. A refusal (an unreadable file, too many components) is told in the
// merge's own words and changes nothing.
#include <QString>

struct CommandServices;
class CSondrelDoc;
class QWidget;

class CMergeFilesCommand {
public:
    static void run(QWidget* parent, CSondrelDoc& doc, const CommandServices& services);
    // The dialog's filter: both kinds of file first, each on its own, then all.
    static QString nameFilter();
};
