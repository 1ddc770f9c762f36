#pragma once
// The parameter panel: the current component's requirements in editable
// fields with an apply button, and its statistics in read-only fields.
#include <QScrollArea>
#include <string>

#include "CommandPane.h"

class CSondrelDoc;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

class CParameterView : public QScrollArea, public CCommandPane {
    Q_OBJECT
public:
    explicit CParameterView(CSondrelDoc& doc, QWidget* parent = nullptr);

    void onUpdate();
    void apply();

    // Fields by their control numbers (1003..1016; 1017: the verdict under a
    // rule other than the default, after the slab's mean under a slab rule).
    QLineEdit* field(int id) const;
    QPushButton* applyButton() const { return m_apply; }

    bool handlesCommand(int) const override { return false; }
    bool isCommandEnabled(int) const override { return false; }
    void runCommand(int) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildForm();
    static QFormLayout* compactForm(QGroupBox* group);
    QLineEdit* addField(QFormLayout* form, int id, const char* label, bool editable);
    bool readFields();
    bool descriptionEdited() const;
    void showMembers();
    void showStatistics();
    void showJudgement();

    CSondrelDoc& m_doc;
    QLineEdit* m_fields[18] = {};  // indexed by id - 1000
    QFormLayout* m_summaryForm = nullptr;
    QPushButton* m_apply = nullptr;
    int32_t m_design = 0;
    int32_t m_plus = 0;
    int32_t m_minus = 0;
    std::string m_description;     // GBK
    // The description field's text as last shown: while it is unchanged the
    // description stays as read (a file's may be 256 bytes without a NUL,
    // more than the field takes), so applying other values does not cut it.
    QString m_shownDescription;
};
