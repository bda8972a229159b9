/*
 * Paints an ageing look onto a QLabel: the background colour always, the text colour only when the
 * look has one, and the text read as Latin-1.
 */
#include "AgeingLabel.h"

#include "services/AgeingStatus.h"

#include <QLabel>

namespace {

void applyLook(QLabel* label, const AgeingLabelLook& look) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(look.background.red, look.background.green, look.background.blue));
    if (look.font) palette.setColor(QPalette::WindowText, QColor(look.font->red, look.font->green, look.font->blue));
    label->setPalette(palette);
    // A QLabel paints no Window colour until it fills its background.
    label->setAutoFillBackground(true);
    label->setText(QString::fromLatin1(look.text.c_str()));
}

} // namespace

void ShowAgeingLabel(QLabel* label, YearByte vintage, YearByte peak, YearByte currentYear) {
    applyLook(label, AgeingLabelFor(vintage, peak, currentYear));
}

void ClearAgeingLabel(QLabel* label) {
    applyLook(label, ClearedAgeingLabel());
}
