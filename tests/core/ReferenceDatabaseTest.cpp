#include "reference/ReferenceDatabase.h"
#include "RefFixture.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The wine of the worked example: valued at 20 dollars for its 1995 vintage in 1998, merit 8.
RefWine ExampleWine() {
    RefWine w;
    w.setValue(20.0f);
    w.setVintageAsValued(-5);
    w.setReferenceYear(-2);
    w.setWineMerit(8);
    w.setRating(8);
    return w;
}

class ReferenceDatabaseTest : public ::testing::Test {
protected:
    // The database as loaded from the small library (latest vintage 1999).
    std::unique_ptr<ReferenceDatabase> loadSmall() {
        f.writeSmallLibrary();
        return f.load();
    }

    RefFixture f;
};

} // namespace

TEST(GrowthFactor, Rules) {
    EXPECT_EQ(GrowthFactor(1.05, 0), 1.0f);
    EXPECT_EQ(GrowthFactor(1.05, -3), 1.0f);
    EXPECT_EQ(GrowthFactor(0.0, -3), 1.0f); // no years: no factor, whatever the base
    EXPECT_EQ(GrowthFactor(0.0, 2), 0.0f);
    EXPECT_EQ(GrowthFactor(-0.5, 2), 0.0f);
    EXPECT_EQ(GrowthFactor(1.05, 1), 1.05f);
    EXPECT_EQ(GrowthFactor(0.98, 2), static_cast<float>(0.98 * 0.98));
    EXPECT_FLOAT_EQ(GrowthFactor(1.05, 20), static_cast<float>(std::pow(1.05, 20)));
}

TEST_F(ReferenceDatabaseTest, WorkedExample) {
    auto db = loadSmall();
    EXPECT_EQ(db->LatestVintageYear(), 1999);
    EXPECT_EQ(f.env.CurrentYearByte, -1);
    EXPECT_DOUBLE_EQ(db->EstimateValue(ExampleWine(), MakeRefVintage(-5, 3, 8)), 21.0);
}

