#pragma once
// The point input dialog (139) of the edit and insert commands: thickness
// 0..500 and point number 0..99999, with a picture telling which command
// asked. OK checks the thickness first, then the number.
#include <QDialog>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;

class CPointData : public QDialog {
    Q_OBJECT
public:
    enum Mode { Edit = 0, InsertAbove = 1, InsertBelow = 2 };

    explicit CPointData(QWidget* parent = nullptr);

    int32_t m_mode = 0;
    int32_t m_thickness = 0;
    int32_t m_number = 0;

    // Shows the members and runs the dialog modally; Accepted or Rejected.
    int run();

    QLineEdit* thicknessField() const { return m_thicknessEdit; }
    QLineEdit* numberField() const { return m_numberEdit; }
    QLabel* picture(int mode) const;

    void accept() override;

    // Tests answer the dialog through a runner that gets the prepared dialog
    // and returns its result; an empty runner restores the modal dialog.
    using Runner = std::function<int(CPointData&)>;
    static void setRunner(Runner runner);

private:
    void prepare();
    QRect dlu(int x, int y, int w, int h) const;

    QLineEdit* m_thicknessEdit;
    QLineEdit* m_numberEdit;
    QLabel* m_pictures[3];
};
