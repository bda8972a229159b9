/*
 * Steps the numeric field texts of the Wine Reference and Zozaze pages and applies the rules that
 * follow a step. SpinButtonTable rebuilds the table of bounds, defaults, steps and follow-up
 * actions for a given year on each call, and FindSpinRow and SpinArgsFor turn a row into
 * SpinStep's arguments. SpinClick reads the row's after value to choose either a plain step
 * followed by a price copy or quantity re-split, or a vintage or peak rule that replaces the step.
 * No state is kept between calls.
 */
#include "FieldRules.h"

#include "base/Usefull.h"
#include "base/YearByte.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads the whole text (blanks around it allowed) as a decimal real: sign, digits with an optional
// point, optional exponent. Anything else, and results that are not finite, do not read.
bool readReal(std::string_view s, double& out) {
    // Blanks are cut from both ends first; a ScanDecimal return that differs from the trimmed
    // length, as when characters follow the number, means the text does not read.
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    s = s.substr(b, e - b);
    double v = 0;
    if (s.empty() || ScanDecimal(s, v) != s.size()) return false;
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string printed(const char* format, double v) {
    // A first call with no buffer measures the length; an error or empty output gives an empty
    // string. The buffer gets one extra byte for the terminator snprintf writes, which the resize
    // cuts off.
    const int n = std::snprintf(nullptr, 0, format, v);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, v);
    out.resize(static_cast<size_t>(n));
    return out;
}

// A number as the fields show it: the decimals given, and "n/a" for anything that shows as zero
// (so that neither "0.00" nor "-0" ever appears).
std::string fieldNumberText(double v, int decimals) {
    std::string text = printed(decimals == 0 ? "%.0f" : "%.2f", v);
    // No nonzero digit means the value prints as zero: 0.004 with two decimals prints "0.00" and
    // -0.3 with none prints "-0", and both come back as "n/a".
    if (text.find_first_of("123456789") == std::string::npos) return "n/a";
    size_t lead = 0;
    while (lead < text.size() && text[lead] == ' ')
        ++lead;
    return text.substr(lead);
}

std::string wholeText(long long v) {
    return std::to_string(v);
}

// A bottles-per-case count that cannot divide: 0, and negative counts (which would turn a stock
// into a negative total), stand for a case of 12.
long long caseSize(std::string_view text) {
    const long long n = TextToInt(text);
    return n <= 0 ? 12 : n;
}

std::string& fieldText(NumericTexts& t, NumericField field) {
    switch (field) {
    case NumericField::Vintage:
        return t.vintage;
    case NumericField::Peak:
        return t.peak;
    case NumericField::Value:
        return t.value;
    case NumericField::Merit:
        return t.merit;
    case NumericField::Price:
        return t.price;
    case NumericField::Cases:
        return t.quantity.cases;
    case NumericField::Bottles:
        return t.quantity.bottles;
    case NumericField::Total:
        return t.quantity.total;
    case NumericField::BottlesPerCase:
        return t.quantity.bottlesPerCase;
    }
    return t.vintage;
}

SpinArgs argsOf(SpinPage page, NumericField field, SpinDirection direction, int currentYear) {
    // The table holds a row for each of the nine fields on both pages, so every pair this file
    // passes finds one; the table is local, and only the SpinArgs copied from the row leave the
    // function.
    const std::vector<SpinRow> table = SpinButtonTable(currentYear);
    return SpinArgsFor(*FindSpinRow(table, page, field), direction);
}

// The peak's own arrow: SpinStep, and on the way down not before the vintage.
std::string peakArrow(SpinPage page, SpinDirection direction, std::string_view vintage, std::string_view peak,
                      int currentYear) {
    std::string out = SpinStep(peak, argsOf(page, NumericField::Peak, direction, currentYear));
    // Only the down arrow is bounded by the vintage: with vintage "2015" and peak "2015", down
    // steps to "2014" and PeakNotBeforeVintage gives back "2015".
    if (direction == SpinDirection::Down) out = PeakNotBeforeVintage(vintage, out);
    return out;
}

} // namespace

