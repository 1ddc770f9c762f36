#pragma once
// The commands the document carries out from the window: save, save as,
// selective save, the five editing commands, undo, redo and data transfer.
// Each asks its questions through the prompt and calls the document.
#include <string>

class CCommandSite;
struct CommandServices;
class QString;
class CSondrelDoc;

class CDocumentCommands {
public:
    CDocumentCommands(CSondrelDoc& doc, CCommandSite& site, const CommandServices& services)
        : m_doc(doc), m_site(site), m_services(services)
    {
    }

    bool save();
    bool saveAs();
    void saveChecked();
    void editPoint();
    void insertAbove();
    void insertBelow();
    void deletePoints();
    void deleteComponents();
    void undo();
    void redo();
    void dataTransfer();

    bool canDeletePoints() const;
    bool canDeleteComponents() const;

private:
    bool saveTo(const QString& path);
    void showSaveFailure(const QString& path, const std::string& reason);
    bool runPointDialog(int mode, int thickness, int number, int& outThickness, int& outNumber);

    CSondrelDoc& m_doc;
    CCommandSite& m_site;
    const CommandServices& m_services;
};
