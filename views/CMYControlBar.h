#pragma once
// A resizable docking bar with a caption strip that carries a hide and a
// float button. It docks on every side or floats, has no context menu, and
// a double click on its own surface toggles between docked and floating.
#include <QDockWidget>

class CMYButton;

class CMyControlBar : public QDockWidget {
    Q_OBJECT
public:
    CMyControlBar(const QString& title, const QPixmap& hideImage, QWidget* parent = nullptr);

    CMYButton* hideButton() const { return m_hide; }
    CMYButton* floatButton() const { return m_float; }
    void toggleDocking();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* buildCaption(const QString& title, const QPixmap& hideImage);

    CMYButton* m_hide = nullptr;
    CMYButton* m_float = nullptr;
    bool m_floatedBefore = false;
};
