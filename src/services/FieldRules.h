#pragma once
// The rules behind the numeric fields of the Wine Reference and Zozaze pages: the one stepping rule
// of every spin button, the table of bounds, defaults and steps, the quantity re-split, the year
// drags and the range clamps. Everything works on field texts: a page controller reads its fields,
// calls these functions and writes back the texts that changed (inside EditGuard). Text typed into
// a numeric field never raises an error; the rules decide what it reads as.

#include <string>
#include <string_view>
#include <vector>

enum class SpinPage { WineReference, Zozaze };
enum class SpinDirection { Down, Up };

// The numeric fields that carry a spin button.
enum class NumericField { Vintage, Peak, Value, Merit, Price, Cases, Bottles, Total, BottlesPerCase };

// What runs after SpinStep for a row of the spin-button table.
enum class SpinAfter {
    None,
    VintageDrag,          // Wine Reference vintage: the peak and the value move with it
    PeakFollowsVintage,   // Zozaze vintage: the peak moves with it
    PeakNotBeforeVintage, // either peak field, down arrow only
    CopyValueToPrice,     // Wine Reference value: the price takes the new value text
    ReSplitFromParts,     // cases and bottles
    ReSplitFromTotal,     // total and bottles per case
};

// One row of the spin-button table, with the current year already filled in.
struct SpinRow {
    SpinPage page;
    NumericField field;
    const char* control; // the edit's name, e.g. "sAddWineVintage"
    double Min;
    double Max; // 0: no bounds at all
    double DefaultDown;
    double DefaultUp;
    double Step; // the down arrow's step; the up arrow uses -Step
    SpinAfter after;
};

struct SpinArgs {
    double Min, Max, Default, Step;
};

// The spin-button table of both pages for current year Y (vintage maximum and the year defaults
// depend on it). Eighteen rows, Wine Reference first.
std::vector<SpinRow> SpinButtonTable(int currentYear);
// The row of a page's field, or nullptr.
const SpinRow* FindSpinRow(const std::vector<SpinRow>& table, SpinPage page, NumericField field);
const SpinRow* FindSpinRow(const std::vector<SpinRow>& table, std::string_view control);
// SpinStep's arguments for one arrow of a row.
SpinArgs SpinArgsFor(const SpinRow& row, SpinDirection direction);

// Steps the number in a field's text and returns the field's new text; the text comes back
// unchanged when the rule leaves the field alone (unreadable text with a Default of 0 or below).
// Empty text and "n/a" give Default without a step; "$" and "*" are ignored; the result is clamped
// to Min..Max unless Max is 0; whole numbers when |Step| >= 1, else two decimals; 0 is "n/a".
std::string SpinStep(std::string_view text, double Min, double Max, double Default, double Step);
inline std::string SpinStep(std::string_view text, const SpinArgs& a) {
    return SpinStep(text, a.Min, a.Max, a.Default, a.Step);
}

// The four quantity fields of a page.
struct QuantityTexts {
    std::string cases, bottles, total, bottlesPerCase;
    bool operator==(const QuantityTexts&) const = default;
};

// Total from cases, bottles and bottles per case; bottles beyond a case are carried into cases.
// Writes total, bottles and cases as whole numbers; bottles per case stays as typed.
QuantityTexts ReSplitFromParts(const QuantityTexts& q);
// Cases and bottles from the total; writes all four as whole numbers.
QuantityTexts ReSplitFromTotal(const QuantityTexts& q);
// The exit handler of a quantity field: cases and bottles re-split from the parts, total and
// bottles per case from the total. Any other field leaves the texts as they are.
QuantityTexts ReSplitAfterExit(NumericField left, const QuantityTexts& q);

// The numeric texts of one page that the arrows read and write.
struct NumericTexts {
    std::string vintage, peak, value, merit, price;
    QuantityTexts quantity;
    bool operator==(const NumericTexts&) const = default;
};

struct SpinContext {
    int currentYear;        // Y
    double valueGrowthRate; // R, rate 2 of the settings
};

// One click on an arrow of a page's spin button and the field rules that follow it (vintage drag,
// peak follows vintage, peak not before vintage, value copied to the price, re-split). Returns the
// page's texts afterwards. What involves other modules stays with the caller, by the row's `after`:
// the reference look-up after a Wine Reference vintage arrow, MarkZozazeModified after a Zozaze
// re-split, ScheduleRefresh.
NumericTexts SpinClick(SpinPage page, NumericField field, SpinDirection direction, const NumericTexts& texts,
                       const SpinContext& context);

// The peak field after its down arrow: the vintage text when the vintage reads as a year later
// than the peak, otherwise the peak unchanged.
std::string PeakNotBeforeVintage(std::string_view vintage, std::string_view peak);

// The Wine Reference vintage arrows: steps the vintage; when its text changed, the peak steps the
// same way and is emptied when it is not a year at or after the vintage, and the value is scaled
// (down by 1 - R(1 - R), up by 1 + R) to the nearest 0.5.
struct VintageDragTexts {
    std::string vintage, peak, value;
    bool operator==(const VintageDragTexts&) const = default;
};
VintageDragTexts VintageDrag(const VintageDragTexts& texts, SpinDirection direction, const SpinContext& context);
// The value step of the drag alone: two decimals, 0 as "n/a".
std::string DragValue(std::string_view value, SpinDirection direction, double valueGrowthRate);

// The Zozaze vintage arrows: steps the vintage; when its text changed and the peak reads as a year
// above 1900, the peak's own arrow of the same direction runs too. The value is not touched.
struct YearPairTexts {
    std::string vintage, peak;
    bool operator==(const YearPairTexts&) const = default;
};
YearPairTexts PeakFollowsVintage(const YearPairTexts& texts, SpinDirection direction, int currentYear);

// Change-handler clamps. A merit above 100 (Wine Reference) or at least 100 (Zozaze) becomes
// "100"; a medal count of 100 or more becomes "99". Other texts come back unchanged.
std::string ClampMeritText(std::string_view merit, SpinPage page);
std::string ClampMedalText(std::string_view medal);
