/*
 * Builds the frameless please-wait box: a framed, centred label at a fixed size worked out from
 * dialog units of its own font.
 */
#include "WaitDlg.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Dialog units of the box (155 x 52) in pixels of the dialog's font.
QSize boxSize(const QFont& font)
{
    const QFontMetrics m(font);
    // Average character width as dialog units take it: the width of the 52 letters divided by 52.
    const int baseX = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int baseY = m.height();
    // A dialog unit is a quarter of that width across and an eighth of the line height down. For
    // example, baseX 7 and baseY 14 give 272 by 91 pixels.
    return {155 * baseX / 4 + 1, 52 * baseY / 8};
}

} // namespace

CWaitDlg::CWaitDlg(QWidget* parent, bool topmost)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | (topmost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()))
{
    setObjectName(QStringLiteral("CWaitDlg"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(frame);
    auto* label = new QLabel(QString::fromUtf8(kText), frame);
    label->setObjectName(QStringLiteral("1039"));
    label->setAlignment(Qt::AlignCenter);
    inner->addWidget(label);
    layout->addWidget(frame);
    setFixedSize(boxSize(font));
    setModal(true);
}
