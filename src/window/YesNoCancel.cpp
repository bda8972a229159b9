/*
 * Wraps a modal Qt question box behind the core's yes/no/cancel interface, and the factory hands
 * callers an owned instance tied to a parent window.
 */
#include "YesNoCancel.h"

#include "QtText.h"

#include <QMessageBox>

namespace {

class QtYesNoCancel final : public YesNoCancelDialog {
public:
    explicit QtYesNoCancel(QWidget* parent) : m_parent(parent) {}

    YesNoCancelAnswer Ask(const std::string& message) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), toQ(message),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        // Escape maps to Cancel, and so does any other result; Enter picks Yes.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return YesNoCancelAnswer::Yes;
        case QMessageBox::No:
            return YesNoCancelAnswer::No;
        default:
            return YesNoCancelAnswer::Cancel;
        }
    }

private:
    QWidget* m_parent;
};

} // namespace

std::unique_ptr<YesNoCancelDialog> MakeQtYesNoCancel(QWidget* parent) {
    return std::make_unique<QtYesNoCancel>(parent);
}
