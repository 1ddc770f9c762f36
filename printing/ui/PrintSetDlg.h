#pragma once
// The print settings dialog (135, "打印设置"): header and footer texts, the
// page number's format, start and position, what is printed, and a live
// miniature of the page. It starts from the print settings file (writing the
// defaults when there is none) and writes the file on OK, the summary-page
// option in a file of its own; OK refuses a page
// number that would share the centre of the header or footer with its text.
#include <QDialog>

#include "printing/PrintSettings.h"

struct CommandServices;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class CPrintPreviewArea;
class UpDownControl;

class CPrintSetDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 135 };
    static constexpr int kTextBytes = 40;
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 50;

    explicit CPrintSetDlg(QWidget* parent = nullptr);

    // The dialog's start (reads the file), then the modal loop (the
    // services' dialog runner).
    int run(const CommandServices& services);
    void initDialog();

    // OK: validate, refuse the conflicts, save, close.
    void accept() override;
    // "默认": the defaults into the record and the controls; the file is untouched.
    void restoreDefaults();

    const PrintSettings& settings() const { return m_settings; }
    // Whether print jobs end with the project summary (kept apart from the record).
    bool summaryPages() const { return m_summaryPages; }
    // What the controls show, taken without validation (the preview's view).
    PrintSettings controlValues() const;

private:
    void buildControls();
    void connectEvents();
    bool takeControls();
    void showRecord();
    void applyEnablingRule();
    void redrawPreview();

    PrintSettings m_settings;
    QLineEdit* m_header;
    QLineEdit* m_footer;
    QComboBox* m_format;
    QLineEdit* m_startPage;
    UpDownControl* m_upDown;
    QComboBox* m_position;
    QCheckBox* m_printHeader;
    QCheckBox* m_printFooter;
    QCheckBox* m_printPageNumber;
    QCheckBox* m_printData;
    QCheckBox* m_printCurve;
    QCheckBox* m_printSummary;
    bool m_summaryPages = false;
    bool m_savedSummaryPages = false;
    CPrintPreviewArea* m_preview;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_default;
};
