/*
 * Implements the error dialog and busy-cursor interfaces with Qt. The error box is modal. While it
 * runs, a stack-held event filter sends F1 to the helpRequested callback with the error's help
 * context.
 */
#include "QtServices.h"

#include "QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// Sends F1 in the error dialog to the help topic of the error's number.
class HelpKeyFilter : public QObject {
public:
    // Holds a reference to the callback, which is the dialog's helpRequested member; the filter
    // only lives during showError.
    HelpKeyFilter(int context, const std::function<void(int)>& handler) : m_context(context), m_handler(handler) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            if (m_handler) m_handler(m_context);
            // Returning true consumes F1, so the message box does not handle the key itself.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_context;
    const std::function<void(int)>& m_handler;
};

} // namespace

int QtErrorDialog::showError(const std::string& text, int helpContext) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), toQ(text), QMessageBox::Ok, parent);
    box.setProperty("helpContext", helpContext);
    HelpKeyFilter filter(helpContext, helpRequested);
    box.installEventFilter(&filter);
    // The exec result is returned; with only an Ok button, that is the button the user chose.
    return box.exec();
}

void QtErrorDialog::beep() {
    QApplication::beep();
}

void QtCursorDisplay::showHourglass() {
    // Qt stacks override cursors, so each call here needs one restoreCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtCursorDisplay::restoreCursor() {
    QApplication::restoreOverrideCursor();
}