TEST_F(ReferenceDatabaseTest, EstimateCases) {
    auto db = loadSmall(); // current year 1999, latest vintage 1999, default rates
    struct Case {
        const char* name;
        void (*wine)(RefWine&);
        RefVintage vintage;
        double expected;
    };
    const Case cases[] = {
        {"worked example", [](RefWine&) {}, MakeRefVintage(-5, 3, 8), 21.0},
        // 20 * 1.05^2 = 22.05
        {"two years older, valued this year", [](RefWine& w) { w.setReferenceYear(-1); }, MakeRefVintage(-7, 3, 8),
         22.0},
        // Merit 0 takes the wine's merit (factor 1); taken as 0 it would give 17.5.
        {"vintage merit 0", [](RefWine&) {}, MakeRefVintage(-5, 3, 0), 21.0},
        // Wine merit 0 takes the rating 6: 20 * 1.021^3 * 1.05 = 22.35; with merit 0 it would be 25.
        {"wine merit 0",
         [](RefWine& w) {
             w.setWineMerit(0);
             w.setRating(6);
         },
         MakeRefVintage(-5, 3, 9), 22.5},
        {"both merits 0",
         [](RefWine& w) {
             w.setWineMerit(0);
             w.setRating(6);
         },
         MakeRefVintage(-5, 3, 0), 21.0},
        // No vintage: the valued one; no peak: this year, still improving.
        {"vintage and peak unknown", [](RefWine&) {}, MakeRefVintage(NoYear, NoYear, 8), 21.0},
        // Peak 1996, three years past, valued in 1998: no growth, and the 1998 value declines for
        // the one year since it was set: 20 * 0.98 = 19.6.
        {"peak three years past", [](RefWine&) {}, MakeRefVintage(-5, -4, 8), 19.5},
        // Valued in 1994: two years of growth until the 1996 peak, then two of decline -> 21.18.
        {"peak past, valued before it", [](RefWine& w) { w.setReferenceYear(-6); }, MakeRefVintage(-5, -4, 8), 21.0},
        // A younger vintage grows by rate 2: 100 * 1.03^(2 + 0) = 106.09 -> 105.
        {"younger vintage",
         [](RefWine& w) {
             w.setValue(100.0f);
             w.setReferenceYear(-1);
         },
         MakeRefVintage(-3, 5, 8), 105.0},
        {"value 0", [](RefWine& w) { w.setValue(0.0f); }, MakeRefVintage(-7, 3, 9), 0.0},
        // The stored value as it is, rounded.
        {"valued vintage unknown",
         [](RefWine& w) {
             w.setValue(24.75f);
             w.setVintageAsValued(NoYear);
         },
         MakeRefVintage(-7, 3, 9), 25.0},
        {"valued vintage 1901",
         [](RefWine& w) {
             w.setValue(24.75f);
             w.setVintageAsValued(-99);
         },
         MakeRefVintage(-7, 3, 9), 25.0},
        {"peak 1901", [](RefWine& w) { w.setValue(24.75f); }, MakeRefVintage(-7, -99, 9), 25.0},
        {"vintage 2099", [](RefWine& w) { w.setValue(24.75f); }, MakeRefVintage(99, 120, 9), 25.0},
        // No reference year: the value counts as set this year, so 20 * 1.05^0.
        {"reference year unknown", [](RefWine& w) { w.setReferenceYear(NoYear); }, MakeRefVintage(-5, 3, 8), 20.0},
        {"value not a number", [](RefWine& w) { w.setValue(std::nanf("")); }, MakeRefVintage(-5, 3, 8), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefWine w = ExampleWine();
        c.wine(w);
        EXPECT_DOUBLE_EQ(db->EstimateValue(w, c.vintage), c.expected);
    }
}

// Once the peak has passed the wine only loses value: it is never worth more than the same wine
// whose peak is this year.
TEST_F(ReferenceDatabaseTest, PassedPeakIsNotWorthMoreThanImproving) {
    auto db = loadSmall();
    f.setCurrentYear(2026);
    RefWine w = ExampleWine();
    w.setVintageAsValued(20);
    w.setReferenceYear(20);
    const double improving = db->EstimateValue(w, MakeRefVintage(20, 26, 8));
    EXPECT_DOUBLE_EQ(improving, 27.0); // 20 * 1.05^6
    for (YearByte peak = -5; peak < 26; ++peak) {
        SCOPED_TRACE(static_cast<int>(peak));
        EXPECT_LE(db->EstimateValue(w, MakeRefVintage(20, peak, 8)), improving);
    }
    // Peak 2022, valued 2020: two years of growth, then three of decline: 20.75 -> 21.
    EXPECT_DOUBLE_EQ(db->EstimateValue(w, MakeRefVintage(20, 22, 8)), 21.0);
}

// Every stock change stores the value guide it shows as the wine's value, set this year. Doing so
// must not change the guide: a wine past its peak would otherwise lose value with every bottle
// uncorked.
TEST_F(ReferenceDatabaseTest, StoringTheEstimateAsTheValueKeepsIt) {
    auto db = loadSmall();
    f.setCurrentYear(2026);
    for (YearByte peak : {YearByte(10), YearByte(20), YearByte(24), YearByte(25), YearByte(26), YearByte(30)}) {
        SCOPED_TRACE(static_cast<int>(peak));
        RefWine w = ExampleWine();
        w.setValue(60.0f);
        w.setVintageAsValued(12);
        w.setReferenceYear(18);
        const RefVintage vintage = MakeRefVintage(12, peak, 8);
        const double guide = db->EstimateValue(w, vintage);
        w.setValue(static_cast<float>(guide));
        w.setReferenceYear(26);
        EXPECT_DOUBLE_EQ(db->EstimateValue(w, vintage), guide);
    }
}

TEST_F(ReferenceDatabaseTest, RoundingOfTheEstimate) {
    auto db = loadSmall();
    struct Case {
        float x;
        double expected;
    };
    // Halves up to 25, whole dollars up to 100, then fives; ties go to the even neighbour.
    const Case cases[] = {
        {24.75f, 25.0}, {24.25f, 24.0}, {2.25f, 2.0},    {2.75f, 3.0},    {0.25f, 0.0},
        {25.0f, 25.0},  {25.5f, 26.0},  {26.5f, 26.0},   {25.25f, 25.0},  {100.0f, 100.0},
        {100.4f, 100},  {102.6f, 105},  {102.5f, 100.0}, {107.5f, 110.0}, {1234.0f, 1235.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // A wine asked for its valued vintage, valued this year, merits equal: x is the value.
        RefWine w = ExampleWine();
        w.setValue(c.x);
        w.setReferenceYear(-1);
        EXPECT_DOUBLE_EQ(db->EstimateValue(w, MakeRefVintage(-5, 3, 8)), c.expected);
    }
}

TEST_F(ReferenceDatabaseTest, LoadsTheLibrary) {
    auto db = loadSmall();
    EXPECT_TRUE(f.dialog.shown.empty());
    EXPECT_EQ(db->labelCount(), 3);
    EXPECT_EQ(db->varietyCount(), 2);
    EXPECT_EQ(db->wineryCount(), 2);
    EXPECT_EQ(db->regionCount(), 2);
    EXPECT_EQ(db->vintageCount(), 6);
    EXPECT_EQ(db->wineCount(), 2);

    const RefWine hill = db->wine(2);
    EXPECT_EQ(db->wineryName(hill.wineryIndex()), "Hollibek");
    EXPECT_EQ(db->labelName(hill.labelIndex()), "Hill of Stone");
    EXPECT_EQ(db->varietyName(hill.varietyIndex()), "Shiraz");
    EXPECT_EQ(db->wineryRegionName(hill.wineryIndex()), "AUS SA Eden Valley");
    EXPECT_EQ(hill.value(), 180.0f);
    EXPECT_EQ(db->winery(1).detailsOffset(), 100u);
    const VintageRange range = db->vintageRange(hill);
    EXPECT_EQ(range.first, 4);
    EXPECT_EQ(range.end, 6);
    EXPECT_EQ(db->vintage(range.first).vintage(), -6);
    EXPECT_EQ(db->vintage(0).vintage(), -1);
    // Slot 0 of the 1-based tables is the empty entry.
    EXPECT_EQ(db->labelName(0), "");
    EXPECT_EQ(db->winery(0).bytes, RefWinery{}.bytes);
}

TEST_F(ReferenceDatabaseTest, MissingFileIsReportedAndLoadingGoesOn) {
    struct Case {
        std::string Paths::*path;
        int (ReferenceDatabase::*count)() const;
    };
    const Case cases[] = {
        {&Paths::LabelFile, &ReferenceDatabase::labelCount},
        {&Paths::VarietyFile, &ReferenceDatabase::varietyCount},
        {&Paths::WineryFile, &ReferenceDatabase::wineryCount},
        {&Paths::RegionFile, &ReferenceDatabase::regionCount},
        {&Paths::VintageFile, &ReferenceDatabase::vintageCount},
        {&Paths::WineFile, &ReferenceDatabase::wineCount},
    };
    for (const Case& c : cases) {
        const std::string path = f.env.paths.*c.path;
        SCOPED_TRACE(path);
        f.writeSmallLibrary();
        ASSERT_TRUE(DeleteFile(path));
        f.dialog.shown.clear();
        auto db = f.load();
        ASSERT_EQ(f.dialog.shown.size(), 1u);
        EXPECT_EQ(f.dialog.shown[0].helpContext, 315);
        EXPECT_NE(f.dialog.shown[0].text.find("Cannot find " + path), std::string::npos) << f.dialog.shown[0].text;
        EXPECT_EQ(((*db).*c.count)(), 0);
        int loadedTables = 0;
        for (const Case& other : cases)
            loadedTables += ((*db).*other.count)() > 0 ? 1 : 0;
        EXPECT_EQ(loadedTables, 5);
    }
}

TEST_F(ReferenceDatabaseTest, NoFilesAtAll) {
    auto db = f.load();
    const Paths& p = f.env.paths;
    const std::vector<std::string> order = {p.LabelFile,  p.VarietyFile, p.WineryFile,
                                            p.RegionFile, p.VintageFile, p.WineFile};
    ASSERT_EQ(f.dialog.shown.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_NE(f.dialog.shown[i].text.find("Cannot find " + order[i]), std::string::npos) << i;
    EXPECT_EQ(db->LatestVintageYear(), 0);
    EXPECT_EQ(db->wineryName(1), "");
    EXPECT_EQ(db->wine(1).bytes, RefWine{}.bytes);
    EXPECT_TRUE(db->vintageRange(db->wine(1)).empty());
}

TEST_F(ReferenceDatabaseTest, OnlyWholeRecordsAreRead) {
    f.writeSmallLibrary();
    const Paths& p = f.env.paths;
    // Three labels and half of a fourth; two vintages and three bytes of a third.
    std::string labels = ReadFileText(p.LabelFile) + std::string(1, 9) + "Fourteen" + std::string(15, 'x');
    WriteFileBytes(p.LabelFile, labels);
    WriteFileBytes(p.VintageFile, ReadFileText(p.VintageFile).substr(0, 2 * 8 + 3));
    auto db = f.load();
    EXPECT_TRUE(f.dialog.shown.empty());
    EXPECT_EQ(db->labelCount(), 3);
    EXPECT_EQ(db->labelName(3), "Bin 312");
    EXPECT_EQ(db->labelName(4), "");
    EXPECT_EQ(db->vintageCount(), 2);
    EXPECT_EQ(db->vintage(2).bytes, RefVintage{}.bytes);
    // Gravel's vintages 1..3 are clipped to the one that was read.
    const VintageRange range = db->vintageRange(db->wine(1));
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.size(), 1);
}

TEST_F(ReferenceDatabaseTest, LongFilesAreReadUpToTheirMaximum) {
    f.writeSmallLibrary();
    const Paths& p = f.env.paths;
    std::vector<std::string> regions;
    for (int i = 1; i <= 105; ++i)
        regions.push_back("Region " + std::to_string(i));
    f.writeNames(p.RegionFile, regions);
    std::vector<RefWinery> wineries;
    for (int i = 1; i <= RefWineryMax + 3; ++i)
        wineries.push_back(MakeRefWinery("Winery " + std::to_string(i), static_cast<uint16_t>(i)));
    f.writeRecords(p.WineryFile, wineries);
    std::vector<RefVintage> vintages(RefVintageMax + 2, MakeRefVintage(-1, 5, 8));
    vintages.back().setVintage(7);
    f.writeRecords(p.VintageFile, vintages);

    auto db = f.load();
    EXPECT_TRUE(f.dialog.shown.empty());
    EXPECT_EQ(db->regionCount(), RefRegionMax);
    EXPECT_EQ(db->regionName(100), "Region 100");
    EXPECT_EQ(db->regionName(101), "");
    EXPECT_EQ(db->wineryCount(), RefWineryMax);
    EXPECT_EQ(db->wineryName(RefWineryMax), "Winery 2000");
    EXPECT_EQ(db->wineryRegionName(100), "Region 100");
    EXPECT_EQ(db->wineryRegionName(101), ""); // its region index lies past the regions read
    EXPECT_EQ(db->wineryName(RefWineryMax + 1), "");
    EXPECT_EQ(db->vintageCount(), RefVintageMax);
    EXPECT_EQ(db->vintage(RefVintageMax - 1).vintage(), -1);
    EXPECT_EQ(db->vintage(RefVintageMax).bytes, RefVintage{}.bytes);
}

TEST_F(ReferenceDatabaseTest, LatestVintageYear) {
    struct Case {
        int firstByte; // -1000: no vintage file
        int year;
    };
    const Case cases[] = {{-1, 1999}, {0x81, 1873}, {5, 2005}, {-1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstByte);
        f.writeSmallLibrary();
        if (c.firstByte == -1000)
            DeleteFile(f.env.paths.VintageFile);
        else
            f.writeRecords(f.env.paths.VintageFile,
                           std::vector<RefVintage>{MakeRefVintage(static_cast<YearByte>(c.firstByte), 0, 0),
                                                   MakeRefVintage(20, 0, 0)});
        EXPECT_EQ(f.load()->LatestVintageYear(), c.year);
    }
    // A vintage file without one whole record gives no year either.
    WriteFileBytes(f.env.paths.VintageFile, "\x05\x06");
    EXPECT_EQ(f.load()->LatestVintageYear(), 0);
}

TEST_F(ReferenceDatabaseTest, EmptyRegionFile) {
    f.writeSmallLibrary();
    WriteFileBytes(f.env.paths.RegionFile, "");
    auto db = f.load();
    EXPECT_TRUE(f.dialog.shown.empty());
    EXPECT_EQ(db->regionCount(), 0);
    EXPECT_EQ(db->wineryName(1), "Pendarra");
    EXPECT_EQ(db->wineryRegionName(1), "");
    EXPECT_EQ(db->wineryRegionName(2), "");
}

// Indices come from files and may be anything: out of range they give empty names, zero records
// and no vintages, never memory outside the tables.
TEST_F(ReferenceDatabaseTest, OutOfRangeSlots) {
    auto db = loadSmall();
    EXPECT_EQ(db->labelName(4), ""); // one past the labels read
    for (int slot : {-70000, -1, 7, 5000, 5001, 65535, 1 << 30}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(db->labelName(slot), "");
        EXPECT_EQ(db->varietyName(slot), "");
        EXPECT_EQ(db->regionName(slot), "");
        EXPECT_EQ(db->wineryName(slot), "");
        EXPECT_EQ(db->wineryRegionName(slot), "");
        EXPECT_EQ(db->winery(slot).bytes, RefWinery{}.bytes);
        EXPECT_EQ(db->wine(slot).bytes, RefWine{}.bytes);
        EXPECT_EQ(db->vintage(slot).bytes, RefVintage{}.bytes);
    }
    EXPECT_EQ(db->vintage(6).bytes, RefVintage{}.bytes); // one past the vintages read

    struct RangeCase {
        uint16_t first;
        uint8_t count;
        int expectedFirst, expectedEnd;
    };
    const RangeCase ranges[] = {
        {1, 3, 1, 4}, {4, 200, 4, 6}, {5, 1, 5, 6}, {6, 1, 6, 6}, {65535, 255, 6, 6}, {2, 0, 2, 2},
    };
    for (const RangeCase& r : ranges) {
        RefWine w;
        w.setFirstVintage(r.first);
        w.setVintageCount(r.count);
        const VintageRange range = db->vintageRange(w);
        EXPECT_EQ(range.first, r.expectedFirst) << r.first;
        EXPECT_EQ(range.end, r.expectedEnd) << r.first;
    }

    // A winery whose region index points past the regions: no region.
    f.writeRecords(f.env.paths.WineryFile, std::vector<RefWinery>{MakeRefWinery("Far Away", 99)});
    EXPECT_EQ(f.load()->wineryRegionName(1), "");
}
