#pragma once
// The command "生成Word报告": report parameters, a file name, then the report
// written on a worker thread behind the please-wait box, from a snapshot of
// the checked components; at the end the report is opened with the
// desktop's application for it, or its path is told.
#include <QString>
#include <functional>
#include <string>

struct WordReportJob;

class CCommandSite;
class CSondrelDoc;

class CWordReportCommand {
public:
    CWordReportCommand(CSondrelDoc& doc, CCommandSite& site) : m_doc(doc), m_site(site) {}

    void run();

    // Tests stand in for the report writer; an empty function restores it.
    using Writer = std::function<bool(const WordReportJob& job, std::string* error)>;
    static void setWriterForTesting(Writer writer);

private:
    QString chooseTarget();

    CSondrelDoc& m_doc;
    CCommandSite& m_site;
};
