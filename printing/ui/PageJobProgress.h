#pragma once
// Progress of a page-by-page job (printing, PDF export): a window-modal
// progress dialog with a cancel button that shows up only when the job
// takes a while.
#include <QString>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

class CPageJobProgress {
public:
    CPageJobProgress(QWidget* parent, const QString& label, int32_t total);
    ~CPageJobProgress();

    // Records `done` pages; false once the user has cancelled.
    bool step(int32_t done);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
