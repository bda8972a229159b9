#include "FieldStart.h"

#include <QLineEdit>
#include <QWidget>

void ShowFieldStart(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (!field->hasFocus()) field->setCursorPosition(0);
    });
    // Leaving a field shows its start again, as the other fields do.
    QObject::connect(field, &QLineEdit::editingFinished, field, [field] {
        if (!field->hasFocus()) field->setCursorPosition(0);
    });
}

void ShowFieldStarts(QWidget* root) {
    for (QLineEdit* field : root->findChildren<QLineEdit*>())
        ShowFieldStart(field);
}
