/*
 * Prepares the user's template folder through ReportTemplates and opens it with the desktop
 * service. A preparation error is shown and ends the command. When no program opens the folder, a
 * notice gives its path with native separators.
 */
#include "TemplateFolderCommand.h"

#include <QDir>
#include <QString>
#include <string>

#include "ReportServices.h"
#include "platform/commands/CommandServices.h"
#include "platform/prompt/Prompt.h"
#include "reports/ReportTemplates.h"

void CTemplateFolderCommand::run(QWidget* dialogParent, const CommandServices& services, const ReportServices& reports)
{
    std::string error;
    if (!ReportTemplates::prepareUserFolder(reports.templates, &error)) {
        Prompt::notice(dialogParent, QString::fromStdString(error));
        return;
    }
    const QString folder = QString::fromStdString(reports.templates.user);
    if (!services.desktop.open(folder))
        Prompt::notice(dialogParent, QStringLiteral("报告模板文件夹在：\n%1\n没有找到可以打开它的程序，请在文件管理器中打开它。")
                                         .arg(QDir::toNativeSeparators(folder)));
}
