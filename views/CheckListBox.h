#pragma once
// A list of lines with two-state check boxes and multiple selection, with
// the check-list behaviour the component list relies on: a click on the box
// of a highlighted line gives every highlighted line the new state, a click
// on the box of another line toggles it and makes it the only highlighted
// and current line, and the space key toggles the highlighted lines.
#include <QListWidget>

class CCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CCheckListBox(QWidget* parent = nullptr);

    void addLine(const QString& text, bool checked);
    bool isChecked(int line) const;
    void setChecked(int line, bool checked);  // no signal: the caller syncs
    QRect checkBoxRect(int line) const;

signals:
    // The user changed check marks.
    void checksToggled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setHighlightedChecks(bool checked);
};