std::vector<SpinRow> SpinButtonTable(int currentYear) {
    const double Y = currentYear;
    using F = NumericField;
    using A = SpinAfter;
    const auto W = SpinPage::WineReference;
    const auto Z = SpinPage::Zozaze;
    // Columns after the control name are Min, Max, DefaultDown, DefaultUp and Step. With Y = 2024
    // a Wine Reference vintage runs 1900..2024 and an empty one starts at 2023. Value and Price
    // have Max 0, so they are never clamped, and their 0.5 step makes them print two decimals.
    return {
        {W, F::Vintage, "sAddWineVintage", 1900, Y, Y - 1, Y - 1, -1, A::VintageDrag},
        {W, F::Peak, "sAddWineBestAt", 1900, 2100, Y - 1, Y, -1, A::PeakNotBeforeVintage},
        {W, F::Value, "sAddWineValue", 0, 0, 15, 15, -0.5, A::CopyValueToPrice},
        {W, F::Merit, "sAddWineVR", 1, 100, 50, 50, -5, A::None},
        {W, F::Price, "sAddWinePrice", 0, 0, 15, 15, -0.5, A::None},
        {W, F::Cases, "sAddWineCases", 0, 10, 0, 0, -1, A::ReSplitFromParts},
        {W, F::Bottles, "sAddWineBottles", 0, 101, 0, 0, -1, A::ReSplitFromParts},
        {W, F::Total, "sAddWineTotal", 0, 999, 0, 0, -1, A::ReSplitFromTotal},
        {W, F::BottlesPerCase, "sAddWineBottlesPerCase", 0, 99, 12, 12, -1, A::ReSplitFromTotal},
        {Z, F::Vintage, "sZozazeVintage", 1950, Y, Y - 1, Y - 1, -1, A::PeakFollowsVintage},
        {Z, F::Peak, "sZozazeBestAt", 1950, 2050, Y - 1, Y, -1, A::PeakNotBeforeVintage},
        {Z, F::Value, "sZozazeValue", 0, 0, 15, 15, -0.5, A::None},
        {Z, F::Merit, "sZozazeVR", 1, 100, 50, 50, -5, A::None},
        {Z, F::Price, "sZozazePrice", 0, 0, 15, 15, -0.5, A::None},
        {Z, F::Cases, "sZozazeCases", 0, 10, 0, 0, -1, A::ReSplitFromParts},
        {Z, F::Bottles, "sZozazeBottles", 0, 101, 0, 0, -1, A::ReSplitFromParts},
        {Z, F::Total, "sZozazeTotal", 0, 999, 0, 0, -1, A::ReSplitFromTotal},
        {Z, F::BottlesPerCase, "sZozazeBottlesPerCase", 0, 99, 12, 12, -1, A::ReSplitFromTotal},
    };
}

// Linear search, first match; the pointer is into table and is valid only while that vector lives,
// which is why SpinClick keeps its table for the whole call.
const SpinRow* FindSpinRow(const std::vector<SpinRow>& table, SpinPage page, NumericField field) {
    for (const SpinRow& row : table)
        if (row.page == page && row.field == field) return &row;
    return nullptr;
}

const SpinRow* FindSpinRow(const std::vector<SpinRow>& table, std::string_view control) {
    for (const SpinRow& row : table)
        if (control == row.control) return &row;
    return nullptr;
}

SpinArgs SpinArgsFor(const SpinRow& row, SpinDirection direction) {
    // A row's Step is the down arrow's, so the up arrow negates it: Merit moves by -5 down and +5
    // up.
    if (direction == SpinDirection::Down) return {row.Min, row.Max, row.DefaultDown, row.Step};
    return {row.Min, row.Max, row.DefaultUp, -row.Step};
}

