/*
 * Decides for each command id whether it is enabled and where it runs. isEnabled first asks the
 * active pane, if that pane is a CCommandPane that handles the id, and otherwise falls back to
 * ruleOf, which reads the document's counts and undo state. execute checks the same gate, then
 * sends the command either to the pane or to run. run dispatches to document commands, feature
 * commands and recent files, and passes the rest to runOfWindow for bars and window commands.
 * updateActions pushes the states to every QAction and mirrors bar visibility into their check
 * marks.
 */
#include "CommandRouter.h"

#include <QAction>
#include <QMainWindow>
#include <algorithm>

#include "AboutDlg.h"
#include "AcceptanceRuleDlg.h"
#include "DocumentCommands.h"
#include "FrameHost.h"
#include "HelpWindow.h"
#include "document/SondrelDoc.h"
#include "platform/commands/CommandIds.h"
#include "platform/commands/CommandSite.h"
#include "platform/prompt/Prompt.h"
#include "printing/ui/PdfExport.h"
#include "printing/ui/PrintCommand.h"
#include "printing/ui/PrintSetDlg.h"
#include "reports/ui/CsvExportCommand.h"
#include "reports/ui/ExcelSheetCommand.h"
#include "reports/ui/TemplateFolderCommand.h"
#include "reports/ui/WordReportCommand.h"
#include "transfer/ui/MergeFilesCommand.h"
#include "views/CommandPane.h"
#include "views/DataListView.h"
#include "views/ProjectSummaryWindow.h"

namespace {

// Commands after which the table shows the selected point's row.
bool movesTheSelectedPoint(int id)
{
    return id == Cmd::EditPoint || id == Cmd::InsertAbove || id == Cmd::InsertBelow || id == Cmd::DeletePoints
           || id == Cmd::Undo || id == Cmd::Redo;
}

bool isRecentFile(int id)
{
    // The recent-file ids form one contiguous range, so id - RecentFile1 is a zero-based index
    // into the recent list.
    return id >= Cmd::RecentFile1 && id <= Cmd::RecentFile4;
}

}  // namespace

CCommandRouter::CCommandRouter(CFrameHost& app, CSondrelDoc& doc, CDocumentCommands& docCommands,
                               CCommandSite& site, const ProgramServices& services, Window window,
                               const std::map<int, QAction*>& actions)
    : m_app(app),
      m_doc(doc),
      m_docCommands(docCommands),
      m_site(site),
      m_services(services),
      m_window(std::move(window)),
      m_actions(actions),
      m_activePane(m_window.chart)  // the chart is the template's view: active at first
{
}

void CCommandRouter::setActivePane(QWidget* pane)
{
    // Only the three pane widgets can become active; any other widget is ignored.
    if (std::find(m_window.panes.begin(), m_window.panes.end(), pane) != m_window.panes.end())
        m_activePane = pane;
}

CCommandPane* CCommandRouter::paneTaking(int id) const
{
    // A pane takes a command only if it is a CCommandPane and reports that it handles the id.
    // Otherwise the router's own rules and run apply.
    CCommandPane* pane = dynamic_cast<CCommandPane*>(m_activePane);
    return pane && pane->handlesCommand(id) ? pane : nullptr;
}

int CCommandRouter::checkedLines() const
{
    return static_cast<int>(m_doc.checkedIndices().size());
}

bool CCommandRouter::ruleOf(int id) const
{
    switch (id) {
    case Cmd::FileSave:
    case Cmd::FileSaveAs:
    case Cmd::WordReport:
    // Saving and both reports need at least one component in the document.
    case Cmd::ExcelSheet: return m_doc.componentCount() > 0;
    // From the chart, printing needs no checked component: the chart's own
    // print command is always there.
    case Cmd::Print: return m_activePane == m_window.chart || checkedLines() > 0;
    case Cmd::SaveChecked:
    case Cmd::PrintPreview:
    case Cmd::ExportPdf:
    case Cmd::ExportCsv: return checkedLines() > 0;
    case Cmd::Undo: return m_doc.canUndo();
    case Cmd::Redo: return m_doc.canRedo();
    case Cmd::EditPoint: return m_doc.canEditPoint();
    case Cmd::InsertAbove: return m_doc.canInsertAbove();
    case Cmd::InsertBelow: return m_doc.canInsertBelow();
    case Cmd::DeletePoints: return m_docCommands.canDeletePoints();
    case Cmd::DeleteComponents: return m_docCommands.canDeleteComponents();
    case Cmd::Copy:
    case Cmd::Cut:
    case Cmd::Paste: return false;  // only the point table handles them
    default:
        if (isRecentFile(id))
            return id - Cmd::RecentFile1 < m_app.recentFileNames().size();
        // Any command not listed here is always enabled.
        return true;
    }
}

bool CCommandRouter::isEnabled(int id) const
{
    if (CCommandPane* pane = paneTaking(id))
        return pane->isCommandEnabled(id);
    return ruleOf(id);
}

void CCommandRouter::updateActions() const
{
    for (const auto& [id, action] : m_actions)
        action->setEnabled(isEnabled(id));
    for (const auto& [id, bar] : m_window.bars)
        m_actions.at(id)->setChecked(!bar->isHidden());
}

bool CCommandRouter::execute(int id)
{
    // This is the same gate the menus use, so a shortcut cannot run a disabled command.
    if (!isEnabled(id))
        return false;
    if (CCommandPane* pane = paneTaking(id))
        pane->runCommand(id);
    else
        run(id);
    // After the command has run, the table shows the selected point's row, even when a pane
    // handled the command.
    if (movesTheSelectedPoint(id))
        m_window.table->revealSelectedPoint();
    return true;
}

