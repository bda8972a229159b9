#pragma once
// Whether a stocked wine is still improving, ready to drink or past its best, from its vintage,
// its peak year and the current year. The Zozaze page shows it as a coloured label beside the
// details; the cellar list colours each row's peak cell by the same rule.

#include "base/GridRows.h"
#include "base/YearByte.h"

#include <cstdint>
#include <optional>
#include <string>

enum class AgeingStatus { None, Improving, DrinkNow, Declining };

inline constexpr Rgb RgbGreen{0x00, 0x80, 0x00};
inline constexpr Rgb RgbWhite{0xFF, 0xFF, 0xFF};
inline constexpr Rgb RgbRed{0xFF, 0x00, 0x00};
inline constexpr Rgb RgbSilver{0xC0, 0xC0, 0xC0};
inline constexpr Rgb RgbBlack{0x00, 0x00, 0x00};

// With span = peak - vintage and age = current - vintage: Improving while age < 0.6 x span,
// Declining once age > 1.5 x span, DrinkNow between (both bounds inclusive); None when the wine has
// no vintage or no peak.
AgeingStatus ClassifyAgeing(YearByte vintage, YearByte peak, YearByte currentYear);

// The status colour: green, white, red; silver for None.
Rgb AgeingColour(AgeingStatus status);

// How LblZozazeWineAge shows a status. font is empty when the label keeps its font colour.
struct AgeingLabelLook {
    std::string text;
    Rgb background;
    std::optional<Rgb> font;
    bool operator==(const AgeingLabelLook&) const = default;
};
// "IMPROVING" and "DECLINING" in white, "DRINK NOW" in black; None: empty text on silver.
AgeingLabelLook AgeingLabel(AgeingStatus status);
AgeingLabelLook AgeingLabelFor(YearByte vintage, YearByte peak, YearByte currentYear);
// The label after "Clear all Fields": empty text on silver, font unchanged.
AgeingLabelLook ClearedAgeingLabel();

// The peak cell of a cellar-list row: the same rule, but a wine without a status gets a white cell;
// black text on white, white text on green and red.
struct CellColours {
    Rgb background;
    Rgb text;
    bool operator==(const CellColours&) const = default;
};
CellColours PeakCellColours(YearByte vintage, YearByte peak, YearByte currentYear);
