#pragma once
// "生成Excel报表": writes the checked components' data sheet to an .xlsx file
// the user chooses, on a worker thread behind a progress dialog, and opens
// it with the desktop's spreadsheet program.
#include <QString>

struct CommandServices;
struct ReportServices;
class CCommandSite;
class CSondrelDoc;
class ExcelSheet;

class CExcelSheetCommand {
public:
    CExcelSheetCommand(CSondrelDoc& doc, CCommandSite& site, const CommandServices& services,
                       const ReportServices& reports)
        : m_doc(doc), m_site(site), m_services(services), m_reports(reports)
    {
    }
    void run();

    // The name the save dialog proposes: the document's title without ".lby".
    static QString proposedName(const QString& documentTitle);

private:
    QString choosePath() const;
    bool writeWithProgress(const ExcelSheet& sheet, const QString& path, QString& error);

    CSondrelDoc& m_doc;
    CCommandSite& m_site;
    const CommandServices& m_services;
    const ReportServices& m_reports;
};
