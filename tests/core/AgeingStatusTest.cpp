#include "services/AgeingStatus.h"

#include <gtest/gtest.h>

namespace {

struct AgeCase {
    int vintage, peak, current; // years; 0 means no year
    AgeingStatus expected;
};

TEST(AgeingStatus, ClassifiesAtTheBoundaries) {
    using S = AgeingStatus;
    const AgeCase cases[] = {
        // Span 10: improving while age < 6, drinking from 6 to 15 inclusive, declining after.
        {1990, 2000, 1995, S::Improving},
        {1990, 2000, 1996, S::DrinkNow},
        {1990, 2000, 2005, S::DrinkNow},
        {1990, 2000, 2006, S::Declining},
        // Span 3: the bounds 1.8 and 4.5 fall between years.
        {2000, 2003, 2001, S::Improving},
        {2000, 2003, 2002, S::DrinkNow},
        {2000, 2003, 2004, S::DrinkNow},
        {2000, 2003, 2005, S::Declining},
        // Peak equal to the vintage: drink in the vintage year, declining after.
        {2010, 2010, 2010, S::DrinkNow},
        {2010, 2010, 2011, S::Declining},
        // Peak before the vintage: declining from the vintage year on.
        {2010, 2008, 2010, S::Declining},
        // A vintage in the future with a later peak.
        {2030, 2040, 2026, S::Improving},
        // No vintage or no peak: no status.
        {0, 2000, 2026, S::None},
        {1990, 0, 2026, S::None},
        {0, 0, 2026, S::None},
    };
    for (const AgeCase& c : cases)
        EXPECT_EQ(ClassifyAgeing(YearToByte(c.vintage), YearToByte(c.peak), YearToByte(c.current)), c.expected)
            << c.vintage << "/" << c.peak << " in " << c.current;
}

TEST(AgeingStatus, LabelLooks) {
    EXPECT_EQ(AgeingLabel(AgeingStatus::Improving), (AgeingLabelLook{"IMPROVING", {0, 0x80, 0}, RgbWhite}));
    EXPECT_EQ(AgeingLabel(AgeingStatus::DrinkNow), (AgeingLabelLook{"DRINK NOW", {0xFF, 0xFF, 0xFF}, RgbBlack}));
    EXPECT_EQ(AgeingLabel(AgeingStatus::Declining), (AgeingLabelLook{"DECLINING", {0xFF, 0, 0}, RgbWhite}));
    // No status: empty text on silver, font left as it was.
    EXPECT_EQ(AgeingLabel(AgeingStatus::None), (AgeingLabelLook{"", {0xC0, 0xC0, 0xC0}, std::nullopt}));
    EXPECT_EQ(ClearedAgeingLabel(), AgeingLabel(AgeingStatus::None));
    EXPECT_EQ(AgeingLabelFor(YearToByte(1990), YearToByte(2000), YearToByte(2006)).text, "DECLINING");
}

TEST(AgeingStatus, PeakCellShowsNoStatusAsWhite) {
    const YearByte now = YearToByte(2026);
    EXPECT_EQ(PeakCellColours(NoYear, YearToByte(2030), now), (CellColours{RgbWhite, RgbBlack}));
    EXPECT_EQ(PeakCellColours(YearToByte(2020), YearToByte(2040), now), (CellColours{RgbGreen, RgbWhite}));
    EXPECT_EQ(PeakCellColours(YearToByte(2020), YearToByte(2025), now), (CellColours{RgbWhite, RgbBlack}));
    EXPECT_EQ(PeakCellColours(YearToByte(2000), YearToByte(2005), now), (CellColours{RgbRed, RgbWhite}));
}

} // namespace
