/*
 * Asks a yes-or-no question in a modal dialog. The constructor builds the message label, a fixed
 * "Continue?" line and centred OK and Cancel buttons once; each Confirm call converts its
 * std::string and passes it to confirmText, which puts it in the label and runs the dialog's own
 * event loop until the dialog closes, returning true only when it was accepted.
 */
#include "Confirm.h"

#include "QtText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfConfirm::TfConfirm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fConfirm"));
    setWindowTitle(QStringLiteral("Confirm"));
    setModal(true);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    // Plain text, so a message holding angle brackets or ampersands shows exactly as written
    // instead of as markup.
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageLabel->setMinimumWidth(320);
    ContinueLabel = new QLabel(QStringLiteral("Continue?"), this);
    ContinueLabel->setObjectName(QStringLiteral("ContinueLabel"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for and cannot be resized, so it grows and shrinks
    // with each message's length.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MessageLabel);
    layout->addWidget(ContinueLabel);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

bool TfConfirm::Confirm(const std::string& message) {
    return confirmText(toQ(message));
}

bool TfConfirm::confirmText(const QString& message) {
    MessageLabel->setText(message);
    // Focus returns to OK on every question, so Enter accepts even if Cancel had the focus the
    // last time.
    OKButton->setFocus();
    // QDialog's Escape key and the window's close button both reject, so only OK accepts.
    return exec() == QDialog::Accepted;
}
