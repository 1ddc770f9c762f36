#pragma once
// Which part of the program carries out each command, and when it is enabled.
// The active pane takes the commands it handles (the point table its
// clipboard keys); every other command goes to the document's commands, a
// feature's command (printing, reports, templates), the window's own
// commands (bars, panes, help, about, exit) or the application (new, open,
// recent files). The menu and toolbar items show the enabled states and the
// bars' check marks this class computes.
#include <QWidget>
#include <array>
#include <map>

#include "ProgramServices.h"

class CCommandPane;
class CCommandSite;
class CDataListView;
class CDocumentCommands;
class CFrameHost;
class CHelpWindow;
class CProjectSummaryWindow;
class CSondrelDoc;
class QAction;
class QMainWindow;

class CCommandRouter {
public:
    // The parts of the main window that the commands act on.
    struct Window {
        QMainWindow* frame = nullptr;  // the dialogs' parent; "退出" closes it
        // Parameters, table, chart: the order in which F6 walks them.
        std::array<QWidget*, 3> panes{};
        CDataListView* table = nullptr;  // shows the selected point after an edit
        QWidget* chart = nullptr;
        std::map<int, QWidget*> bars;  // shown or hidden by the view menu's commands
    };

    CCommandRouter(CFrameHost& app, CSondrelDoc& doc, CDocumentCommands& docCommands, CCommandSite& site,
                   const ProgramServices& services, Window window, const std::map<int, QAction*>& actions);

    bool isEnabled(int id) const;
    // Carries out a command when it is enabled; false when it is not.
    bool execute(int id);
    // Every menu and toolbar item's enabled state, and the bars' check marks.
    void updateActions() const;

    QWidget* activePane() const { return m_activePane; }
    // A widget that is not one of the panes leaves the active pane as it is.
    void setActivePane(QWidget* pane);
    CHelpWindow* helpWindow() const { return m_help; }
    CProjectSummaryWindow* summaryWindow() const { return m_summary; }

private:
    CCommandPane* paneTaking(int id) const;
    bool ruleOf(int id) const;
    void run(int id);
    void runOfWindow(int id);
    void focusPane(int delta);
    void showHelp();
    void chooseRule();
    void showSummary();
    int checkedLines() const;

    CFrameHost& m_app;
    CSondrelDoc& m_doc;
    CDocumentCommands& m_docCommands;
    CCommandSite& m_site;
    const ProgramServices& m_services;
    Window m_window;
    const std::map<int, QAction*>& m_actions;
    QWidget* m_activePane;
    CHelpWindow* m_help = nullptr;
    CProjectSummaryWindow* m_summary = nullptr;
};
