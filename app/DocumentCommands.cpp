/*
 * Carries out the document's file and editing commands. Each command checks the document's state,
 * asks the user through Prompt or the file chooser in the services, and then calls CSondrelDoc,
 * holding a wait cursor only around the slow document call. The window acts as CCommandSite: it
 * supplies the dialog parent, the grid's selected rows and the list's highlighted lines, and it is
 * told about each finished save. save falls back to saveAs for a document without a path, and data
 * transfer gets save as its callback.
 */
#include "DocumentCommands.h"

#include <QString>

#include "platform/commands/CommandSite.h"
#include "platform/commands/CommandServices.h"
#include "PointData.h"
#include "platform/commands/WaitCursor.h"
#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"
#include "transfer/ui/DataTransferCommand.h"

void CDocumentCommands::showSaveFailure(const QString& path, const std::string& reason)
{
    Prompt::notice(m_site.dialogParent(), QStringLiteral("保存文件失败：%1\n%2").arg(path, QString::fromStdString(reason)));
}

bool CDocumentCommands::saveTo(const QString& path)
{
    std::string error;
    bool saved = false;
    {
        // The inner block ends the wait cursor before any failure notice appears.
        const CWaitCursor wait;
        saved = m_doc.saveAll(path.toStdString(), &error);
    }
    if (!saved) {
        showSaveFailure(path, error);
        return false;
    }
    // Path, modified flag and the site's notice are updated only after a successful write, so a
    // failed save keeps the old path and leaves the document marked modified.
    m_doc.setPathName(path.toStdString());
    m_doc.setModifiedFlag(false);
    m_site.documentSaved(path);
    return true;
}

bool CDocumentCommands::save()
{
    // An empty path means the document was never saved, so the user is asked for a name.
    if (m_doc.pathName().empty())
        return saveAs();
    return saveTo(QString::fromStdString(m_doc.pathName()));
}

bool CDocumentCommands::saveAs()
{
    CFileChooser::Request request;
    request.save = true;
    request.proposedName = QString::fromStdString(m_doc.title());
    request.defaultSuffix = QStringLiteral("lby");
    request.documentPath = QString::fromStdString(m_doc.pathName());
    const QString path = m_services.files.choose(m_site.dialogParent(), request);
    // Cancelling the dialog returns false without writing anything, and callers such as data
    // transfer see that false.
    return !path.isEmpty() && saveTo(path);
}

void CDocumentCommands::saveChecked()
{
    const std::vector<int32_t> checked = m_doc.checkedIndices();
    if (checked.empty()) {
        Prompt::notice(m_site.dialogParent(), QStringLiteral("请选择要保存的构件！"));
        return;
    }
    CFileChooser::Request request;
    request.save = true;
    request.proposedName = QStringLiteral("测厚文件.lby");
    request.defaultSuffix = QStringLiteral("txt");
    request.documentPath = QString::fromStdString(m_doc.pathName());
    const QString path = m_services.files.choose(m_site.dialogParent(), request);
    if (path.isEmpty())
        return;
    std::string error;
    AtomicFileWriter::Failure failure = AtomicFileWriter::Failure::None;
    bool saved = false;
    {
        const CWaitCursor wait;
        // saveComponents reports both a message and the kind of failure; the kind picks which
        // notice appears below.
        saved = m_doc.saveComponents(path.toStdString(), checked, &error, &failure);
    }
    if (saved)
        return;
    // A file that cannot be created keeps its old message; a failure while
    // writing (a full disk) says what happened.
    if (failure == AtomicFileWriter::Failure::Open)
        Prompt::notice(m_site.dialogParent(), QStringLiteral("文件打开失败!"));
    else
        showSaveFailure(path, error);
}

bool CDocumentCommands::runPointDialog(int mode, int thickness, int number, int& outThickness, int& outNumber)
{
    CPointData dialog(m_site.dialogParent());
    dialog.m_mode = mode;
    dialog.m_thickness = thickness;
    dialog.m_number = number;
    // The dialog's fields are copied out only on Accepted. On cancel the callers' zero-initialised
    // outputs stay unused, because the caller only acts when this returns true.
    if (dialog.run(m_services) != QDialog::Accepted)
        return false;
    outThickness = dialog.m_thickness;
    outNumber = dialog.m_number;
    return true;
}

void CDocumentCommands::editPoint()
{
    if (m_doc.componentCount() < 1 || !m_doc.canEditPoint())
        return;
    // The values and numbers are indexed at the selected point; this line is reached only after
    // canEditPoint returned true.
    const ComponentRecord& c = m_doc.component(m_doc.selection().current);
    const auto s = static_cast<std::size_t>(m_doc.selection().selectedPoint);
    int thickness = 0, number = 0;
    if (runPointDialog(CPointData::Edit, c.values[s], c.numbers[s], thickness, number))
        m_doc.editPoint(thickness, number);
}

void CDocumentCommands::insertAbove()
{
    if (m_doc.componentCount() < 1 || !m_doc.canInsertAbove())
        return;
    int thickness = 0, number = 0;
    // A new point starts with thickness 0, and its number is proposed by the document.
    if (runPointDialog(CPointData::InsertAbove, 0, m_doc.proposedNumberAbove(), thickness, number))
        m_doc.insertAbove(thickness, number);
}

void CDocumentCommands::insertBelow()
{
    if (m_doc.componentCount() < 1 || !m_doc.canInsertBelow())
        return;
    int thickness = 0, number = 0;
    if (runPointDialog(CPointData::InsertBelow, 0, m_doc.proposedNumberBelow(), thickness, number))
        m_doc.insertBelow(thickness, number);
}

bool CDocumentCommands::canDeletePoints() const
{
    if (!m_doc.hasCurrent())
        return false;
    const std::vector<int> rows = m_site.selectedTableRows();
    const int points = m_doc.component(m_doc.selection().current).pointCount;
    // Grid rows count from 1, so row r is point r-1. With 5 points, a first selected row of 6
    // disables the command.
    return !rows.empty() && rows.front() <= points;
}

void CDocumentCommands::deletePoints()
{
    if (m_doc.componentCount() < 1 || !m_doc.hasCurrent())
        return;
    if (!Prompt::askYesNo(m_site.dialogParent(), QStringLiteral("是否删除测点？")))
        return;
    const CWaitCursor wait;
    std::vector<int32_t> points;
    // Each grid row becomes a point index; for example, rows 2 and 3 become points 1 and 2.
    for (int row : m_site.selectedTableRows())
        points.push_back(row - 1);
    m_doc.deletePoints(points);
}

bool CDocumentCommands::canDeleteComponents() const
{
    return !m_site.highlightedLines().empty() && m_doc.componentCount() > 0;
}

void CDocumentCommands::deleteComponents()
{
    if (!canDeleteComponents())
        return;
    if (!Prompt::askYesNo(m_site.dialogParent(), QStringLiteral("是否删除构件？")))
        return;
    const CWaitCursor wait;
    // The list's highlighted lines are passed straight to the document as component indices.
    m_doc.deleteComponents(m_site.highlightedLines());
}

void CDocumentCommands::undo()
{
    if (!m_doc.canUndo())
        return;
    const CWaitCursor wait;
    m_doc.undo();
}

void CDocumentCommands::redo()
{
    if (!m_doc.canRedo())
        return;
    const CWaitCursor wait;
    m_doc.redo();
}

void CDocumentCommands::dataTransfer()
{
    // Passes save as a callback, so the transfer can store the document through the same path as
    // the Save command, including the save-as dialog for a document without a path.
    DataTransferCommand::run(m_doc, m_site.dialogParent(), [this] { return save(); });
}
