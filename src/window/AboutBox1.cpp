/*
 * Builds the label window at its fixed places: a raised panel, a picture filling the inside of the
 * panel, and a default OK button that accepts the dialog. The window is then centred on the
 * primary screen.
 */
#include "AboutBox1.h"

#include "Image.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TAboutBox1::TAboutBox1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox1"));
    setWindowTitle(QStringLiteral("Vintaro Zozaze Label"));
    setModal(true);
    resize(FormClientSize);

    PanelLabelImage = new QFrame(this);
    PanelLabelImage->setObjectName(QStringLiteral("PanelLabelImage"));
    PanelLabelImage->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelLabelImage->setLineWidth(2);
    PanelLabelImage->setGeometry(FormPanelPlace);

    // The picture shows at its own size from the panel's corner.
    LabelImage = new TImage(PanelLabelImage);
    LabelImage->setObjectName(QStringLiteral("LabelImage"));
    LabelImage->setStretch(false);
    LabelImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Set after the frame style and line width, so contentsRect is the panel less its 2-pixel
    // border.
    LabelImage->setGeometry(PanelLabelImage->contentsRect());

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(FormButtonPlace);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen, not on the main window.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
