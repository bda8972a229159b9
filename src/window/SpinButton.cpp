#include "SpinButton.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* makeHalf(QWidget* parent, Qt::ArrowType arrow, const QString& name) {
    auto* half = new QToolButton(parent);
    half->setObjectName(name);
    half->setAccessibleName(name);
    half->setArrowType(arrow);
    half->setAutoRaise(false);
    // The field beside the spin button keeps the focus, so its exit handler does not run on a click.
    half->setFocusPolicy(Qt::NoFocus);
    half->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    half->setIconSize(QSize(7, 7));
    return half;
}

} // namespace

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
    m_up = makeHalf(this, Qt::UpArrow, QStringLiteral("Up"));
    m_down = makeHalf(this, Qt::DownArrow, QStringLiteral("Down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);

    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &TSpinButton::repeat);
    connect(m_up, &QToolButton::pressed, this, [this] { press(m_up); });
    connect(m_down, &QToolButton::pressed, this, [this] { press(m_down); });
    connect(m_up, &QToolButton::released, this, &TSpinButton::stop);
    connect(m_down, &QToolButton::released, this, &TSpinButton::stop);
}

QSize TSpinButton::sizeHint() const {
    const int h = fontMetrics().height() + 8;
    return {qMax(15, h * 2 / 3), h};
}

void TSpinButton::press(QToolButton* half) {
    m_held = half;
    m_repeat.start(FirstRepeatMs);
    if (half == m_up)
        emit upClick();
    else
        emit downClick();
}

void TSpinButton::repeat() {
    // A click handler may have disabled or hidden the control, or opened a modal dialog that took the
    // mouse release; the button would then never see the release and must not go on repeating.
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_held || !m_held->isDown() || !m_held->isEnabled() || !isVisible() || (modal && modal != window())) {
        if (m_held) m_held->setDown(false);
        stop();
        return;
    }
    if (m_repeat.interval() != RepeatMs) m_repeat.start(RepeatMs);
    if (m_held == m_up)
        emit upClick();
    else
        emit downClick();
}

void TSpinButton::stop() {
    m_repeat.stop();
    m_held = nullptr;
}
