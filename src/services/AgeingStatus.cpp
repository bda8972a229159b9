/*
 * Classifies a wine's drinking window from three years and maps the class to label text and
 * colours. ClassifyAgeing is the one rule. AgeingLabel, AgeingLabelFor and PeakCellColours all go
 * through it and differ only in how they colour None and DrinkNow.
 */
#include "AgeingStatus.h"

AgeingStatus ClassifyAgeing(YearByte vintage, YearByte peak, YearByte currentYear) {
    if (vintage == NoYear || peak == NoYear) return AgeingStatus::None;
    const int span = peak - vintage;
    const int age = currentYear - vintage;
    // 0.6 x span > age and 1.5 x span < age, multiplied out so that the bounds are exact.
    if (3 * span > 5 * age) return AgeingStatus::Improving;
    if (3 * span < 2 * age) return AgeingStatus::Declining;
    return AgeingStatus::DrinkNow;
}

Rgb AgeingColour(AgeingStatus status) {
    switch (status) {
    case AgeingStatus::Improving:
        return RgbGreen;
    case AgeingStatus::DrinkNow:
        return RgbWhite;
    case AgeingStatus::Declining:
        return RgbRed;
    case AgeingStatus::None:
        break;
    }
    // Reached for None and for any value outside the enum.
    return RgbSilver;
}

AgeingLabelLook AgeingLabel(AgeingStatus status) {
    switch (status) {
    case AgeingStatus::Improving:
        return {"IMPROVING", RgbGreen, RgbWhite};
    case AgeingStatus::DrinkNow:
        return {"DRINK NOW", RgbWhite, RgbBlack};
    case AgeingStatus::Declining:
        return {"DECLINING", RgbRed, RgbWhite};
    case AgeingStatus::None:
        break;
    }
    return ClearedAgeingLabel();
}

AgeingLabelLook AgeingLabelFor(YearByte vintage, YearByte peak, YearByte currentYear) {
    return AgeingLabel(ClassifyAgeing(vintage, peak, currentYear));
}

AgeingLabelLook ClearedAgeingLabel() {
    return {"", RgbSilver, std::nullopt};
}

CellColours PeakCellColours(YearByte vintage, YearByte peak, YearByte currentYear) {
    const AgeingStatus status = ClassifyAgeing(vintage, peak, currentYear);
    if (status == AgeingStatus::None || status == AgeingStatus::DrinkNow) return {RgbWhite, RgbBlack};
    return {AgeingColour(status), RgbWhite};
}
