#include "LabelFrame.h"

#include "Image.h"

#include <QFrame>
#include <QVBoxLayout>

TLabelFrame::TLabelFrame(const QString& panelName, const QString& imageName, QWidget* parent) : QWidget(parent) {
    // Room for a panel of the full frame size placed one pixel before the frame on either axis.
    setFixedSize(FittingFrame.right() + 2 - Origin.x(), FittingFrame.bottom() + 2 - Origin.y());

    m_panel = new QFrame(this);
    m_panel->setObjectName(panelName);
    m_panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The picture's place shows as an empty white card until a picture arrives.
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    m_panel->setPalette(palette);
    m_panel->setAutoFillBackground(true);
    m_image = new TImage(m_panel);
    m_image->setObjectName(imageName);
    m_image->setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_image);
    placePanel(FittingFrame.x(), FittingFrame.y(), FittingFrame.width(), FittingFrame.height());
}

void TLabelFrame::placePanel(int left, int top, int width, int height) {
    m_panel->setGeometry(left - Origin.x(), top - Origin.y(), width, height);
}

QRect TLabelFrame::panelPlace() const {
    return m_panel->geometry().translated(Origin);
}
