/*
 * Checks the small helpers from base/Usefull.h and two Clock formats by calling each with fixed
 * inputs and comparing the texts or numbers that come back. Most tests are plain tables of input
 * and expected result. ScanDecimal is instead compared with std::strtod over 20000 pseudo-random
 * decimal texts drawn from a fixed seed, so every run sees the same texts. The busy cursor test
 * drives a BusyCursor through a RecordingCursor and counts how often the display is switched, so
 * it depends on the order of the Begin, End and Reset calls.
 */
#include "base/Usefull.h"
#include "TestSupport.h"
#include "base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

// Zero is the special case in all three: IntText gives "0", IntTextNA gives "n/a" and IntTextBlank
// gives an empty text; other values print as plain signed decimals.
TEST(Usefull, IntTexts) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-42), "-42");
    EXPECT_EQ(IntTextNA(0), "n/a");
    EXPECT_EQ(IntTextNA(7), "7");
    EXPECT_EQ(IntTextBlank(0), "");
    EXPECT_EQ(IntTextBlank(-3), "-3");
}

// The table fixes the reading rules. A trailing '*' is allowed, but any other trailing character,
// a space included, gives 0. Leading spaces and '+' are accepted, and fractions are cut towards
// zero, so "-3.9" gives -3. Positive values above 65535 become 65535, while "-70000" stays as it
// is and "-1e999" gives INT32_MIN.
TEST(Usefull, TextToInt) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},
        {"n/a", 0},
        {"12", 12},
        {"12*", 12},
        {"12x", 0},
        {"70000", 65535},
        {"65535", 65535},
        {"-3.9", -3},
        {"3.9", 3},
        {"1e2", 100},
        {"+7", 7},
        {" 5", 5},
        {"5 ", 0},
        {"*", 0},
        {"-", 0},
        {"N/A", 0},
        {"1.5e9", 65535},
        {"-70000", -70000},
        // Beyond any double: too large is the largest, too small nothing.
        {"1e999", 65535},
        {"-1e999", INT32_MIN},
        {"1e-999", 0},
        {"0.0001e400", 65535},
        {"1000e-1003", 0},
        {".5", 0},
        {"7.", 7},
    };
    // Each failure prints its input in quotes, so the empty and space-padded cases can be told
    // apart.
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.expected) << '"' << c.text << '"';
}

// Every decimal text reads as the nearest double, the same value the C library's own conversion
// gives: short prices, long fractions, many digits, exponents.
TEST(Usefull, ScanDecimalRoundsAsTheCLibraryDoes) {
    // A fixed seed keeps the 20000 texts the same on every run, so a failing text can be
    // reproduced.
    std::mt19937_64 random(20261213);
    // Leading zeros can occur and are kept, so texts such as "007.5" are read too.
    const auto digits = [&random](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        // The integer part has 1 to 18 digits and is negative one time in four.
        std::string text = (random() % 4 == 0 ? "-" : "") + digits(1 + static_cast<int>(random() % 18));
        // Two texts in three get a fraction of 0 to 17 digits. With zero digits the text ends in a
        // bare point, as in "12.", which ScanDecimal must still consume as part of the number.
        if (random() % 3 != 0) text += "." + digits(static_cast<int>(random() % 18));
        // One text in eight gets an exponent from -40 to 39.
        if (random() % 8 == 0) text += "e" + std::to_string(static_cast<int>(random() % 80) - 40);
        double value = 0;
        // ScanDecimal returns how many characters it used, and that count must be the whole text;
        // ASSERT stops at the first text it cannot read whole.
        ASSERT_EQ(ScanDecimal(text, value), text.size()) << text;
        // Exact equality, with no tolerance: both readers must land on the same double.
        EXPECT_EQ(value, std::strtod(text.c_str(), nullptr)) << text;
    }
}

