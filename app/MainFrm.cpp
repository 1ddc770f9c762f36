/*
 * Builds and runs the main window. It lays out three panes in nested splitters, creates one
 * QAction per menu command keyed by command id, and adds menus, toolbar, status bar and the
 * component-list dock. Every trigger, whether a menu item, a toolbar button or a key-table
 * shortcut, goes through executeCommand to the CCommandRouter, which decides what runs and what is
 * enabled; afterwards the window refreshes states and caption. The document reports changes
 * through hooks set in connectDocument, and the destructor clears those hooks and disconnects
 * children, so late signals cannot reach a half-destroyed window.
 */
#include "MainFrm.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QScreen>

#include "platform/commands/CommandIds.h"
#include "CommandRouter.h"
#include "CommandTable.h"
#include "DocumentCommands.h"
#include "ProgramServices.h"
#include "FrameHost.h"
#include "Pictures.h"
#include "document/SondrelDoc.h"
#include "platform/gridctrl/GridCtrl.h"
#include "platform/prompt/Prompt.h"
#include "views/CMYTabctrlBar.h"
#include "views/CheckListBox.h"
#include "views/DataListView.h"
#include "views/ParameterView.h"
#include "views/ProjectSummaryWindow.h"
#include "views/SondrelView.h"
#include "views/WorkSpaceDlg.h"

namespace {

// Zero marks a separator in both the menu lists and CommandTable::toolbarButtons.
constexpr int kSeparator = 0;

// Every id that a menu or the toolbar names, except the recent-file slots, must appear here,
// because addMenu and buildToolBar look actions up with at(), which throws std::out_of_range for a
// missing id.
const int kMenuCommands[] = {
    Cmd::FileOpen, Cmd::MergeFiles, Cmd::ExportCsv, Cmd::FileSave, Cmd::SaveChecked, Cmd::FileSaveAs, Cmd::WordReport, Cmd::ExcelSheet,
    Cmd::Print, Cmd::PrintPreview, Cmd::ExportPdf, Cmd::PrintSetup, Cmd::Exit, Cmd::Undo, Cmd::Redo, Cmd::EditPoint, Cmd::InsertAbove,
    Cmd::InsertBelow, Cmd::DeleteComponents, Cmd::DeletePoints, Cmd::ToggleToolBar, Cmd::ToggleStatusBar,
    Cmd::ToggleList, Cmd::DataTransfer, Cmd::TemplateFolder, Cmd::HelpTopics, Cmd::About,
    Cmd::AcceptanceRules, Cmd::ProjectSummary,
};

}  // namespace

CMainFrame::CMainFrame(CFrameHost& app, CSondrelDoc& doc, const ProgramServices& services)
    : m_app(app), m_doc(doc), m_services(services),
      m_docCommands(std::make_unique<CDocumentCommands>(doc, static_cast<CCommandSite&>(*this), services.commands))
{
    setWindowIcon(QIcon(Pictures::of("sondrel")));
    // The order matters. Actions must exist before the menus and toolbar that look them up, and
    // the router is built after every widget and action it receives.
    buildPanes();
    buildActions();
    buildMenus();
    buildToolBar();
    buildStatusBar();
    buildListBar();
    // Until this line m_router is null, so the updateCommandStates calls made by the earlier steps
    // return early.
    buildRouter();
    bindKeys();
    connectDocument();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    // An application-wide filter sees ShortcutOverride events from every focused widget; see
    // eventFilter.
    qApp->installEventFilter(this);
    updateAllViews();
    m_wndWorkspace->panel()->rebuild();
}

CMainFrame::~CMainFrame()
{
    // The children still send signals while they are torn down.
    m_closing = true;
    qApp->removeEventFilter(this);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    m_wndWorkspace->disconnect(this);
    m_wndWorkspace->panel()->disconnect(this);
    m_table->disconnect(this);
    // The document's hooks capture this. Resetting them stops the document from calling into a
    // destroyed window.
    m_doc.hooks() = {};
}

void CMainFrame::buildPanes()
{
    m_outer = new QSplitter(Qt::Vertical, this);
    m_inner = new QSplitter(Qt::Horizontal, m_outer);
    m_parameters = new CParameterView(m_doc, m_inner);
    m_table = new CDataListView(m_doc, m_inner);
    m_chart = new CSondrelView(m_doc, m_outer);
    for (QSplitter* s : {m_outer, m_inner}) {
        s->setChildrenCollapsible(true);
        // Stretch factor 0 keeps the first pane at its set size, while the second pane takes any
        // extra space when the window grows.
        s->setStretchFactor(0, 0);
        s->setStretchFactor(1, 1);
    }
    m_parameters->setMinimumWidth(0);
    // These sizes are provisional, because the splitters have no real extent yet; applyPaneSizes
    // sets them again after the first show.
    m_inner->setSizes({kParameterWidth, 1000});
    m_outer->setSizes({kUpperRowHeight, 1000});
    setCentralWidget(m_outer);
    m_chart->setFocus();
    connect(m_table, &CDataListView::gridSelectionChanged, this, &CMainFrame::updateCommandStates);
    // Picking a point in the chart scrolls the table to the selected point.
    connect(m_chart, &CSondrelView::pointPicked, m_table, &CDataListView::revealSelectedPoint);
}

