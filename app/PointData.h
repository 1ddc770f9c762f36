#pragma once
// The point input dialog (139) of the edit and insert commands: thickness
// 0..500 and point number 0..99999, with a picture telling which command
// asked. OK checks the thickness first, then the number.
#include <QDialog>
#include <cstdint>

struct CommandServices;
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

    // Shows the members and runs the dialog modally (the services' dialog
    // runner); Accepted or Rejected.
    int run(const CommandServices& services);

    QLineEdit* thicknessField() const { return m_thicknessEdit; }
    QLineEdit* numberField() const { return m_numberEdit; }
    QLabel* picture(int mode) const;

    void accept() override;

private:
    void prepare();
    QRect dlu(int x, int y, int w, int h) const;

    QLineEdit* m_thicknessEdit;
    QLineEdit* m_numberEdit;
    QLabel* m_pictures[3];
};
