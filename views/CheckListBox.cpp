/*
 * Keeps each line's check state in the item's CheckStateRole but leaves the items non-checkable,
 * so the mouse and key handlers decide every toggle. A press counts as a box click only when it is
 * a left press inside the style's check-indicator rectangle grown by two pixels; any other press
 * gets the list's normal selection handling. Each toggle the user makes ends with checksToggled.
 */
#include "CheckListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

CCheckListBox::CCheckListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
}

void CCheckListBox::addLine(const QString& text, bool checked)
{
    auto* item = new QListWidgetItem(text, this);
    // Not user-checkable: the clicks on the box are handled here.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

bool CCheckListBox::isChecked(int line) const
{
    const QListWidgetItem* it = item(line);
    // Any state other than Unchecked counts as checked, and a line out of range has no item, so it
    // reads as false.
    return it && it->data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
}

void CCheckListBox::setChecked(int line, bool checked)
{
    if (QListWidgetItem* it = item(line))
        it->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

QRect CCheckListBox::checkBoxRect(int line) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The indicator rectangle comes from the style, as the style would draw it for this row with
    // the check feature switched on.
    option.rect = visualItemRect(item(line));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

void CCheckListBox::setHighlightedChecks(bool checked)
{
    for (QListWidgetItem* it : selectedItems())
        it->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

void CCheckListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidgetItem* it = itemAt(event->position().toPoint());
    if (!it || event->button() != Qt::LeftButton
        || !checkBoxRect(row(it)).adjusted(-2, -2, 2, 2).contains(event->position().toPoint())) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const int line = row(it);
    const bool checked = !isChecked(line);
    if (!it->isSelected()) {
        setCurrentRow(line, QItemSelectionModel::ClearAndSelect);
        setChecked(line, checked);
    } else {
        setCurrentRow(line, QItemSelectionModel::NoUpdate);
        setHighlightedChecks(checked);
    }
    emit checksToggled();
}

void CCheckListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a box is two toggles, not a toggle and an activation.
    mousePressEvent(event);
}

void CCheckListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentRow() >= 0) {
        setHighlightedChecks(!isChecked(currentRow()));
        emit checksToggled();
        return;
    }
    QListWidget::keyPressEvent(event);
}
