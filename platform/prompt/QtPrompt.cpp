/*
 * Shows the program's prompts as modal Qt message boxes and serves them as the default Prompt.
 * show maps the icon and button choices onto QMessageBox, relabels the standard buttons with the
 * program's own texts, widens the box to fit its title, and turns the pressed button into an
 * Answer.
 */
#include "QtPrompt.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>

#include "platform/forms/TitleWidth.h"

namespace {

// A short question ("是否删除测点？") makes a box narrower than the program's
// name in its title: a spacer across the box's grid keeps the title whole
// (the box fixes its own size from its layout).
void keepTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = TitleWidth::of(box.windowTitle()) - margins.left() - margins.right();
    // The spacer goes into a new row spanning every column, so the layout's width becomes at least
    // the title's.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

Prompt& Prompt::messageBoxes()
{
    // Created on first use and kept for the rest of the program.
    static QtPrompt boxes;
    return boxes;
}

int QtPrompt::show(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    const struct { QMessageBox::StandardButton button; const char* text; } labels[] = {
        {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}};
    // Only buttons present in the chosen set are relabelled; an ampersand in a label marks its
    // keyboard mnemonic.
    for (const auto& label : labels)
        if (QAbstractButton* b = box.button(label.button))
            b->setText(QString::fromUtf8(label.text));
    keepTitleWhole(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Ok: return Ok;
    // Any other result of exec is reported as Cancel.
    default: return Cancel;
    }
}