// MoneyText prints zero as "n/a" and everything else with two decimals and no grouping.
// MoneyTextPadded pads on the left to at least eight characters and prints zero as "0.00".
// DecimalText takes the number of decimals first and gives an empty text for zero.
TEST(Usefull, MoneyTexts) {
    EXPECT_EQ(MoneyText(12.5f), "12.50");
    EXPECT_EQ(MoneyText(0.0f), "n/a");
    EXPECT_EQ(MoneyText(-4.0f), "-4.00");
    EXPECT_EQ(MoneyText(1234567.0f), "1234567.00");
    EXPECT_EQ(MoneyTextPadded(12.5f), "   12.50");
    EXPECT_EQ(MoneyTextPadded(0.0f), "    0.00");
    EXPECT_EQ(MoneyTextPadded(123456.0f), "123456.00");
    EXPECT_EQ(DecimalText(1, 12.5f), "12.5");
    EXPECT_EQ(DecimalText(1, 0.0f), "");
    // With no decimals, 13.7 rounds up to 14; it is not cut to 13.
    EXPECT_EQ(DecimalText(0, 13.7f), "14");
    // Halves round to the nearest even hundredth of the float's exact value, as printf rounds.
    EXPECT_EQ(MoneyText(0.125f), "0.12");
    // Both values are exact in binary, so these are true halves: 12.5 hundredths goes down to 12,
    // and 37.5 hundredths goes up to 38.
    EXPECT_EQ(MoneyText(0.375f), "0.38");
    EXPECT_EQ(MoneyText(3.4e38f), "33999999521"); // the float's exact digits, cut to eleven
}

// Leading '*' and '$' and surrounding spaces are skipped, and a trailing '*' is allowed. A comma
// anywhere, a stray letter, or a value beyond float range such as 1e40 gives 0.
TEST(Usefull, TextToMoney) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"", 0.0f},      {"n/a", 0.0f},   {"$1,234.00", 0.0f}, {"$12.50*", 12.5f}, {"  7.25 ", 7.25f},
        {"abc", 0.0f},   {"12.5x", 0.0f}, {"-3", -3.0f},       {"**$$9", 9.0f},    {"1e40", 0.0f},
        {"1e999", 0.0f}, {"12,50", 0.0f}, {"0.1", 0.1f},       {"19.99", 19.99f},
    };
    // EXPECT_FLOAT_EQ allows a few units in the last place, so "0.1" and "19.99" need only come
    // out as the nearest float.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TextToMoney(c.text), c.expected) << '"' << c.text << '"';
}

// The prefix comes first and the text second. An empty prefix matches any text, even an empty one,
// and a prefix longer than the text fails.
TEST(Usefull, StartsWithText) {
    EXPECT_TRUE(StartsWithText("", "anything"));
    EXPECT_TRUE(StartsWithText("", ""));
    EXPECT_TRUE(StartsWithText("pen", "Penrose"));
    EXPECT_TRUE(StartsWithText("PENROSE", "penrose"));
    EXPECT_FALSE(StartsWithText("penrosex", "Penrose"));
    EXPECT_FALSE(StartsWithText("pex", "Penrose"));
    // Windows-1252 letters compare without regard to case too: "é" (0xE9) and "É" (0xC9).
    EXPECT_TRUE(StartsWithText("\xE9t", "\xC9tude"));
}

// Each space-separated word gets its first letter raised and the rest left alone, so "mcLaren"
// keeps its inner capital and runs of spaces survive. A text of a single letter stays as it is.
TEST(Usefull, CapitalizeWordsAndCase) {
    EXPECT_EQ(CapitalizeWords("my red wines"), "My Red Wines");
    EXPECT_EQ(CapitalizeWords("m"), "m");
    EXPECT_EQ(CapitalizeWords(""), "");
    EXPECT_EQ(CapitalizeWords("a  b"), "A  B");
    EXPECT_EQ(CapitalizeWords("mcLaren vale"), "McLaren Vale");
    EXPECT_EQ(UpCaseChar('a'), 'A');
    // In Windows-1252 the upper case of 0xFF sits at 0x9F, outside the usual 0x20 offset between
    // cases.
    EXPECT_EQ(UpCaseChar('\xFF'), '\x9F');
    EXPECT_EQ(UpCaseChar('\xF7'), '\xF7'); // the division sign has no upper case
    EXPECT_EQ(LowerCase("SAMPLE Zozaze.CLR"), "sample zozaze.clr");
}