void CMainFrame::buildActions()
{
    for (int id : kMenuCommands) {
        auto* a = new QAction(CommandTable::menuText(id), this);
        a->setStatusTip(CommandTable::statusPrompt(id));
        a->setToolTip(CommandTable::toolTip(id));
        a->setIcon(QIcon(Pictures::ofCommand(id)));
        // Icons show only on the toolbar buttons, not in the menus.
        a->setIconVisibleInMenu(false);
        // No action gets a shortcut here. The key text in the label is only displayed, and
        // bindKeys supplies the real keys, so each key fires only once.
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { executeCommand(id); });
        m_actions[id] = a;
    }
    for (int id : {Cmd::ToggleToolBar, Cmd::ToggleStatusBar, Cmd::ToggleList})
        m_actions[id]->setCheckable(true);
    // The list item carries a radio mark, not a check mark.
    auto* radio = new QActionGroup(this);
    // ExclusiveOptional lets the single action in the group be unchecked again. Under the plain
    // Exclusive policy, clicking a checked item would leave it checked.
    radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    radio->addAction(m_actions[Cmd::ToggleList]);
    // The four recent-file ids are assumed to be consecutive, and the File menu relies on the same
    // thing by naming RecentFile1+1 and +2. Their text is filled in by refreshRecentMenu.
    for (int id = Cmd::RecentFile1; id <= Cmd::RecentFile4; ++id) {
        auto* a = new QAction(this);
        a->setData(id);
        a->setStatusTip(CommandTable::statusPrompt(Cmd::RecentFile1));
        connect(a, &QAction::triggered, this, [this, id] { executeCommand(id); });
        m_actions[id] = a;
    }
}

QMenu* CMainFrame::addMenu(const QString& title, const std::vector<int>& ids)
{
    QMenu* menu = menuBar()->addMenu(title);
    for (int id : ids) {
        if (id == kSeparator)
            menu->addSeparator();
        else
            menu->addAction(m_actions.at(id));
    }
    // Enabled and checked states are recomputed each time a menu opens, so they match the current
    // selection.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    return menu;
}

void CMainFrame::buildMenus()
{
    m_fileMenu = addMenu(QStringLiteral("文件(&F)"),
                         {Cmd::FileOpen, Cmd::MergeFiles, Cmd::FileSave, Cmd::SaveChecked, Cmd::FileSaveAs, kSeparator,
                          Cmd::WordReport, Cmd::ExcelSheet, Cmd::ExportCsv, kSeparator, Cmd::Print, Cmd::PrintPreview,
                          Cmd::ExportPdf, Cmd::PrintSetup, kSeparator, Cmd::RecentFile1, Cmd::RecentFile1 + 1,
                          Cmd::RecentFile1 + 2, Cmd::RecentFile4, kSeparator, Cmd::Exit});
    addMenu(QStringLiteral("编辑(&E)"), {Cmd::Undo, Cmd::Redo, kSeparator, Cmd::EditPoint, Cmd::InsertAbove, Cmd::InsertBelow,
                                        kSeparator, Cmd::DeleteComponents, Cmd::DeletePoints});
    addMenu(QStringLiteral("查看(&V)"), {Cmd::ToggleToolBar, Cmd::ToggleStatusBar, kSeparator, Cmd::ToggleList,
                                        kSeparator, Cmd::ProjectSummary});
    addMenu(QStringLiteral("工具(&T)"), {Cmd::DataTransfer, Cmd::TemplateFolder, kSeparator, Cmd::AcceptanceRules});
    addMenu(QStringLiteral("帮助(&H)"), {Cmd::HelpTopics, kSeparator, Cmd::About});
    // Runs last, so the recent-file actions are already in the File menu when their texts and
    // visibility are set.
    refreshRecentMenu();
}

