#pragma once
// The modal confirmation dialog: the message, "Continue?" under it, OK (the default button) and
// Cancel (also Escape).

#include "base/Confirm.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TfConfirm : public QDialog, public ConfirmDialog {
    Q_OBJECT
public:
    explicit TfConfirm(QWidget* parent = nullptr);

    bool Confirm(const std::string& message) override;
    // The same question for texts that are already QString.
    bool confirmText(const QString& message);

    QLabel* MessageLabel;
    QLabel* ContinueLabel;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};