// Bases of zero or below give 1, exponents of zero or below give 0, and an overflowing result
// gives 0.
TEST(Usefull, PowerOfAndTolerance) {
    EXPECT_FLOAT_EQ(PowerOf(0.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(PowerOf(-2.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(PowerOf(2.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(PowerOf(2.0f, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(PowerOf(2.0f, 3.0f), 9.0f);
    EXPECT_FLOAT_EQ(PowerOf(1000.0f, 10.0f), 0.0f); // overflow reads as a failed computation
    // The band is open at both ends: with a tolerance of 0.2 around 100 it runs from 80 to 120, so
    // 119 and 81 pass while 120 and 80 fail. A centre of zero fails even against zero.
    EXPECT_TRUE(WithinTolerance(0.2f, 100.0f, 119.0f));
    EXPECT_FALSE(WithinTolerance(0.2f, 100.0f, 120.0f));
    EXPECT_FALSE(WithinTolerance(0.2f, 100.0f, 80.0f));
    EXPECT_TRUE(WithinTolerance(0.2f, 100.0f, 81.0f));
    EXPECT_FALSE(WithinTolerance(0.2f, 0.0f, 0.0f));
    EXPECT_EQ(IntMin(3, -2), -2);
    EXPECT_EQ(IntMax(3, -2), 3);
}

TEST(Usefull, ScrambleTextIsItsOwnInverse) {
    const std::string text = "Established 1892 in the hills, 17 chars+";
    const std::string scrambled = ScrambleText(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(ScrambleText(scrambled), text);
    // Position 16 is XORed with 0 and stays; position 17 is XORed with 1.
    const std::string seventeen = "AAAAAAAAAAAAAAAAA";
    const std::string s = ScrambleText(seventeen);
    EXPECT_EQ(s[15], 'A');
    EXPECT_EQ(s[16], 'A' ^ 1);
    // The first and the seventeenth characters are XORed with the same value, 1.
    EXPECT_EQ(s[0], 'A' ^ 1);
}

// YearOfToday reads the year from the clock it is given, so a FixedClock makes the answer certain.
// The version text is only checked for containing a dot.
TEST(Usefull, VersionLineEndAndYear) {
    EXPECT_EQ(LineEnd(), "\r\n");
    const std::string v = WindowsVersionText();
    EXPECT_NE(v.find('.'), std::string::npos);
    FixedClock clock({2031, 12, 31, 23, 59, 59, 999});
    EXPECT_EQ(YearOfToday(clock), 2031);
}

// Begin calls nest: only the first one shows the hourglass, and only the End that closes the
// outermost level restores the display.
TEST(Usefull, BusyCursorNests) {
    BusyCursor busy;
    RecordingCursor display;
    busy.setDisplay(&display);
    busy.BeginBusyCursor();
    busy.BeginBusyCursor();
    EXPECT_EQ(display.hourglassShown, 1);
    busy.EndBusyCursor();
    EXPECT_EQ(display.restored, 0) << "one level is still open";
    busy.EndBusyCursor();
    EXPECT_EQ(display.restored, 1);
    busy.EndBusyCursor(); // unbalanced end: nothing happens
    EXPECT_EQ(display.restored, 1);
    EXPECT_EQ(busy.depth(), 0);

    busy.BeginBusyCursor();
    busy.BeginBusyCursor();
    busy.BeginBusyCursor();
    // Three open levels close with a single restore, which takes the count from 1 to 2.
    busy.ResetBusyCursor();
    EXPECT_EQ(busy.depth(), 0);
    EXPECT_EQ(display.restored, 2);
    busy.ResetBusyCursor(); // nothing to reset
    EXPECT_EQ(display.restored, 2);
}

// The day is padded to two digits and the month is given as three letters. The time shows hours
// and minutes with a colon and the seconds after a dot; the milliseconds are dropped.
TEST(Clock, Formats) {
    const DateTime t{2026, 3, 7, 9, 5, 3, 7};
    EXPECT_EQ(ShortDateText(t), "07 Mar 2026");
    EXPECT_EQ(LongTimeText(t), "09:05.03");
}
