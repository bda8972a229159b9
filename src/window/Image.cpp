/*
 * Wraps QLabel as a picture that reports the pointer: presses and moves are forwarded as signals
 * with positions in the control's own coordinates, and clicked is emitted only when a left press
 * is followed by a left release inside the control.
 */
#include "Image.h"

#include <QMouseEvent>

TImage::TImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setScaledContents(true);
    setMouseTracking(true);
    // A picture must never widen its page: the layouts size it, not its pixmap.
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TImage::setStretch(bool stretch) {
    setScaledContents(stretch);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    emit mousePressed(event->position().toPoint(), event->button());
    QLabel::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the control cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}
