#pragma once
// What the document's commands need from the window they run in: a parent
// for their dialogs, the component list's highlighted lines, the point
// table's selected rows, and a place to report a saved file. The checked
// components are the document's check flags, which the list only shows. The
// main window implements it; the commands never see the window's class.
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

class CCommandSite {
public:
    virtual QWidget* dialogParent() = 0;
    virtual std::vector<int32_t> highlightedLines() const = 0;
    virtual std::vector<int> selectedTableRows() const = 0;
    virtual void documentSaved(const QString& path) = 0;

protected:
    ~CCommandSite() = default;
};
