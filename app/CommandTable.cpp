/*
 * Holds the static command table, where each entry pairs a command id with its menu label and a
 * prompt whose first line is the status-bar text and whose second line is the tooltip. Lookups
 * scan the table by id. menuText adds the first key that the key table binds to the same id, so
 * the menu and the key handling both read from one list. keyBindings and toolbarButtons return
 * function-local statics that are built on their first call and live for the rest of the program.
 */
#include "CommandTable.h"

#include "platform/commands/CommandIds.h"

namespace {

// find returns the first entry with a matching id, so a second entry with the same id would never
// be reached. RecentFile1's prompt has no newline, so its tooltip section comes out empty. FileNew
// has an empty label and carries only a prompt.
const CommandInfo kCommands[] = {
    {Cmd::FileOpen, "打开(&O)...", "打开一个现有文档\n打开"},
    {Cmd::MergeFiles, "合并文件(&M)...", "将其他测厚文件或接收数据的构件追加到当前文档之后\n合并文件"},
    {Cmd::FileSave, "保存(&S)", "保存活动文档\n保存"},
    {Cmd::SaveChecked, "选择保存(&E)", "保存所选构件\n选择保存"},
    {Cmd::FileSaveAs, "另存为(&A)...", "将活动文档以一个新文件名保存\n另存为"},
    {Cmd::WordReport, "生成Word报告(&W)", "生成Word报告\n生成Word报告"},
    {Cmd::ExcelSheet, "生成Excel报表(&E)", "生成Excel报表\n生成Excel报表"},
    {Cmd::ExportCsv, "导出CSV(&C)...", "将所选构件的测点数据保存为CSV文件\n导出CSV"},
    {Cmd::Print, "打印(&P)...", "打印活动文档\n打印"},
    {Cmd::PrintPreview, "打印预览(&V)", "显示整页\n打印预览"},
    {Cmd::ExportPdf, "导出PDF(&D)...", "将打印页面保存为PDF文件\n导出PDF"},
    {Cmd::PrintSetup, "打印设置(&R)...", "改变打印机及打印选项\n打印设置"},
    {Cmd::RecentFile1, "最近文件", "打开该文档"},
    {Cmd::Exit, "退出(&X)", "退出应用程序；提示保存文档\n退出"},
    {Cmd::Undo, "撤消(&U)", "撤消最后一步操作\n撤消"},
    {Cmd::Redo, "重做(&R)", "重做最后一步撤消的操作\n重做"},
    {Cmd::EditPoint, "编辑测点...(&E)", "编辑当前测点\n编辑测点"},
    {Cmd::InsertAbove, "插入测点/上...(&U)", "在当前测点之上插入测点\n插入测点/上"},
    {Cmd::InsertBelow, "插入测点/下...(&W)", "在当前测点之下插入测点\n插入测点/下"},
    {Cmd::DeleteComponents, "删除构件(&D)", "删除所选构件\n删除构件"},
    {Cmd::DeletePoints, "删除测点(&A)", "删除所选测点\n删除测点"},
    {Cmd::ToggleToolBar, "工具栏(&T)", "显示或隐藏工具栏\n显隐工具栏"},
    {Cmd::ToggleStatusBar, "状态栏(&S)", "显示或隐藏状态栏\n显隐状态栏"},
    {Cmd::ToggleList, "构件列表(&W)", "显示或隐藏构件列表\n显隐构件列表"},
    {Cmd::DataTransfer, "数据传输(&G)", "上传机内数据\n传输"},
    {Cmd::AcceptanceRules, "验收规则(&R)...", "选择判定合格的验收规则\n验收规则"},
    {Cmd::ProjectSummary, "项目汇总(&P)", "按验收规则汇总所选构件\n项目汇总"},
    {Cmd::TemplateFolder, "打开报告模板文件夹(&M)", "打开放置本机报告模板的文件夹\n报告模板文件夹"},
    {Cmd::HelpTopics, "帮助主题(&H)", "列出帮助主题\n帮助主题"},
    {Cmd::About, "关于(&A)...", "显示程序信息，版本号和版权\n关于"},
    {Cmd::FileNew, "", "建立新文档\n新建"},
};

}  // namespace

