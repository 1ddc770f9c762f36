#pragma once
// The report parameters dialog ("设置报告参数"): the report format and the
// project facts an ordinary-format report prints. It starts from the report
// settings file (writing the defaults when there is none) and the format
// last confirmed in this run; OK takes every control, remembers the format
// and writes the file, also for the Yunnan format whose report uses none of
// the parameters (their controls are greyed then).
#include <QDialog>
#include <array>

#include "reports/ReportParameters.h"
#include "reports/ReportSettingsFile.h"

struct CommandServices;
class QComboBox;
class QLineEdit;
class QPushButton;
class DatePicker;

class CSetReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSetReportDlg(QWidget* parent = nullptr);

    // The dialog's start (reads the file), then the modal loop (the
    // services' dialog runner).
    int run(const CommandServices& services);
    void initDialog();
    // OK: the record takes the controls, the format is remembered, the file written.
    void accept() override;

    // The confirmed parameters, valid after the dialog ended with Accepted.
    const ReportParameters& parameters() const { return m_params; }
    // The format last confirmed with OK during this run; 0 at start.
    static int rememberedFormat();

    // An edit of the dialog: control id, label, field of the record, input
    // limit in GBK bytes, and its place (column 0 or 1, row 0 to 7).
    struct TextField {
        int id;
        const char* label;
        std::string ReportParameters::*member;
        int maxBytes;
        int column;
        int row;
    };
    static const std::array<TextField, 12> kTextFields;

private:
    void buildControls();
    QLineEdit* addTextField(const TextField& field, int x, int y);
    bool takeControls();
    void showRecord();
    void applyEnableRule();
    ReportSettingsFile::ShownDates shownDates() const;

    ReportParameters m_params;
    QComboBox* m_format = nullptr;
    QComboBox* m_grade = nullptr;
    DatePicker* m_startDate = nullptr;
    DatePicker* m_testDate = nullptr;
    std::array<QLineEdit*, 12> m_edits{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
