#include "PageJobProgress.h"

#include <QProgressDialog>

#include "platform/forms/TitleWidth.h"
#include "platform/prompt/Prompt.h"

namespace {

constexpr int kShowAfterMs = 400;

}  // namespace

CPageJobProgress::CPageJobProgress(QWidget* parent, const QString& label, int32_t total)
    : m_dialog(std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, total, parent))
{
    m_dialog->setWindowTitle(Prompt::appTitle());
    TitleWidth::fit(*m_dialog);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(kShowAfterMs);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

CPageJobProgress::~CPageJobProgress() = default;

bool CPageJobProgress::step(int32_t done)
{
    // A window-modal progress dialog handles pending events in setValue, which
    // is where a click on "取消" arrives.
    m_dialog->setValue(done);
    return !m_dialog->wasCanceled();
}
