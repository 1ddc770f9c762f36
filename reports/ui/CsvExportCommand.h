#pragma once
// "导出CSV": writes one row per point of the checked components to a CSV
// file the user chooses, for other tools to read. The file is not opened
// (it is meant for another program); a notice says where it was written.
#include <QString>

struct CommandServices;
class CSondrelDoc;
class QWidget;

class CCsvExportCommand {
public:
    static void run(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services);
    // The name the save dialog proposes: the document's title without ".lby".
    static QString proposedName(const std::string& documentTitle);
};
