#include "TemplateFolderCommand.h"

#include <QDir>
#include <QString>
#include <string>

#include "platform/commands/DesktopOpener.h"
#include "platform/prompt/Prompt.h"
#include "reports/ReportTemplates.h"

void CTemplateFolderCommand::run(QWidget* dialogParent)
{
    std::string error;
    if (!ReportTemplates::prepareUserFolder(&error)) {
        Prompt::notice(dialogParent, QString::fromStdString(error));
        return;
    }
    const QString folder = QString::fromStdString(ReportTemplates::userFolder());
    if (!CDesktopOpener::open(folder))
        Prompt::notice(dialogParent, QStringLiteral("报告模板文件夹在：\n%1\n没有找到可以打开它的程序，请在文件管理器中打开它。")
                                         .arg(QDir::toNativeSeparators(folder)));
}
