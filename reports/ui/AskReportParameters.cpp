/*
 * Runs the parameters dialog and returns its confirmed parameters only when it ends Accepted.
 */
#include "AskReportParameters.h"

#include "SetReportDlg.h"

std::optional<ReportParameters> askReportParameters(QWidget* parent, const CommandServices& services)
{
    CSetReportDlg dialog(parent);
    if (dialog.run(services) != QDialog::Accepted)
        return std::nullopt;
    return dialog.parameters();
}
