/*
 * Builds the About box as a grid, with the program picture in the left cell pinned to the top and
 * a column of text labels to its right. A left click or Enter closes it as accepted. Every other
 * key and button goes on to QDialog, so Escape still rejects it.
 */
#include "AboutDlg.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "Pictures.h"
#include "platform/prompt/Prompt.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于"));
    // The 9-point font is set on the dialog itself, so each label created as its child below
    // inherits it without setting its own.
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPointSize(9);
    setFont(dialogFont);
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    // The icon is rendered at 32 pixels from whatever sizes the named picture provides.
    icon->setPixmap(QIcon(Pictures::of("sondrel")).pixmap(32));
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("软件名称：") + Prompt::appTitle(), this));
    texts->addWidget(new QLabel(QStringLiteral("产品编号：SONDREL-1.0"), this));
    texts->addWidget(new QLabel(QStringLiteral("版权所有 (C) 2006-2026"), this));
    texts->addSpacing(8);
    texts->addWidget(new QLabel(QStringLiteral("岚衡科技有限责任公司"), this));
    texts->addWidget(new QLabel(QStringLiteral("LAN HENG TECHNOLOGY CO.LTD"), this));
    grid->addLayout(texts, 0, 1);
    grid->setContentsMargins(16, 16, 24, 16);
    grid->setHorizontalSpacing(16);
}

void CAboutDlg::keyPressEvent(QKeyEvent* event)
{
    // No button to be the default one: Enter confirms the box itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event)
{
    // Right and middle clicks fall through to QDialog's default handling and leave the box open.
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}
