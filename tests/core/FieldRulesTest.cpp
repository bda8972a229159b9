/*
 * Tests the numeric field rules of the WineReference and Zozaze pages. SpinStep turns a field's
 * text, bounds, default and step into the new text. SpinButtonTable gives each spin control its
 * arguments per direction, with year bounds that depend on the current year. The ReSplit functions
 * keep cases, bottles, total and bottles per case consistent. SpinClick runs a step and then the
 * follow-on rules: the vintage drags the peak and value, the value is copied into the price, and
 * quantities re-split. The clamps limit merit and medal texts. The PrintTo overloads let gtest
 * print these structs in failure messages.
 */
#include "services/FieldRules.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable failure output for the text structs.
void PrintTo(const QuantityTexts& q, std::ostream* os) {
    *os << "{" << q.cases << " | " << q.bottles << " | " << q.total << " | " << q.bottlesPerCase << "}";
}

// Prints the nested quantity texts through the QuantityTexts overload so both structs read the
// same way.
void PrintTo(const NumericTexts& t, std::ostream* os) {
    *os << "{vintage " << t.vintage << ", peak " << t.peak << ", value " << t.value << ", merit " << t.merit
        << ", price " << t.price << ", quantity ";
    PrintTo(t.quantity, os);
    *os << "}";
}