std::string SpinStep(std::string_view text, double Min, double Max, double Default, double Step) {
    // Trace for Value down (Min 0, Max 0, Default 15, Step -0.5): "$12.50" cleans to "12.50",
    // reads 12.5, steps to 12 and prints "12.00"; empty text and "n/a" print "15.00" with no step;
    // "abc" falls back to 15 and still steps, printing "14.50".
    double value = Default;
    if (!text.empty() && text != "n/a") {
        std::string cleaned;
        for (char c : text)
            if (c != '$' && c != '*') cleaned += c;
        if (!readReal(cleaned, value)) {
            value = Default;
            // Unreadable text is left for the user to correct unless there is a real default.
            if (!(Default > 0)) return std::string(text);
        }
        value += Step;
        // Max 0 switches off both bounds, Min included. Otherwise the clamp follows the step:
        // vintage "2024" up with Y = 2024 reaches 2025 and returns as "2024".
        if (Max != 0) {
            if (value > Max) value = Max;
            if (value < Min) value = Min;
        }
    }
    if (!std::isfinite(value)) return std::string(text);
    const bool whole = Step >= 1 || Step <= -1;
    return fieldNumberText(value, whole ? 0 : 2);
}

QuantityTexts ReSplitFromParts(const QuantityTexts& q) {
    // With 12 per case, cases "1" and bottles "14" give cases "2", bottles "2" and total "26".
    // Bottles below a full case stay as they are.
    long long bottles = TextToInt(q.bottles);
    long long cases = TextToInt(q.cases);
    const long long perCase = caseSize(q.bottlesPerCase);
    if (bottles >= perCase) {
        cases += bottles / perCase;
        bottles %= perCase;
    }
    const long long total = cases * perCase + bottles;
    return {wholeText(cases), wholeText(bottles), wholeText(total), q.bottlesPerCase};
}

QuantityTexts ReSplitFromTotal(const QuantityTexts& q) {
    const long long total = TextToInt(q.total);
    const long long perCase = caseSize(q.bottlesPerCase);
    // Total "30" with 12 per case gives 2 cases and 6 bottles; writing perCase back turns a "0"
    // bottles-per-case text into "12". Division truncates toward zero, so a total of -5 gives 0
    // cases and -5 bottles.
    return {wholeText(total / perCase), wholeText(total % perCase), wholeText(total), wholeText(perCase)};
}

QuantityTexts ReSplitAfterExit(NumericField left, const QuantityTexts& q) {
    switch (left) {
    case NumericField::Cases:
    case NumericField::Bottles:
        return ReSplitFromParts(q);
    case NumericField::Total:
    case NumericField::BottlesPerCase:
        return ReSplitFromTotal(q);
    default:
        return q;
    }
}

std::string PeakNotBeforeVintage(std::string_view vintage, std::string_view peak) {
    // A vintage of NoYear never moves the peak. Vintage "2015" with peak "2010" gives "2015"; a
    // peak of "2018" stays.
    const YearByte v = TextToYearByte(vintage);
    if (v != NoYear && v > TextToYearByte(peak)) return std::string(vintage);
    return std::string(peak);
}

std::string DragValue(std::string_view value, SpinDirection direction, double valueGrowthRate) {
    const double R = valueGrowthRate;
    double v = TextToMoney(value);
    // With R = 0.1 the down factor is 1 - 0.1 × 0.9 = 0.91, so "20.00" becomes 18.2, rounds to 18
    // and prints "18.00"; the up factor 1.1 gives "22.00".
    v *= direction == SpinDirection::Down ? 1 - R * (1 - R) : 1 + R;
    // The nearest multiple of 0.5, ties to the even multiple.
    v = std::nearbyint(v * 2) / 2;
    if (!std::isfinite(v) || v == 0) return "n/a";
    return printed("%.2f", v);
}