// Returns a pointer into the static array, which stays valid for the whole program. Ids that
// appear only in the key table, such as Cut or Paste, give nullptr.
const CommandInfo* CommandTable::find(int id)
{
    for (const CommandInfo& info : kCommands)
        if (info.id == id)
            return &info;
    return nullptr;
}

QString CommandTable::menuText(int id)
{
    const CommandInfo* info = find(id);
    if (!info)
        return QString();
    // PortableText spells the key the same way on every locale. For FileSave the result is the
    // label, a tab and "Ctrl+S"; QAction menus draw the text after the tab as the shortcut column.
    const QKeySequence key = shownKey(id);
    const QString label = QString::fromUtf8(info->text);
    return key.isEmpty() ? label : label + QLatin1Char('\t') + key.toString(QKeySequence::PortableText);
}

QKeySequence CommandTable::shownKey(int id)
{
    // The first match wins. Undo is bound to both Ctrl+Z and Alt+Backspace, so its menu shows
    // Ctrl+Z; Redo shows Ctrl+Y rather than Ctrl+Shift+Z.
    for (const KeyBinding& binding : keyBindings())
        if (binding.id == id)
            return binding.key;
    return QKeySequence();
}

QString CommandTable::statusPrompt(int id)
{
    const CommandInfo* info = find(id);
    // Field 0 is the text before the first newline. For FileSave that is the status text alone,
    // without the "保存" tooltip part.
    return info ? QString::fromUtf8(info->prompt).section(QLatin1Char('\n'), 0, 0) : QString();
}

QString CommandTable::toolTip(int id)
{
    const CommandInfo* info = find(id);
    // Field 1 is the text between the first and second newline, and it is empty when the prompt
    // has no newline.
    return info ? QString::fromUtf8(info->prompt).section(QLatin1Char('\n'), 1, 1) : QString();
}

const std::vector<KeyBinding>& CommandTable::keyBindings()
{
    // Order matters, because shownKey takes the first binding for an id. Several ids here have no
    // table entry, and they still dispatch through the window's key actions.
    static const std::vector<KeyBinding> keys = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), Cmd::FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Cmd::FileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_P), Cmd::Print},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Cmd::Undo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), Cmd::Undo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Cmd::Redo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Cmd::Redo},
        {QKeySequence(Qt::CTRL | Qt::Key_N), Cmd::FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_X), Cmd::Cut},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), Cmd::Cut},
        {QKeySequence(Qt::CTRL | Qt::Key_C), Cmd::Copy},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), Cmd::Copy},
        {QKeySequence(Qt::CTRL | Qt::Key_V), Cmd::Paste},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), Cmd::Paste},
        {QKeySequence(Qt::Key_F6), Cmd::NextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), Cmd::PrevPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), Cmd::HelpMode},
        {QKeySequence(Qt::Key_F1), Cmd::Help},
    };
    return keys;
}

const std::vector<int>& CommandTable::toolbarButtons()
{
    // A zero marks a separator. The window looks up each nonzero id with at(), so every one must
    // also be in its menu command list, or building the toolbar throws.
    static const std::vector<int> buttons = {
        Cmd::FileOpen, Cmd::FileSave, Cmd::WordReport, Cmd::ExcelSheet, Cmd::Print, Cmd::PrintPreview,
        Cmd::PrintSetup, 0, Cmd::EditPoint, Cmd::InsertAbove, Cmd::InsertBelow, Cmd::DeleteComponents,
        Cmd::DeletePoints, Cmd::Undo, Cmd::Redo, 0, Cmd::ToggleList, 0, Cmd::DataTransfer, 0, Cmd::About,
    };
    return buttons;
}