namespace {

// A fixed current year keeps every year bound and default predictable; SpinButtonTable and
// kContext both take it.
constexpr int Y = 2026;
// The second value is the drag rate applied to the value when the vintage moves. For example,
// 100.00 stepped down at 0.03 gives 97.00, and 10.00 gives 9.70, which rounds to 9.50.
const SpinContext kContext{Y, 0.03};

// The numeric fields follow SpinStep's parameter order: bounds, the default for an empty or
// unreadable field, and the signed step.
struct SpinCase {
    const char* text;
    double Min, Max, Default, Step;
    const char* expected;
};

// Min and Max both 0 means the field has no bounds. A result that shows as zero becomes "n/a":
// "0.50" minus 0.5 gives "n/a". A leading "$", a trailing "*" and surrounding spaces are ignored,
// so "$20*" plus 0.5 gives "20.50". Unreadable or overflowing text becomes the default plus the
// step only when the default is above 0; otherwise it is returned unchanged. A typed count past a
// bound comes back to the bound: "15" with Max 10 gives "10".
TEST(SpinStep, FollowsTheSteppingRule) {
    const SpinCase cases[] = {
        // Money fields: no bounds, two decimals, 0 as "n/a"; an empty or "n/a" field takes the default unstepped.
        {"n/a", 0, 0, 15, 0.5, "15.00"},
        {"", 0, 0, 15, -0.5, "15.00"},
        {"15.00", 0, 0, 15, -0.5, "14.50"},
        {"0.50", 0, 0, 15, -0.5, "n/a"},
        {"$20*", 0, 0, 15, 0.5, "20.50"},
        {"0.25", 0, 0, 15, -0.5, "-0.25"}, // Max 0: no lower bound either
        {"0.501", 0, 0, 15, -0.5, "n/a"},  // shows as zero, so no "0.00"
        {" 12 ", 0, 0, 15, 0.5, "12.50"},
        // Unreadable text: the default plus the step when the default is above 0, else left alone.
        {"abc", 0, 0, 15, 0.5, "15.50"},
        {"12abc", 0, 0, 15, 0.5, "15.50"},
        {"abc", 0, 101, 0, -1, "abc"},
        {"xyz", 1900, 2100, -127, -1, "xyz"},
        {"1e999", 0, 0, 0, 0.5, "1e999"},
        // Merit: whole numbers, clamped to 1..100.
        {"5", 1, 100, 50, -5, "1"},
        {"98", 1, 100, 50, 5, "100"},
        {"", 1, 100, 50, 5, "50"},
        {"n/a", 1, 100, 50, -5, "50"},
        // Quantities: whole numbers, a typed count beyond the bounds is pulled back by one arrow.
        {"1", 0, 101, 0, -1, "n/a"},
        {"15", 0, 10, 0, 1, "10"},
        {"-4", 0, 10, 0, -1, "n/a"},
        // Years: the empty field's default is not stepped; the vintage stops at the current year.
        {"", 1900, Y, Y - 1, -1, "2025"},
        {"", 1900, Y, Y - 1, 1, "2025"},
        {"2026", 1900, Y, Y - 1, 1, "2026"},
        {"1900", 1900, Y, Y - 1, -1, "1900"},
        {"1995.6", 1900, Y, Y - 1, -1, "1995"},
        {"2000*", 1900, 2100, Y - 1, -1, "1999"},
        {"", 1900, 2100, -127, 1, "-127"},
    };
    // The message names the text and step, because several cases share the same text.
    for (const SpinCase& c : cases)
        EXPECT_EQ(SpinStep(c.text, c.Min, c.Max, c.Default, c.Step), c.expected)
            << "text '" << c.text << "' step " << c.Step;
}

// The vintage's upper bound is the current year on both pages. Peak Up defaults to Y and peak Down
// to Y-1, and the Zozaze page's lower year bound is 1950.
TEST(SpinButtonTable, RowsThatDependOnTheCurrentYear) {
    const std::vector<SpinRow> table = SpinButtonTable(Y);
    struct Expect {
        const char* control;
        SpinDirection direction;
        SpinArgs args;
    };
    const Expect rows[] = {
        {"sAddWineVintage", SpinDirection::Down, {1900, Y, Y - 1, -1}},
        {"sAddWineVintage", SpinDirection::Up, {1900, Y, Y - 1, 1}},
        {"sAddWineBestAt", SpinDirection::Down, {1900, 2100, Y - 1, -1}},
        {"sAddWineBestAt", SpinDirection::Up, {1900, 2100, Y, 1}},
        {"sZozazeVintage", SpinDirection::Down, {1950, Y, Y - 1, -1}},
        {"sZozazeBestAt", SpinDirection::Up, {1950, 2050, Y, 1}},
        {"sZozazePrice", SpinDirection::Up, {0, 0, 15, 0.5}},
        {"sAddWineBottlesPerCase", SpinDirection::Down, {0, 99, 12, -1}},
    };
    for (const Expect& e : rows) {
        const SpinRow* row = FindSpinRow(table, e.control);
        ASSERT_NE(row, nullptr) << e.control;
        const SpinArgs a = SpinArgsFor(*row, e.direction);
        EXPECT_EQ(a.Min, e.args.Min) << e.control;
        EXPECT_EQ(a.Max, e.args.Max) << e.control;
        EXPECT_EQ(a.Default, e.args.Default) << e.control;
        EXPECT_EQ(a.Step, e.args.Step) << e.control;
        // Looking a row up by page and field must return the same table entry as looking it up by
        // control name.
        EXPECT_EQ(FindSpinRow(table, row->page, row->field), row);
    }
    // A control with no spin row gives nullptr, not a default row.
    EXPECT_EQ(FindSpinRow(table, "sZozazeWinery"), nullptr);
}

// Input texts and the texts expected after the re-split.
struct SplitCase {
    QuantityTexts in;
    QuantityTexts expected;
};

// ReSplitFromParts computes the total as cases times size plus bottles, then carries whole cases.
// For example, 1 case and 14 bottles of 12 make 26, which is 2 cases and 2 bottles. Unreadable
// bottles zero all three counts. An empty or negative case size counts as 12 but is written back
// as typed.
TEST(ReSplit, FromPartsCarriesBottlesIntoCases) {
    const SplitCase cases[] = {
        {{"1", "14", "", "12"}, {"2", "2", "26", "12"}},
        {{"0", "12", "0", "12"}, {"1", "0", "12", "12"}}, // exactly one case
        {{"", "ab", "7", "12"}, {"0", "0", "0", "12"}},
        {{"", "n/a", "", "12"}, {"0", "0", "0", "12"}},
        {{"1", "5", "", ""}, {"1", "5", "17", ""}},      // empty case size counts as 12, stays as typed
        {{"0", "13", "", "-5"}, {"1", "1", "13", "-5"}}, // so does a negative one
        {{"99999", "99999", "", "65535"}, {"65536", "0", "4294901760", "65535"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(ReSplitFromParts(c.in), c.expected) << ::testing::PrintToString(c.in);
}

// ReSplitFromTotal divides the total by the case size. Unlike the parts direction, it rewrites the
// size field: "0", "-3" and "12*" all come back as "12". For example, 25 with size 0 becomes 2
// cases and 1 bottle. An unreadable total zeroes all three counts.
TEST(ReSplit, FromTotalSplitsByCaseSize) {
    const SplitCase cases[] = {
        {{"", "", "25", "0"}, {"2", "1", "25", "12"}},    {{"9", "9", "12", "6"}, {"2", "0", "12", "6"}},
        {{"9", "9", "abc", "12"}, {"0", "0", "0", "12"}}, {{"", "", "11", "12*"}, {"0", "11", "11", "12"}},
        {{"", "", "30", "-3"}, {"2", "6", "30", "12"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(ReSplitFromTotal(c.in), c.expected) << ::testing::PrintToString(c.in);
}

// Leaving Cases or Bottles re-splits from the parts, leaving Total or BottlesPerCase re-splits
// from the total, and leaving any other field changes nothing.
TEST(ReSplit, ExitHandlerPicksTheDirection) {
    const QuantityTexts q{"1", "14", "99", "12"};
    EXPECT_EQ(ReSplitAfterExit(NumericField::Cases, q), ReSplitFromParts(q));
    EXPECT_EQ(ReSplitAfterExit(NumericField::Bottles, q), ReSplitFromParts(q));
    EXPECT_EQ(ReSplitAfterExit(NumericField::Total, q), ReSplitFromTotal(q));
    EXPECT_EQ(ReSplitAfterExit(NumericField::BottlesPerCase, q), ReSplitFromTotal(q));
    EXPECT_EQ(ReSplitAfterExit(NumericField::Value, q), q);
}

struct ClickCase {
    SpinPage page;
    NumericField field;
    SpinDirection direction;
    NumericTexts in;
    NumericTexts expected;
};

// Merit is always empty here, and the default quantity is 0 cases, 1 bottle, total 1, size 12, so
// cases that ignore quantities compare equal on it.
NumericTexts texts(const char* vintage, const char* peak, const char* value = "", const char* price = "",
                   QuantityTexts q = {"0", "1", "1", "12"}) {
    return {vintage, peak, value, "", price, q};
}

// On WineReference, a vintage step moves the peak by the same year and drags the value at the
// context rate. A peak that the new vintage passes is emptied, and a vintage already at Y moves
// nothing. An empty vintage takes the default 2025 while the peak still moves by one. On Zozaze,
// the value stays put and the Zozaze bounds apply: at 1950 or at a 2050 peak nothing moves. Peak
// Down is floored at the vintage, and Peak Up is not. For quantities, bottles per case 12 down to
// 11 re-splits total 25 into 2 cases and 3 bottles, and a total of 999 stays 83*12+3.
TEST(SpinClick, ArrowsAndTheRulesThatFollowThem) {
    const auto W = SpinPage::WineReference;
    const auto Z = SpinPage::Zozaze;
    const auto Down = SpinDirection::Down;
    const auto Up = SpinDirection::Up;
    using F = NumericField;
    const ClickCase cases[] = {
        // Wine Reference vintage drags the peak and the value.
        {W, F::Vintage, Down, texts("1995", "2000", "100.00"), texts("1994", "1999", "97.00")},
        {W, F::Vintage, Up, texts("1995", "2000", "100.00"), texts("1996", "2001", "103.00")},
        {W, F::Vintage, Up, texts("1999", "1999", "n/a"), texts("2000", "2000", "n/a")},
        {W, F::Vintage, Up, texts("1995", "2000", "15.00*"), texts("1996", "2001", "15.50")},
        {W, F::Vintage, Down, texts("1995", "", "10.00"), texts("1994", "", "9.50")},    // no peak stays empty
        {W, F::Vintage, Up, texts("2000", "1998", "10.00"), texts("2001", "", "10.50")}, // peak left behind: emptied
        {W, F::Vintage, Up, texts("2026", "2030", "10.00"), texts("2026", "2030", "10.00")}, // at Y: nothing moves
        {W, F::Vintage, Down, texts("", "2030", "10.00"), texts("2025", "2029", "9.50")},
        // Zozaze vintage: the peak follows when it is a year, the value never moves.
        {Z, F::Vintage, Down, texts("1995", "2000", "100.00"), texts("1994", "1999", "100.00")},
        {Z, F::Vintage, Up, texts("1995", "", "100.00"), texts("1996", "", "100.00")},
        {Z, F::Vintage, Down, texts("1950", "1960"), texts("1950", "1960")},
        {Z, F::Vintage, Up, texts("2000", "2050"), texts("2001", "2050")},
        {Z, F::Vintage, Down, texts("2000", "1900"), texts("1999", "1900")},
        // Peak arrows: down is never left before the vintage; bounds differ by page.
        {Z, F::Peak, Down, texts("2000", "1998"), texts("2000", "2000")},
        {W, F::Peak, Down, texts("2000", "2001"), texts("2000", "2000")},
        {W, F::Peak, Up, texts("2000", "1998"), texts("2000", "1999")},
        {W, F::Peak, Down, texts("", "1998"), texts("", "1997")},
        {W, F::Peak, Up, texts("2000", "2050"), texts("2000", "2051")},
        {Z, F::Peak, Up, texts("2000", "2050"), texts("2000", "2050")},
        {Z, F::Peak, Up, texts("2000", ""), texts("2000", "2026")},
        // Only the Wine Reference value arrows copy the value into the price.
        {W, F::Value, Down, texts("", "", "15.00", "20.00"), texts("", "", "14.50", "14.50")},
        {Z, F::Value, Down, texts("", "", "15.00", "20.00"), texts("", "", "14.50", "20.00")},
        {W, F::Price, Up, texts("", "", "15.00", "n/a"), texts("", "", "15.00", "15.00")},
        // Quantity arrows re-split.
        {Z, F::Bottles, Down, texts("", "", "", "", {"0", "1", "1", "12"}),
         texts("", "", "", "", {"0", "0", "0", "12"})},
        {W, F::Bottles, Up, texts("", "", "", "", {"1", "abc", "", "12"}),
         texts("", "", "", "", {"1", "0", "12", "12"})},
        {W, F::Bottles, Up, texts("", "", "", "", {"1", "11", "", "12"}),
         texts("", "", "", "", {"2", "0", "24", "12"})},
        {Z, F::Cases, Up, texts("", "", "", "", {"0", "3", "3", "12"}), texts("", "", "", "", {"1", "3", "15", "12"})},
        {Z, F::BottlesPerCase, Down, texts("", "", "", "", {"2", "1", "25", "12"}),
         texts("", "", "", "", {"2", "3", "25", "11"})},
        {W, F::Total, Up, texts("", "", "", "", {"0", "0", "999", "12"}),
         texts("", "", "", "", {"83", "3", "999", "12"})},
    };
    // Each case starts from its own input, so no state carries from one case to the next.
    for (const ClickCase& c : cases) {
        const NumericTexts out = SpinClick(c.page, c.field, c.direction, c.in, kContext);
        EXPECT_EQ(out, c.expected) << ::testing::PrintToString(c.in);
    }
}

// Merit is clamped to 1..100 whichever page the arrow is on.
TEST(SpinClick, MeritArrowsStayWithinOneToHundred) {
    NumericTexts t = texts("", "");
    t.merit = "98";
    EXPECT_EQ(SpinClick(SpinPage::Zozaze, NumericField::Merit, SpinDirection::Up, t, kContext).merit, "100");
    t.merit = "5";
    EXPECT_EQ(SpinClick(SpinPage::WineReference, NumericField::Merit, SpinDirection::Down, t, kContext).merit, "1");
}

TEST(DragValue, RoundsToTheNearestHalfWithTiesToEven) {
    struct Case {
        const char* value;
        SpinDirection direction;
        double rate;
        const char* expected;
    };
    const Case cases[] = {
        {"10.25", SpinDirection::Up, 0, "10.00"},   {"10.75", SpinDirection::Up, 0, "11.00"},
        {"0.20", SpinDirection::Down, 0.03, "n/a"}, {"", SpinDirection::Up, 0.03, "n/a"},
        {"junk", SpinDirection::Up, 0.03, "n/a"},   {"$50.00*", SpinDirection::Down, 0.05, "47.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragValue(c.value, c.direction, c.rate), c.expected) << c.value;
}

// The vintage replaces the peak only when both are readable and the vintage is the later year. An
// empty peak with a readable vintage takes the vintage.
TEST(PeakNotBeforeVintage, OnlyAYearVintageLaterThanThePeakWins) {
    struct Case {
        const char* vintage;
        const char* peak;
        const char* expected;
    };
    const Case cases[] = {
        {"2000", "1997", "2000"}, {"1995", "1997", "1997"}, {"1997", "1997", "1997"},
        {"", "1997", "1997"},     {"abc", "1997", "1997"},  {"2000", "", "2000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeakNotBeforeVintage(c.vintage, c.peak), c.expected) << c.vintage << " " << c.peak;
}

// Merit above 100 becomes "100". A "100*" keeps its star on WineReference but loses it on Zozaze.
// Unreadable and empty texts pass through unchanged. Medal counts are capped at 99.
TEST(Clamps, MeritAndMedalCounts) {
    struct Case {
        const char* text;
        SpinPage page;
        const char* expected;
    };
    const Case merits[] = {
        {"101", SpinPage::WineReference, "100"},
        {"100*", SpinPage::WineReference, "100*"},
        {"100*", SpinPage::Zozaze, "100"},
        {"99", SpinPage::Zozaze, "99"},
        {"150*", SpinPage::WineReference, "100"},
        {"abc", SpinPage::Zozaze, "abc"},
        {"", SpinPage::Zozaze, ""},
    };
    for (const Case& c : merits)
        EXPECT_EQ(ClampMeritText(c.text, c.page), c.expected) << c.text;
    EXPECT_EQ(ClampMedalText("100"), "99");
    EXPECT_EQ(ClampMedalText("250"), "99");
    EXPECT_EQ(ClampMedalText("99"), "99");
    EXPECT_EQ(ClampMedalText("7"), "7");
    EXPECT_EQ(ClampMedalText(""), "");
}

} // namespace