VintageDragTexts VintageDrag(const VintageDragTexts& texts, SpinDirection direction, const SpinContext& context) {
    VintageDragTexts out = texts;
    out.vintage =
        SpinStep(texts.vintage, argsOf(SpinPage::WineReference, NumericField::Vintage, direction, context.currentYear));
    // An unchanged vintage text, such as one already at Y on the up arrow, leaves the peak and the
    // value alone.
    if (out.vintage == texts.vintage) return out;
    // A peak of NoYear steps to the text -127, which the test below always clears.
    out.peak = SpinStep(texts.peak, 1900, 2100, -127, direction == SpinDirection::Down ? -1 : 1);
    const YearByte vintage = TextToYearByte(out.vintage);
    // Both years moved the same way, so the peak lands before the vintage only if it was before it
    // already; it is then emptied rather than raised.
    if ((vintage != NoYear && vintage > TextToYearByte(out.peak)) || out.peak == "0") out.peak.clear();
    out.value = DragValue(texts.value, direction, context.valueGrowthRate);
    return out;
}

YearPairTexts PeakFollowsVintage(const YearPairTexts& texts, SpinDirection direction, int currentYear) {
    YearPairTexts out = texts;
    out.vintage = SpinStep(texts.vintage, argsOf(SpinPage::Zozaze, NumericField::Vintage, direction, currentYear));
    // With Y = 2024, down: vintage "2010" and peak "2015" become "2009" and "2014". A peak that
    // reads as 1900 or less stays as it is.
    if (out.vintage != texts.vintage && TextToInt(texts.peak) > 1900)
        out.peak = peakArrow(SpinPage::Zozaze, direction, out.vintage, texts.peak, currentYear);
    return out;
}

NumericTexts SpinClick(SpinPage page, NumericField field, SpinDirection direction, const NumericTexts& texts,
                       const SpinContext& context) {
    NumericTexts out = texts;
    const std::vector<SpinRow> table = SpinButtonTable(context.currentYear);
    const SpinRow* row = FindSpinRow(table, page, field);
    if (!row) return out;
    // These three actions replace the plain step of the clicked field; the others step it first
    // and then run their follow-up below.
    switch (row->after) {
    case SpinAfter::VintageDrag: {
        const VintageDragTexts moved = VintageDrag({texts.vintage, texts.peak, texts.value}, direction, context);
        out.vintage = moved.vintage;
        out.peak = moved.peak;
        out.value = moved.value;
        return out;
    }
    case SpinAfter::PeakFollowsVintage: {
        const YearPairTexts moved = PeakFollowsVintage({texts.vintage, texts.peak}, direction, context.currentYear);
        out.vintage = moved.vintage;
        out.peak = moved.peak;
        return out;
    }
    case SpinAfter::PeakNotBeforeVintage:
        out.peak = peakArrow(page, direction, texts.vintage, texts.peak, context.currentYear);
        return out;
    default:
        break;
    }
    std::string& text = fieldText(out, field);
    text = SpinStep(text, SpinArgsFor(*row, direction));
    switch (row->after) {
    case SpinAfter::CopyValueToPrice:
        out.price = out.value;
        break;
    case SpinAfter::ReSplitFromParts:
        // The re-split sees the stepped text: bottles "11" up with 12 per case becomes "12" and
        // then one more case with "0" bottles.
        out.quantity = ReSplitFromParts(out.quantity);
        break;
    case SpinAfter::ReSplitFromTotal:
        out.quantity = ReSplitFromTotal(out.quantity);
        break;
    default:
        break;
    }
    return out;
}

std::string ClampMeritText(std::string_view merit, SpinPage page) {
    const int n = TextToInt(merit);
    // The pages differ only at 100: Wine Reference keeps "100" as typed while Zozaze rewrites it
    // to the same digits. Texts below the limit, negatives included, come back as they are.
    const bool over = page == SpinPage::WineReference ? n > 100 : n >= 100;
    return over ? std::string("100") : std::string(merit);
}

std::string ClampMedalText(std::string_view medal) {
    return TextToInt(medal) >= 100 ? std::string("99") : std::string(medal);
}
