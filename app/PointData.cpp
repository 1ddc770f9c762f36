/*
 * Builds the point input dialog with fixed geometry in dialog units, two fields and three command
 * pictures stacked on one spot. run() first copies the members into the fields and shows the
 * picture for m_mode, then runs the dialog through the services' runner. accept() reads the fields
 * back into the members and closes the dialog only when both values are in range.
 */
#include "PointData.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "Pictures.h"
#include "platform/commands/CommandIds.h"
#include "platform/commands/CommandServices.h"
#include "platform/forms/DialogUnits.h"
#include "platform/forms/FieldValidation.h"
#include "platform/forms/TitleWidth.h"

namespace {

// The index order matches the Mode values: Edit, InsertAbove, InsertBelow.
constexpr int kPictureCommand[3] = {Cmd::EditPoint, Cmd::InsertAbove, Cmd::InsertBelow};

}  // namespace

CPointData::CPointData(QWidget* parent)
    : QDialog(parent), m_thicknessEdit(new QLineEdit(this)), m_numberEdit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("输入测点厚度值"));
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPointSize(10);
    setFont(dialogFont);
    // Dialog units scale with the font, so the font must be set before any geometry is computed.
    const QRect frame = dlu(0, 0, 163, 97);
    setFixedSize(frame.size());
    TitleWidth::fit(*this);

    m_thicknessEdit->setObjectName(QStringLiteral("edit1003"));
    m_numberEdit->setObjectName(QStringLiteral("edit1004"));
    m_thicknessEdit->setGeometry(dlu(84, 38, 60, 12));
    m_numberEdit->setGeometry(dlu(84, 21, 60, 12));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setGeometry(dlu(24, 65, 46, 14));
    cancel->setGeometry(dlu(91, 65, 46, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPointData::accept);
    connect(cancel, &QPushButton::clicked, this, &CPointData::reject);
    auto* thicknessLabel = new QLabel(QStringLiteral("厚度值(mm)"), this);
    auto* numberLabel = new QLabel(QStringLiteral("测点号"), this);
    thicknessLabel->move(dlu(36, 40, 0, 0).topLeft());
    numberLabel->move(dlu(52, 23, 0, 0).topLeft());
    for (int i = 0; i < 3; ++i) {
        m_pictures[i] = new QLabel(this);
        // All three pictures share one spot, and prepare() shows exactly one of them.
        m_pictures[i]->setGeometry(dlu(18, 15, 20, 20));
        m_pictures[i]->setPixmap(QIcon(Pictures::ofCommand(kPictureCommand[i])).pixmap(m_pictures[i]->size()));
    }
    // The thickness comes first in the tab order.
    setTabOrder(m_thicknessEdit, m_numberEdit);
    setTabOrder(m_numberEdit, ok);
    setTabOrder(ok, cancel);
}

QRect CPointData::dlu(int x, int y, int w, int h) const
{
    return DialogUnits(font()).rect(x, y, w, h);
}

QLabel* CPointData::picture(int mode) const
{
    return mode >= 0 && mode < 3 ? m_pictures[mode] : nullptr;
}

void CPointData::prepare()
{
    m_thicknessEdit->setText(QString::number(m_thickness));
    m_numberEdit->setText(QString::number(m_number));
    for (QLabel* p : m_pictures)
        p->hide();
    // Mode 1 or 2 shows its own picture. Any other value, such as 0 or 7, falls back to the edit
    // picture, which keeps the index within 0..2.
    const int shown = (m_mode == InsertAbove || m_mode == InsertBelow) ? m_mode : Edit;
    m_pictures[shown]->show();
    m_thicknessEdit->setFocus();
    m_thicknessEdit->selectAll();
}

int CPointData::run(const CommandServices& services)
{
    prepare();
    return services.exec(*this);
}

void CPointData::accept()
{
    // A thickness outside 0..500 stops here and the dialog stays open, so the number is read only
    // after the thickness is valid.
    if (!FieldValidation::readInt(this, m_thicknessEdit, 0, 500, m_thickness))
        return;
    if (!FieldValidation::readInt(this, m_numberEdit, 0, 99999, m_number))
        return;
    QDialog::accept();
}
