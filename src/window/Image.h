#pragma once
// A picture control: shows a pixmap (stretched over the control or at its own size) and reports
// clicks and pointer positions in its own coordinates, for the label pictures and the map layers.

#include <QLabel>

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Stretched pictures fill the control; unstretched ones show at their own size, centred.
    void setStretch(bool stretch);
    bool stretch() const { return hasScaledContents(); }

signals:
    // A left button press and release on the control.
    void clicked();
    void mousePressed(QPoint pos, Qt::MouseButton button);
    void mouseMoved(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
