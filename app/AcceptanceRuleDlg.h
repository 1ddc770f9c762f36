#pragma once
// The dialog "验收规则": one of the presets or a custom rule (tolerance from
// the components or fixed, each point or the slab mean judged, the pass rate,
// an optional re-sample band, both samples counted together), read from or
// saved to a rule file a laboratory shares. OK checks the rule and
// remembers it as the program's setting; the caller puts it in force.
#include <QDialog>

#include "document/AcceptanceRule.h"

struct CommandServices;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CAcceptanceRuleDlg : public QDialog {
    Q_OBJECT
public:
    CAcceptanceRuleDlg(const AcceptanceRule& rule, const CommandServices& services, QWidget* parent = nullptr);

    // Runs the dialog through the services' runner; true when OK chose a rule.
    bool run();
    const AcceptanceRule& rule() const { return m_rule; }

    // What the controls say, unchecked.
    AcceptanceRule controlValues() const;
    void showRule(const AcceptanceRule& rule);

    // Reads a rule file into the controls; a file with unusable lines is
    // refused with the reasons. False when nothing was read.
    bool loadFrom(const QString& path);
    // Writes what the controls say; false with a message when refused.
    bool saveTo(const QString& path);

    void accept() override;

    QRadioButton* presetButton(AcceptanceRule::Kind kind) const;
    QCheckBox* combinedBox() const { return m_combined; }
    QLineEdit* nameField() const { return m_name; }
    QRadioButton* fixedButton() const { return m_fixed; }
    QSpinBox* plusBox() const { return m_plus; }
    QSpinBox* minusBox() const { return m_minus; }
    QRadioButton* slabMeanButton() const { return m_slabMean; }
    QDoubleSpinBox* passBox() const { return m_pass; }
    QCheckBox* resampleBox() const { return m_resample; }
    QDoubleSpinBox* resampleFromBox() const { return m_resampleFrom; }

private:
    QWidget* buildPresets();
    QGroupBox* buildCustom();
    QWidget* buildButtons();
    void applyEnablingRule();
    void chooseAndLoad();
    void chooseAndSave();
    bool refuseProblem(const AcceptanceRule& rule);

    const CommandServices& m_services;
    AcceptanceRule m_rule;
    QRadioButton* m_perPoint = nullptr;
    QRadioButton* m_gb = nullptr;
    QRadioButton* m_custom = nullptr;
    QCheckBox* m_combined = nullptr;
    QGroupBox* m_customGroup = nullptr;
    QLineEdit* m_name = nullptr;
    QRadioButton* m_ownTolerance = nullptr;
    QRadioButton* m_fixed = nullptr;
    QSpinBox* m_plus = nullptr;
    QSpinBox* m_minus = nullptr;
    QRadioButton* m_eachPoint = nullptr;
    QRadioButton* m_slabMean = nullptr;
    QDoubleSpinBox* m_pass = nullptr;
    QCheckBox* m_resample = nullptr;
    QDoubleSpinBox* m_resampleFrom = nullptr;
};
