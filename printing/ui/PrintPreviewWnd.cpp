/*
 * Runs the preview dialog over a borrowed PageLayout. showPage is the one place the current page
 * changes: it composes only that page into the page widget and syncs the buttons, go-to box and
 * page list, whose own signals call back into it. Zoom entries store a percent as item data, which
 * applyZoom turns into a fixed zoom or a fit computed from the scroll viewport. A viewport event
 * filter reapplies the zoom on every resize.
 */
#include "PrintPreviewWnd.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <functional>

#include "printing/PageLayout.h"
#include "PageListModel.h"
#include "PagePrinter.h"
#include "PreviewPageWidget.h"

namespace {

constexpr int kPageListWidth = 140;

// Zoom entries: 0 fits the whole page, -1 the page width, others percent.
const struct {
    const char* text;
    int percent;
} kZooms[] = {{"整页", 0}, {"页宽", -1}, {"50%", 50}, {"75%", 75}, {"100%", 100}, {"150%", 150}, {"200%", 200}};

}  // namespace

CPrintPreviewWnd::CPrintPreviewWnd(const PageLayout& layout, const CommandServices& services, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_services(services)
{
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    takeMainWindowPlace(parent);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("pageList"));
    m_list->setUniformItemSizes(true);
    // Row r of the list is page r+1, both in the model and in the currentChanged handler.
    m_list->setModel(new CPageListModel(layout.pageCount(), m_list));
    m_list->setMaximumWidth(kPageListWidth);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { showPage(index.row() + 1); });

    m_pageWidget = new CPreviewPageWidget;
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_pageWidget);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* splitter = new QSplitter;
    splitter->addWidget(m_list);
    splitter->addWidget(m_scroll);
    // Extra width goes to the page area, not the list.
    splitter->setStretchFactor(1, 1);
    // The list starts at its widest, so no empty strip lies beside it.
    splitter->setSizes({kPageListWidth, width()});

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(4, 4, 4, 4);
    layoutBox->addWidget(buildBar());
    layoutBox->addWidget(splitter, 1);
    bindKeys();
    // m_page starts at 0, so this first call always passes the equality check and shows page 1.
    showPage(1);
    m_scroll->setFocus();
    // The fitting zooms follow the area the page is shown in, which gets its
    // real size only when the window is laid out, after the first show.
    m_scroll->viewport()->installEventFilter(this);
}

void CPrintPreviewWnd::takeMainWindowPlace(QWidget* parent)
{
    // Without a parent window the dialog gets a fixed 1000 by 800 size; otherwise it copies the
    // main window's geometry and maximized state, so it covers that window.
    const QWidget* main = parent ? parent->window() : nullptr;
    if (!main) {
        resize(1000, 800);
        return;
    }
    setGeometry(main->geometry());
    if (main->isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CPrintPreviewWnd::bindKeys()
{
    const struct {
        QKeySequence key;
        std::function<void()> step;
    } keys[] = {
        {QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); }},
        {QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); }},
        {QKeySequence(Qt::Key_Home), [this] { showPage(1); }},
        {QKeySequence(Qt::Key_End), [this] { showPage(m_layout.pageCount()); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); }},
    };
    // Each shortcut is created on the dialog; every step goes through showPage, which clamps to
    // the job.
    for (const auto& k : keys)
        connect(new QShortcut(k.key, this), &QShortcut::activated, this, k.step);
}

QWidget* CPrintPreviewWnd::buildBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_print = new QPushButton(QStringLiteral("打印(&P)..."));
    m_previous = new QPushButton(QStringLiteral("上一页(&V)"));
    m_next = new QPushButton(QStringLiteral("下一页(&N)"));
    m_goTo = new QSpinBox;
    m_goTo->setObjectName(QStringLiteral("goToPage"));
    m_goTo->setRange(1, m_layout.pageCount());
    // Without keyboard tracking the box reports a value only on Enter or when it loses focus, so
    // typing 12 does not show page 1 first.
    m_goTo->setKeyboardTracking(false);
    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("zoom"));
    // Each entry keeps its percent as item data. The first entry, fit the whole page, is current
    // from the start and takes effect at the viewport's first Resize.
    for (const auto& z : kZooms)
        m_zoom->addItem(QString::fromUtf8(z.text), z.percent);
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"));
    // No button is the dialog's default: Enter in the go-to box only goes
    // to the page, and printing starts only from its button or Ctrl+P.
    for (QPushButton* button : {m_print, m_previous, m_next, close})
        button->setAutoDefault(false);
    row->addWidget(m_print);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(new QLabel(QStringLiteral("转到页：")));
    row->addWidget(m_goTo);
    row->addWidget(new QLabel(QStringLiteral("/ 共 %1 页").arg(m_layout.pageCount())));
    row->addWidget(new QLabel(QStringLiteral("缩放：")));
    row->addWidget(m_zoom);
    row->addStretch(1);
    row->addWidget(close);
    connect(m_print, &QPushButton::clicked, this, &CPrintPreviewWnd::print);
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_goTo, &QSpinBox::valueChanged, this, [this](int page) { showPage(page); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &CPrintPreviewWnd::applyZoom);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

void CPrintPreviewWnd::showPage(int page)
{
    // Example: on page 5 of 5, Page Down asks for 6, which clamps to 5, equals m_page and returns
    // at once.
    page = std::clamp(page, 1, m_layout.pageCount());
    if (page == m_page)
        return;
    // Setting m_page first is what makes those callbacks return early instead of recursing.
    m_page = page;
    m_pageWidget->setPage(m_layout.page(page));
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < m_layout.pageCount());
    // The box and the list call back here with the page already shown.
    m_goTo->setValue(page);
    m_list->setCurrentIndex(m_list->model()->index(page - 1, 0));
    // Each newly shown page starts scrolled to its top-left corner.
    m_scroll->ensureVisible(0, 0);
}

void CPrintPreviewWnd::applyZoom()
{
    const int percent = m_zoom->currentData().toInt();
    const QSize area = m_scroll->viewport()->size();
    // Positive data is a fixed percent, so 150 gives 1.5; 0 fits the whole page, and -1, being
    // negative, fits only the width.
    if (percent > 0)
        m_pageWidget->setZoom(percent / 100.0);
    else
        m_pageWidget->setZoom(m_pageWidget->zoomToFit(area, percent < 0));
}

bool CPrintPreviewWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Runs on every viewport resize, so a fitting zoom follows the window; the event still goes on
    // to normal handling.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

void CPrintPreviewWnd::print()
{
    // Printing from the preview uses the same layout the pages show.
    CPagePrinter::print(this, m_layout, m_services);
}
