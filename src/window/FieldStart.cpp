#include "FieldStart.h"

#include <QLineEdit>
#include <QWidget>

namespace {

// Tells the program's changes of a field from the user's: QLineEdit signals a user's edit
// (textEdited) just before the change itself (textChanged).
class FieldStartKeeper : public QObject {
public:
    explicit FieldStartKeeper(QLineEdit* field) : QObject(field), m_field(field) {
        connect(field, &QLineEdit::textEdited, this, [this] { m_userEdit = true; });
        connect(field, &QLineEdit::textChanged, this, [this] {
            const bool byUser = m_userEdit;
            m_userEdit = false;
            if (!byUser && !m_field->hasFocus()) m_field->setCursorPosition(0);
        });
        // Leaving a field shows its start again, as the other fields do.
        connect(field, &QLineEdit::editingFinished, this, [this] {
            if (!m_field->hasFocus()) m_field->setCursorPosition(0);
        });
    }

private:
    QLineEdit* m_field;
    bool m_userEdit = false;
};

} // namespace

void ShowFieldStart(QLineEdit* field) {
    new FieldStartKeeper(field);
}

void ShowFieldStarts(QWidget* root) {
    for (QLineEdit* field : root->findChildren<QLineEdit*>())
        ShowFieldStart(field);
}
