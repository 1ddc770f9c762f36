#pragma once
// The main window: menus, toolbar, status bar, the docked component list and
// the three panes in two splitters; it routes every command to the active
// pane first, then to the document, itself and the application, and keeps
// every command's enabled state.
#include <QMainWindow>
#include <map>
#include <memory>

class CCommandPane;
class CDataListView;
class CDocumentCommands;
class CMYTabctrlBar;
class CParameterView;
class CSondrelApp;
class CSondrelDoc;
class CSondrelView;
class CWorkSpaceDlg;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kParameterWidth = 250;
    static constexpr int kUpperRowHeight = 465;

    CMainFrame(CSondrelApp& app, CSondrelDoc& doc);
    ~CMainFrame() override;

    // Carries out a command when it is enabled; false when it is not.
    bool executeCommand(int id);
    bool isCommandEnabled(int id) const;
    void updateCommandStates();

    // Document change notification: all views, then the list's current line.
    void updateAllViews();
    void updateCaption();
    void refreshRecentMenu();
    void documentSaved(const QString& path);

    QAction* action(int id) const;
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* idleLabel() const { return m_idle; }
    CMYTabctrlBar* listBar() const { return m_wndWorkspace; }
    CWorkSpaceDlg* workspace() const;
    CDataListView* table() const { return m_table; }
    CParameterView* parameters() const { return m_parameters; }
    CSondrelView* chart() const { return m_chart; }
    QSplitter* outerSplitter() const { return m_outer; }
    QSplitter* innerSplitter() const { return m_inner; }
    CDocumentCommands& documentCommands() { return *m_docCommands; }

    // Shows the window maximised; without a window manager to do that, it
    // takes the whole available screen itself.
    void showMaximisedWindow();

    QWidget* activePaneWidget() const { return m_activePane; }
    void setActivePane(QWidget* pane);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyPaneSizes();
    void buildPanes();
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildListBar();
    void bindKeys();
    void connectDocument();
    QMenu* addMenu(const QString& title, const std::vector<int>& ids);
    CCommandPane* activePane() const;
    bool frameRule(int id) const;
    void runCommand(int id);
    void onFocusChanged(QWidget* now);
    void focusPane(int delta);
    void showHelp();
    int checkedLines() const;

    CSondrelApp& m_app;
    CSondrelDoc& m_doc;
    std::unique_ptr<CDocumentCommands> m_docCommands;
    std::map<int, QAction*> m_actions;
    QSplitter* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    CParameterView* m_parameters = nullptr;
    CDataListView* m_table = nullptr;
    CSondrelView* m_chart = nullptr;
    QWidget* m_activePane = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_idle = nullptr;
    CMYTabctrlBar* m_wndWorkspace = nullptr;
    QMenu* m_fileMenu = nullptr;
    bool m_paneSizesSet = false;
    bool m_closing = false;
};
