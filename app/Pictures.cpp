/*
 * Maps commands to paths of built-in SVG pictures. The picture resources are registered once, on
 * the first lookup, before any path is built.
 */
#include "Pictures.h"

#include "platform/commands/CommandIds.h"

namespace {

struct CommandPicture {
    int id;
    const char* name;
};

// Each command that has a toolbar picture, with the base name of its file; a command missing here
// has no picture.
const CommandPicture kCommandPictures[] = {
    {Cmd::FileOpen, "open"},
    {Cmd::FileSave, "save"},
    {Cmd::WordReport, "word-report"},
    {Cmd::ExcelSheet, "excel-sheet"},
    {Cmd::Print, "print"},
    {Cmd::PrintPreview, "print-preview"},
    {Cmd::PrintSetup, "print-setup"},
    {Cmd::EditPoint, "edit-point"},
    {Cmd::InsertAbove, "insert-above"},
    {Cmd::InsertBelow, "insert-below"},
    {Cmd::DeleteComponents, "delete-components"},
    {Cmd::DeletePoints, "delete-points"},
    {Cmd::Undo, "undo"},
    {Cmd::Redo, "redo"},
    {Cmd::ToggleList, "component-list"},
    {Cmd::DataTransfer, "data-transfer"},
    {Cmd::About, "about"},
};

}  // namespace

// The resources live in a static library: the linker keeps them only when
// something calls their initialiser, which cannot be named inside a namespace.
static void initialisePictures()
{
    // A function-local static runs its initialiser only once, even when the first calls come at
    // the same time, so the resources are registered a single time.
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

QString Pictures::of(const char* name)
{
    initialisePictures();
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

QString Pictures::ofCommand(int commandId)
{
    // This is a linear search, and a command that is not in the table gets an empty string.
    for (const CommandPicture& picture : kCommandPictures)
        if (picture.id == commandId)
            return of(picture.name);
    return QString();
}
