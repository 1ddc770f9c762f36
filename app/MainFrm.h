#pragma once
// The main window: menus, toolbar, status bar, the docked component list and
// the three panes in two splitters. Menus, buttons and keys hand their
// commands to the command router, which also decides what is enabled.
#include <QMainWindow>
#include <map>
#include <memory>

#include "platform/commands/CommandSite.h"

class CCommandRouter;
class CDataListView;
class CDocumentCommands;
class CMYTabctrlBar;
class CParameterView;
struct ProgramServices;
class CFrameHost;
class CHelpWindow;
class CSondrelDoc;
class CSondrelView;
class CWorkSpaceDlg;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

class CMainFrame : public QMainWindow, public CCommandSite {
    Q_OBJECT
public:
    static constexpr int kParameterWidth = 250;
    static constexpr int kUpperRowHeight = 465;

    CMainFrame(CFrameHost& app, CSondrelDoc& doc, const ProgramServices& services);
    ~CMainFrame() override;

    // Carries out a command when it is enabled; false when it is not.
    bool executeCommand(int id);
    bool isCommandEnabled(int id) const;
    void updateCommandStates();

    // Document change notification: all views, then the list's current line.
    void updateAllViews();
    void updateCaption();
    void refreshRecentMenu();
    void documentSaved(const QString& path) override;

    QAction* action(int id) const;
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* idleLabel() const { return m_idle; }
    QLabel* ruleLabel() const { return m_ruleLabel; }
    CMYTabctrlBar* listBar() const { return m_wndWorkspace; }
    CWorkSpaceDlg* workspace() const;
    CDataListView* table() const { return m_table; }
    CParameterView* parameters() const { return m_parameters; }
    CSondrelView* chart() const { return m_chart; }
    QSplitter* outerSplitter() const { return m_outer; }
    QSplitter* innerSplitter() const { return m_inner; }
    CDocumentCommands& documentCommands() { return *m_docCommands; }
    CHelpWindow* helpWindow() const;
    class CProjectSummaryWindow* summaryWindow() const;

    // Shows the window maximised; without a window manager to do that, it
    // takes the whole available screen itself.
    void showMaximisedWindow();

    QWidget* activePaneWidget() const;
    void setActivePane(QWidget* pane);

signals:
    // A command was carried out, whether from a menu, a button or a key.
    void commandExecuted(int id);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the document's commands see of the window.
    QWidget* dialogParent() override { return this; }
    std::vector<int32_t> highlightedLines() const override;
    std::vector<int> selectedTableRows() const override;
    void showEvent(QShowEvent* event) override;

private:
    void applyPaneSizes();
    void buildPanes();
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    // The status bar names the acceptance rule in force.
    void showRuleInForce();
    void refreshSummary();
    void buildListBar();
    void buildRouter();
    void bindKeys();
    void connectDocument();
    QMenu* addMenu(const QString& title, const std::vector<int>& ids);
    void onFocusChanged(QWidget* now);
    bool isCommandKey(const QKeyEvent& key) const;

    CFrameHost& m_app;
    CSondrelDoc& m_doc;
    const ProgramServices& m_services;
    std::unique_ptr<CDocumentCommands> m_docCommands;
    std::map<int, QAction*> m_actions;
    std::unique_ptr<CCommandRouter> m_router;
    QSplitter* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    CParameterView* m_parameters = nullptr;
    CDataListView* m_table = nullptr;
    CSondrelView* m_chart = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_idle = nullptr;
    QLabel* m_ruleLabel = nullptr;
    CMYTabctrlBar* m_wndWorkspace = nullptr;
    QMenu* m_fileMenu = nullptr;
    bool m_paneSizesSet = false;
    bool m_closing = false;
};
