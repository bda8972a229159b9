#pragma once
// The typed length limit of an edit or an editable combo box. QLineEdit::setMaxLength would also cut
// texts the program sets (a merit field of two typed characters must still show "100", a four-digit
// peak field an estimate such as "2010*"), so the limit is a validator instead: it refuses only an
// edit that makes the text longer than the limit, whatever the text held before. Typing, pasting and
// dropping are all edits; setText() is not.

#include <QValidator>

class QComboBox;
class QLineEdit;

class TLengthValidator : public QValidator {
    Q_OBJECT
public:
    TLengthValidator(int limit, QLineEdit* edit);

    int limit() const { return m_limit; }
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* m_edit;
    int m_limit;
    // Length of the text as it was before the edit being validated.
    qsizetype m_lastLength = 0;
};

void setTypedLimit(QLineEdit* edit, int limit);
void setTypedLimit(QComboBox* combo, int limit);
// The limit set above, 0 for none.
int typedLimit(const QLineEdit* edit);
int typedLimit(const QComboBox* combo);
