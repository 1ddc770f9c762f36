#pragma once
// The component list panel: one line per component with its name and check
// mark, the "√" and "□" buttons. The focus line chooses the current
// component, the check marks follow into the components' check flags (with
// one undo step per changed flag), the highlighted lines are what the
// delete-components command removes.
#include <QWidget>
#include <vector>

class CCheckListBox;
class CSondrelDoc;
class QPushButton;

class CWorkSpaceDlg : public QWidget {
    Q_OBJECT
public:
    explicit CWorkSpaceDlg(CSondrelDoc& doc, QWidget* parent = nullptr);

    CCheckListBox* list() const { return m_list; }
    QPushButton* checkAllButton() const { return m_checkAll; }
    QPushButton* clearAllButton() const { return m_clearAll; }

    // Component list refresh: lines rebuilt from the records.
    void rebuild();
    // Adds a line to the highlighted lines without moving the focus line.
    void highlightLine(int line);
    void setCheckMark(int line, bool checked);
    // Under a rule that judges slab means, each line's colour and tip give
    // its slab's verdict (green: passes, red: fails, grey: no points); under
    // other rules the lines look as they always did.
    void showVerdicts();
    std::vector<int32_t> highlightedLines() const;
    std::vector<bool> marks() const;

    // The list's selection-change handling: current component, then check sync.
    void onSelectionChange();
    void checkAll();
    void clearAll();

signals:
    // Check flags or the current component may have changed.
    void stateChanged();
    // A check mark was changed by the user.
    void checksChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setAll(bool checked);

    CSondrelDoc& m_doc;
    CCheckListBox* m_list;
    QPushButton* m_checkAll;
    QPushButton* m_clearAll;
    bool m_busy = false;
    bool m_verdictsShown = false;
};