void CMainFrame::buildToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("工具栏"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar128"));
    m_toolBar->setIconSize(QSize(17, 17));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    for (int id : CommandTable::toolbarButtons()) {
        if (id == kSeparator)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_actions.at(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::buildStatusBar()
{
    m_idle = new QLabel(QStringLiteral("如需帮助，请按F1键"));
    // Prompts of menu items and buttons cover the idle text while shown.
    statusBar()->addWidget(m_idle, 1);
    m_ruleLabel = new QLabel;
    m_ruleLabel->setObjectName(QStringLiteral("ruleInForce"));
    statusBar()->addPermanentWidget(m_ruleLabel);
    showRuleInForce();
}

// An open summary window follows the document: edits, check marks, the rule.
void CMainFrame::refreshSummary()
{
    // Only a summary window that is visible is refreshed, so a hidden one costs nothing on each
    // edit.
    if (CProjectSummaryWindow* summary = summaryWindow(); summary && summary->isVisible())
        summary->refresh();
}

void CMainFrame::showRuleInForce()
{
    const QString title = QString::fromStdString(m_doc.acceptanceRule().title());
    m_ruleLabel->setText(QStringLiteral("验收规则：") + title);
    m_ruleLabel->setToolTip(title);
}

void CMainFrame::buildListBar()
{
    m_wndWorkspace = new CMYTabctrlBar(m_doc, QPixmap(Pictures::of("hide-list")), this);
    addDockWidget(Qt::LeftDockWidgetArea, m_wndWorkspace);
    // Gives the list dock an initial width of 200 pixels.
    resizeDocks({m_wndWorkspace}, {200}, Qt::Horizontal);
    connect(m_wndWorkspace->panel(), &CWorkSpaceDlg::stateChanged, this, &CMainFrame::updateCommandStates);
    connect(m_wndWorkspace->panel(), &CWorkSpaceDlg::checksChanged, this, &CMainFrame::refreshSummary);
    connect(m_wndWorkspace, &QDockWidget::visibilityChanged, this, &CMainFrame::updateCommandStates);
}

void CMainFrame::buildRouter()
{
    CCommandRouter::Window window;
    window.frame = this;
    window.panes = {m_parameters, m_table, m_chart};
    window.table = m_table;
    window.chart = m_chart;
    // The router uses this map to show or hide each bar for its toggle command and to set that
    // command's check state.
    window.bars = {{Cmd::ToggleToolBar, m_toolBar}, {Cmd::ToggleStatusBar, statusBar()},
                   {Cmd::ToggleList, m_wndWorkspace}};
    m_router = std::make_unique<CCommandRouter>(m_app, m_doc, *m_docCommands, *this, m_services, std::move(window), m_actions);
}

void CMainFrame::bindKeys()
{
    for (const KeyBinding& binding : CommandTable::keyBindings()) {
        auto* key = new QAction(this);
        key->setShortcut(binding.key);
        // WindowShortcut makes a key work wherever the focus is inside this window, including the
        // dock and the toolbar.
        key->setShortcutContext(Qt::WindowShortcut);
        const int id = binding.id;
        connect(key, &QAction::triggered, this, [this, id] { executeCommand(id); });
        addAction(key);
    }
}

void CMainFrame::connectDocument()
{
    CSondrelDoc::Hooks& hooks = m_doc.hooks();
    hooks.changed = [this] { updateAllViews(); };
    // The table first forgets which component it showed, so the next update redraws it from
    // scratch; then the list is rebuilt.
    hooks.listRefresh = [this] {
        m_table->forgetShownComponent();
        workspace()->rebuild();
    };
    hooks.highlightLine = [this](int32_t line) { workspace()->highlightLine(line); };
    hooks.setCheckMark = [this](int32_t line, bool checked) { workspace()->setCheckMark(line, checked); };
}

CWorkSpaceDlg* CMainFrame::workspace() const
{
    return m_wndWorkspace->panel();
}

std::vector<int32_t> CMainFrame::highlightedLines() const
{
    return workspace()->highlightedLines();
}

std::vector<int> CMainFrame::selectedTableRows() const
{
    return m_table->grid()->selectedRows();
}

QAction* CMainFrame::action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::updateAllViews()
{
    m_table->onUpdate();
    m_parameters->onUpdate();
    m_chart->onUpdate();
    workspace()->showVerdicts();
    showRuleInForce();
    refreshSummary();
    // The current component's line is highlighted only while the list is enabled.
    if (workspace()->isEnabled() && m_doc.hasCurrent())
        workspace()->highlightLine(m_doc.selection().current);
    updateCommandStates();
    updateCaption();
}

void CMainFrame::updateCaption()
{
    setWindowTitle(QString::fromStdString(m_doc.title()) + QStringLiteral(" - ") + Prompt::appTitle());
}

void CMainFrame::refreshRecentMenu()
{
    const QStringList& files = m_app.recentFileNames();
    // There are always four slots. With two files, slots 0 and 1 show "&1 name" and "&2 name" and
    // slots 2 and 3 are hidden; with no files, only slot 0 is shown, carrying the placeholder
    // label.
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_actions.at(Cmd::RecentFile1 + i);
        if (i < files.size()) {
            // The leading ampersand makes the slot number the mnemonic. The menu shows only the
            // file name, and the full path goes into the tooltip.
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            a->setToolTip(files[i]);
            a->setVisible(true);
        } else {
            // An empty list shows one grayed placeholder.
            a->setText(CommandTable::menuText(Cmd::RecentFile1));
            a->setVisible(i == 0 && files.isEmpty());
        }
    }
    updateCommandStates();
}

void CMainFrame::documentSaved(const QString& path)
{
    m_app.addRecentFile(path);
    updateCaption();
    updateCommandStates();
}

// ---- routing and enabling: the router decides, the window shows -------------

QWidget* CMainFrame::activePaneWidget() const
{
    return m_router->activePane();
}

void CMainFrame::setActivePane(QWidget* pane)
{
    // The router keeps track of the active pane, and commands that act on a pane use it; states
    // are refreshed because enabling can depend on it.
    m_router->setActivePane(pane);
    updateCommandStates();
}

CHelpWindow* CMainFrame::helpWindow() const
{
    return m_router->helpWindow();
}

CProjectSummaryWindow* CMainFrame::summaryWindow() const
{
    return m_router->summaryWindow();
}

void CMainFrame::onFocusChanged(QWidget* now)
{
    // Focus keeps changing while children are torn down, and the router must not be reached then.
    if (m_closing)
        return;
    for (QWidget* pane : {static_cast<QWidget*>(m_parameters), static_cast<QWidget*>(m_table),
                          static_cast<QWidget*>(m_chart)}) {
        // Focus on a child inside a pane also counts as that pane. Focus anywhere else, such as
        // the list or a dialog, leaves the previous active pane in place.
        if (now && (now == pane || pane->isAncestorOf(now))) {
            setActivePane(pane);
            return;
        }
    }
}

bool CMainFrame::isCommandEnabled(int id) const
{
    return m_router->isEnabled(id);
}

void CMainFrame::updateCommandStates()
{
    // Also guards the signals connected in buildPanes and buildListBar, which can fire before the
    // router exists.
    if (!m_router || m_closing)
        return;  // still being built, or being torn down
    m_router->updateActions();
}

bool CMainFrame::executeCommand(int id)
{
    // When the router does not run the command, nothing is refreshed and commandExecuted is not
    // emitted.
    if (!m_router->execute(id))
        return false;
    updateCommandStates();
    updateCaption();
    emit commandExecuted(id);
    return true;
}

void CMainFrame::showMaximisedWindow()
{
    // Setting the normal geometry to the screen's available area first means that un-maximising
    // returns to a window of that size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show sets the pane sizes; later shows keep whatever the user dragged.
    if (m_paneSizesSet)
        return;
    m_paneSizesSet = true;
    // The splitters get their real extent only once the window is laid out.
    QTimer::singleShot(0, this, &CMainFrame::applyPaneSizes);
}

void CMainFrame::applyPaneSizes()
{
    // The max guards against a splitter that is still smaller than the fixed part, so the second
    // size never goes negative.
    const int innerTotal = std::max(m_inner->width(), kParameterWidth + 1);
    const int outerTotal = std::max(m_outer->height(), kUpperRowHeight + 1);
    // In a small window the chart keeps its minimum height; the upper row gives way.
    const int upper = std::max(std::min(kUpperRowHeight, outerTotal - CSondrelView::kMinimumHeight), 0);
    m_inner->setSizes({kParameterWidth, innerTotal - kParameterWidth});
    m_outer->setSizes({upper, outerTotal - upper});
}

// Undo, redo and the clipboard keys are the window's commands wherever the focus
// is: a text field would otherwise claim them for its own editing (the panel's
// fields right after Enter applied a value, for one).
bool CMainFrame::isCommandKey(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (const KeyBinding& binding : CommandTable::keyBindings()) {
        // Only these five commands are taken from text fields; other keys, such as F1 or Ctrl+S,
        // keep their normal handling.
        const bool documentKey = binding.id == Cmd::Undo || binding.id == Cmd::Redo || binding.id == Cmd::Cut || binding.id == Cmd::Copy
                                 || binding.id == Cmd::Paste;
        if (documentKey && binding.key == pressed)
            return true;
    }
    return false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A widget that accepts ShortcutOverride takes the key as its own input. Ignoring the event
    // and consuming it here sends the key to the window's shortcut actions instead. Only widgets
    // in this window are affected, and dialogs are not.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this && isCommandKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();  // not claimed: the shortcut goes to the window's key table
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // false means the user cancelled the save question, so the window stays open.
    if (!m_app.saveModified()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
