// Hostile year texts through every year field: the CSV columns Vintage, Best and Ref Yr, the year
// conversions, and the field rules of both pages' vintage and peak arrows. Under the sanitizers any
// arithmetic on an unchecked year (year - 2000 of INT32_MIN, a double past int) ends the run, so
// these also pass only when every path refuses the text before it computes.

#include "base/Usefull.h"
#include "base/YearByte.h"
#include "records/ZozazeRecord.h"
#include "services/FieldRules.h"
#include "store/ZozazeCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kHostile = {
    "-2147483648", "2147483647", "2147483648", "-2147483649", "9223372036854775808",
    "-1e300",      "1e300",      "1e-300",     "nan",         "inf",
    "-inf",        "1900",       "2127",       "-0",          "0x7d0",
    "2000.5",      "1e4",        "  2001",     "2001*",       "1,999",
    "\xff\xfe",    "",           "n/a",        "-",           std::string(300, '9'),
};

// The CSV columns that hold years, by their header names.
int csvColumn(const std::string& name) {
    for (int c = 0; c < CsvColumnCount; ++c)
        if (name == CsvColumnNames[static_cast<size_t>(c)]) return c;
    return -1;
}

bool isYearOrNone(YearByte b) {
    return b == NoYear || (b >= -99 && b <= 126);
}

TEST(HostileYearsTest, CsvYearColumnsRefuseWhatIsNoYearAndStoreOnlyYears) {
    for (const char* name : {"Vintage", "Best", "Ref Yr"}) {
        const int column = csvColumn(name);
        ASSERT_GE(column, 0) << name;
        for (const std::string& text : kHostile) {
            SCOPED_TRACE(std::string(name) + " \"" + text + "\"");
            const std::string problem = CsvFieldProblem(column, text);
            // The import applies only what the check lets through: a year the record shows, or
            // none. (A "*" after a number marks it, as everywhere numbers are read.)
            ZozazeRecord r;
            ApplyCsvField(r, column, text);
            if (problem.empty()) {
                EXPECT_TRUE(Trim(text).empty() || text == "  2001" || text == "2001*") << "accepted: " << text;
                EXPECT_TRUE(isYearOrNone(r.vintage()) && isYearOrNone(r.peak()) && isYearOrNone(r.referenceYear()));
            }
        }
    }
    EXPECT_EQ(CsvFieldProblem(csvColumn("Vintage"), "-2147483648"),
              "Vintage \"-2147483648\" is not a year from 1901 to 2126");
}

TEST(HostileYearsTest, YearConversionsGiveNoYearOutsideTheByte) {
    const struct {
        int year;
        YearByte byte;
    } cases[] = {
        {INT32_MIN, NoYear}, {INT32_MAX, NoYear}, {-1, NoYear}, {0, NoYear},    {1872, NoYear},  {1873, -127},
        {1901, -99},         {2000, 0},           {2126, 126},  {2127, NoYear}, {65535, NoYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(YearToByte(c.year), c.byte);
    }
    for (const std::string& text : kHostile) {
        SCOPED_TRACE(text);
        const YearByte b = TextToYearByte(text);
        EXPECT_TRUE(b == NoYear || TextToInt(text) == b + 2000) << int(b);
        (void)YearByteText(b);
    }
}

TEST(HostileYearsTest, VintageAndPeakArrowsOfBothPagesLeaveHostileTextsAloneOrMakeAYear) {
    const SpinContext context{2026, 0.03};
    for (const std::string& text : kHostile) {
        for (const SpinPage page : {SpinPage::WineReference, SpinPage::Zozaze})
            for (const NumericField field : {NumericField::Vintage, NumericField::Peak})
                for (const SpinDirection direction : {SpinDirection::Down, SpinDirection::Up}) {
                    SCOPED_TRACE("\"" + text + "\"");
                    NumericTexts texts;
                    texts.vintage = text;
                    texts.peak = text;
                    texts.value = "25.00";
                    const NumericTexts out = SpinClick(page, field, direction, texts, context);
                    for (const std::string* year : {&out.vintage, &out.peak}) {
                        if (*year == text || year->empty()) continue;
                        const int y = TextToInt(*year);
                        EXPECT_TRUE(y >= 1900 && y <= 2126) << "stepped to " << *year;
                    }
                }
        for (const SpinDirection direction : {SpinDirection::Down, SpinDirection::Up}) {
            (void)VintageDrag({text, text, "10.00"}, direction, context);
            (void)VintageDrag({"2001", text, text}, direction, context);
            (void)PeakFollowsVintage({text, text}, direction, 2026);
            (void)PeakFollowsVintage({"2001", text}, direction, 2026);
        }
        (void)PeakNotBeforeVintage(text, "2001");
        (void)PeakNotBeforeVintage("2001", text);
    }
}

} // namespace
