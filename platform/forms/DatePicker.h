#pragma once
// A date picker: a date field with a drop-down calendar in the short
// ("2005/5/30") or long ("2005年5月30日") form, optionally with a check box in
// front. A cleared check box means "no date": the field is greyed and
// hasDate() is false, so the reader keeps the date it had.
#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

class DatePicker : public QWidget {
    Q_OBJECT
public:
    enum class Form { Short, Long };
    static constexpr const char* kShortFormat = "yyyy/M/d";
    static constexpr const char* kLongFormat = "yyyy'年'M'月'd'日'";

    DatePicker(Form form, bool withCheckBox, QWidget* parent);

    void setRange(QDate first, QDate last);
    // Shows `date` and checks the check box.
    void setDate(QDate date);
    QDate date() const;
    bool hasDate() const;
    // The text the field shows.
    QString shownText() const;

    QDateEdit* field() const { return m_edit; }
    QSize minimumSizeHint() const override;
    QCheckBox* checkBox() const { return m_check; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int checkBoxWidth() const;

    QCheckBox* m_check = nullptr;
    QDateEdit* m_edit;
};
