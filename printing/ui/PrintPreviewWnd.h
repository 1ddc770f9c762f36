#pragma once
// The print preview: the job's pages one at a time, with a page list, zoom,
// previous and next, going to a page and printing from the preview. Only
// the page on screen is composed and drawn, so a job of any length opens at
// once and its memory does not grow with the page count. It takes the main
// window's place; Page Down, Page Up, Home and End page through, Ctrl+P
// prints, and Enter in a field does only what the field does.
#include <QDialog>

struct CommandServices;
class CPreviewPageWidget;
class PageLayout;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QSpinBox;

class CPrintPreviewWnd : public QDialog {
public:
    CPrintPreviewWnd(const PageLayout& layout, const CommandServices& services, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    void showPage(int page);  // 1-based, clamped to the job
    CPreviewPageWidget* pageWidget() const { return m_pageWidget; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildBar();
    void bindKeys();
    void takeMainWindowPlace(QWidget* parent);
    void applyZoom();
    void print();

    const PageLayout& m_layout;
    const CommandServices& m_services;
    int m_page = 0;
    QPushButton* m_print = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QSpinBox* m_goTo = nullptr;
    QComboBox* m_zoom = nullptr;
    QListView* m_list = nullptr;
    QScrollArea* m_scroll = nullptr;
    CPreviewPageWidget* m_pageWidget = nullptr;
};
