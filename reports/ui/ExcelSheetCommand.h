#pragma once
// "生成Excel报表": writes the checked components' data sheet to an .xlsx file
// the user chooses, on a worker thread behind a progress dialog, and opens
// it with the desktop's spreadsheet program.
#include <QString>
#include <functional>
#include <string>

#include "reports/xlsx/XlsxSheetWriter.h"

class CCommandSite;
class CSondrelDoc;

class CExcelSheetCommand {
public:
    CExcelSheetCommand(CSondrelDoc& doc, CCommandSite& site) : m_doc(doc), m_site(site) {}
    void run();

    // The name the save dialog proposes: the document's title without ".lby".
    static QString proposedName(const QString& documentTitle);

    // Tests stand in for the sheet writer; an empty function restores it.
    using Writer = std::function<bool(const class ExcelSheet& sheet, const std::string& path, std::string* error,
                                      const XlsxSheetWriter::Progress& progress,
                                      const std::vector<std::string>& sources)>;
    static void setWriterForTesting(Writer writer);

private:
    QString choosePath() const;
    bool writeWithProgress(const class ExcelSheet& sheet, const QString& path, QString& error);

    CSondrelDoc& m_doc;
    CCommandSite& m_site;
};
