/*
 * Shows a modal QFileDialog set up from the request, or, while a test script is set, returns the
 * script's answer without showing any dialog.
 */
#include "FileChooser.h"

#include <QFileDialog>

namespace {
CFileChooser::Script g_script;
}

QString CFileChooser::filter()
{
    return QStringLiteral("测厚文件(*.lby);;所有文件 (*)");
}

QString CFileChooser::choose(QWidget* parent, const Request& request)
{
    if (g_script)
        return g_script(request);
    QFileDialog dialog(parent);
    dialog.setNameFilter(request.nameFilter.isEmpty() ? filter() : request.nameFilter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.save) {
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.selectFile(request.proposedName);
    }
    // Both cancelling and accepting with no selection give an empty string, which every caller
    // treats as "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void CFileChooser::setScript(Script script)
{
    g_script = std::move(script);
}
