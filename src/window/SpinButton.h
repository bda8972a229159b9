#pragma once
// A pair of arrow buttons, up over down, beside a numeric field. Each half raises its own click
// when it is pressed and, while it is held, again 400 ms after the press and then every 100 ms
// until it is released. What a click does to the field is the page's business.

#include <QTimer>
#include <QWidget>

class QToolButton;

class TSpinButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 100;

    explicit TSpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    // The repeat timer, so that tests can see it run and stop.
    const QTimer& repeatTimer() const { return m_repeat; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void upClick();
    void downClick();

private:
    void press(QToolButton* half);
    void repeat();
    void stop();

    QToolButton* m_up;
    QToolButton* m_down;
    QToolButton* m_held = nullptr;
    QTimer m_repeat;
};
