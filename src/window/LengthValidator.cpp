#include "LengthValidator.h"

#include <QComboBox>
#include <QLineEdit>

TLengthValidator::TLengthValidator(int limit, QLineEdit* edit) : QValidator(edit), m_edit(edit), m_limit(limit) {
    m_lastLength = edit->text().size();
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_lastLength = text.size(); });
}

QValidator::State TLengthValidator::validate(QString& input, int&) const {
    // setText() resets the modified flag before the new text is validated, so a text the program
    // sets is always acceptable (a refused one would also stop the edit from refusing the next key).
    if (!m_edit->isModified()) return Acceptable;
    // A longer text than the limit stays acceptable when the program put it there, and so does
    // shortening it; only growth beyond the limit is refused.
    if (input.size() <= m_limit || input.size() <= m_lastLength) return Acceptable;
    return Invalid;
}

void setTypedLimit(QLineEdit* edit, int limit) {
    edit->setValidator(new TLengthValidator(limit, edit));
}

void setTypedLimit(QComboBox* combo, int limit) {
    // The combo box hands its validator to its own line edit.
    combo->setValidator(new TLengthValidator(limit, combo->lineEdit()));
}

int typedLimit(const QLineEdit* edit) {
    const auto* validator = qobject_cast<const TLengthValidator*>(edit->validator());
    return validator ? validator->limit() : 0;
}

int typedLimit(const QComboBox* combo) {
    return combo->lineEdit() ? typedLimit(combo->lineEdit()) : 0;
}
