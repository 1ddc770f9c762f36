#include "AskReportParameters.h"

#include "SetReportDlg.h"

std::optional<ReportParameters> askReportParameters(QWidget* parent)
{
    CSetReportDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.parameters();
}
