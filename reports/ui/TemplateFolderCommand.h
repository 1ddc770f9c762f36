#pragma once
// "打开报告模板文件夹": shows the user's own report template folder in the
// desktop's file manager, making it first, with copies of the program's
// templates to start from, when it holds nothing. A template put there
// is used before the program's own.
struct CommandServices;
struct ReportServices;
class QWidget;

class CTemplateFolderCommand {
public:
    static void run(QWidget* dialogParent, const CommandServices& services, const ReportServices& reports);
};