void CCommandRouter::run(int id)
{
    QWidget* parent = m_window.frame;
    switch (id) {
    case Cmd::FileNew: m_app.onFileNew(); break;
    case Cmd::FileOpen: m_app.onFileOpen(); break;
    case Cmd::FileSave: m_docCommands.save(); break;
    case Cmd::FileSaveAs: m_docCommands.saveAs(); break;
    case Cmd::SaveChecked: m_docCommands.saveChecked(); break;
    case Cmd::Print: CPrintCommand::print(parent, m_doc, m_services.commands); break;
    case Cmd::PrintPreview: CPrintCommand::preview(parent, m_doc, m_services.commands); break;
    case Cmd::ExportPdf: CPdfExport::run(parent, m_doc, m_services.commands); break;
    case Cmd::PrintSetup: CPrintSetDlg(parent).run(m_services.commands); break;
    case Cmd::WordReport: CWordReportCommand(m_doc, m_site, m_services.commands, m_services.reports).run(); break;
    case Cmd::ExcelSheet: CExcelSheetCommand(m_doc, m_site, m_services.commands, m_services.reports).run(); break;
    case Cmd::Undo: m_docCommands.undo(); break;
    case Cmd::Redo: m_docCommands.redo(); break;
    case Cmd::EditPoint: m_docCommands.editPoint(); break;
    case Cmd::InsertAbove: m_docCommands.insertAbove(); break;
    case Cmd::InsertBelow: m_docCommands.insertBelow(); break;
    case Cmd::DeletePoints: m_docCommands.deletePoints(); break;
    case Cmd::DeleteComponents: m_docCommands.deleteComponents(); break;
    case Cmd::DataTransfer: m_docCommands.dataTransfer(); break;
    case Cmd::MergeFiles: CMergeFilesCommand::run(parent, m_doc, m_services.commands); break;
    case Cmd::ExportCsv: CCsvExportCommand::run(parent, m_doc, m_services.commands); break;
    case Cmd::TemplateFolder: CTemplateFolderCommand::run(parent, m_services.commands, m_services.reports); break;
    case Cmd::AcceptanceRules: chooseRule(); break;
    default:
        if (isRecentFile(id))
            m_app.openRecent(id - Cmd::RecentFile1);
        else
            runOfWindow(id);
        break;
    }
}

void CCommandRouter::runOfWindow(int id)
{
    // A bar's id toggles that bar's visibility and nothing else.
    if (const auto bar = m_window.bars.find(id); bar != m_window.bars.end()) {
        bar->second->setVisible(bar->second->isHidden());
        return;
    }
    switch (id) {
    case Cmd::About: {
        CAboutDlg about(m_window.frame);
        // A modal About box on the stack, destroyed when exec returns.
        about.exec();
        break;
    }
    case Cmd::HelpTopics:
    case Cmd::Help:
    case Cmd::HelpMode: showHelp(); break;
    case Cmd::Exit: m_window.frame->close(); break;
    case Cmd::ProjectSummary: showSummary(); break;
    case Cmd::NextPane: focusPane(1); break;
    case Cmd::PrevPane: focusPane(-1); break;
    default: break;
    }
}

// The rule chosen is put in force at once: every view judges by it, an open
// summary window too.
void CCommandRouter::chooseRule()
{
    CAcceptanceRuleDlg dialog(m_doc.acceptanceRule(), m_services.commands, m_window.frame);
    // On cancel the document keeps its current rule.
    if (!dialog.run())
        return;
    m_doc.setAcceptanceRule(dialog.rule());
    // The rule is set before the change notice, so anything that reacts to the notice reads the
    // new rule.
    m_doc.notifyChanged();
}

// The summary is a window of its own beside the main window; each time it is
// asked for it judges the checked components again.
void CCommandRouter::showSummary()
{
    // Created once with the frame as parent and then reused. Later requests only refresh it and
    // bring it to the front.
    if (!m_summary)
        m_summary = new CProjectSummaryWindow(m_doc, m_window.frame);
    m_summary->refresh();
    m_summary->show();
    m_summary->raise();
    m_summary->activateWindow();
}

// The help is the user's guide, shown in a window of the program's own that
// stays open beside the main window.
void CCommandRouter::showHelp()
{
    if (!m_help)
        m_help = new CHelpWindow(m_window.frame);
    // load runs on every request, so a missing guide is reported each time and the window stays
    // hidden.
    if (!m_help->load()) {
        Prompt::notice(m_window.frame, QStringLiteral("找不到使用说明。"));
        return;
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void CCommandRouter::focusPane(int delta)
{
    const auto& panes = m_window.panes;
    // If the active pane is not among the panes, at equals the count and the modulo turns it into
    // 0. Example: from the table (index 1) with delta +1, (1 + 1 + 3) % 3 = 2, the chart. From the
    // parameters with delta -1, (0 - 1 + 3) % 3 = 2, the chart.
    const auto at = std::find(panes.begin(), panes.end(), m_activePane) - panes.begin();
    const int count = static_cast<int>(panes.size());
    QWidget* next = panes[(static_cast<int>(at) % count + delta + count) % count];
    next->setFocus(Qt::OtherFocusReason);
    // The active pane is set here as well as focused, so the next step starts from the new pane.
    setActivePane(next);
}
