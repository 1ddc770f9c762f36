#pragma once
// The command "生成Word报告": report parameters, a file name, then the report
// written on a worker thread behind the please-wait box, from a snapshot of
// the checked components; at the end the report is opened with the
// desktop's application for it, or its path is told.
#include <QString>

struct CommandServices;
struct ReportServices;
class CCommandSite;
class CSondrelDoc;

class CWordReportCommand {
public:
    CWordReportCommand(CSondrelDoc& doc, CCommandSite& site, const CommandServices& services,
                       const ReportServices& reports)
        : m_doc(doc), m_site(site), m_services(services), m_reports(reports)
    {
    }

    void run();

private:
    QString chooseTarget();

    CSondrelDoc& m_doc;
    CCommandSite& m_site;
    const CommandServices& m_services;
    const ReportServices& m_reports;
};
