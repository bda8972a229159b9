// The reference modes of the match walk: the Wine Reference and Winery Reference lists, the
// look-ups of the pages and the estimate from resembling reference vintages.

#include "ListsFixture.h"
#include "base/FileIo.h"
#include "base/Usefull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using V = LibraryBuilder::Vintage;

// Fixture with a six-wine library written into the world and reloaded before each case. The order
// of addWine fixes the wine indices that the look-ups return: Gravel 1, Bin 312 2, Hill of Stone
// 3, Pencil Pine 4, Penley Phoenix 5, Koonara Phoenix 6.
struct ReferenceListsTest : ::testing::Test {
    ListsWorld w;
    LibraryBuilder library;

    void SetUp() override {
        const std::string barossa = "AUS SA Barossa Valley";
        // Gravel has five vintages, 1990 to 1996. The extra 1 on the 1996 vintage shows up in
        // column 8 of its row on the reference page.
        library.addWine("Pendarra", "Gravel", "Shiraz", barossa, WineRed, 90, 200.0f,
                        {{1990, 2005, 90}, {1991, 2006, 92}, {1992, 2008, 94}, {1994, 2010, 95}, {1996, 2012, 96, 1}});
        library.addWine("Pendarra", "Bin 312", "Cabernet Shiraz", barossa, WineRed, 85, 30.0f,
                        {{1994, 2002, 88}, {1996, 2004, 90}});
        library.addWine("Hollibek", "Hill of Stone", "Shiraz", "AUS SA Eden Valley", WineRed, 92, 150.0f,
                        {{1996, 2016, 90}});
        // A wine with no vintages at all. It still lists, with an empty vintage cell, unless a
        // vintage is typed.
        library.addWine("Yarrabi", "Pencil Pine", "Riesling", barossa, WineWhite, 80, 12.0f, {});
        // Two wines share the label Phoenix. Koonara's winery name has as many letters as Phoenix,
        // which the exact-name case relies on.
        library.addWine("Penley", "Phoenix", "Cabernet", "AUS SA Coonawarra", WineRed, 84, 25.0f,
                        {{1995, 2003, 85}, {1996, 2005, 86}});
        library.addWine("Koonara", "Phoenix", "Cabernet", "AUS SA Coonawarra", WineRed, 80, 20.0f, {{1996, 2004, 80}});
        // The builder only describes wines, so they reach the database only once they are written
        // and reloaded.
        writeLibrary();
    }

    // Cases that add wines after SetUp call this again. Without the reload, w.ref would keep the
    // tables it read before.
    void writeLibrary() {
        library.write(w);
        w.reloadLibrary();
    }

    static WineEntry filter() { return ZozazeLists::MatchAllFilter(); }

    // "winery vintage" of each row of a grid.
    static std::vector<std::string> rows(const RecordingGrid& g) {
        // Row 0 is skipped, so the list starts at row 1. Columns 4, 5 and 0 are winery, label and
        // vintage, which is the order of each "winery label vintage" string.
        std::vector<std::string> out;
        for (int r = 1; r < g.rowCount(); ++r)
            out.push_back(g.text(4, r) + " " + g.text(5, r) + " " + g.text(0, r));
        return out;
    }
};

// With nothing typed, each wine shows its newest vintages, one per wine by default. With two per
// wine the count is 2 + 2 + 1 + 1 + 2 + 1 = 9. Wines with a single vintage still give one row, and
// Pencil Pine gives one row with no year.
TEST_F(ReferenceListsTest, NothingTypedShowsTheNewestVintagesOfEachWine) {
    EXPECT_EQ(w.lists.RefreshReferenceList(filter()), "6 matching wines displayed");
    EXPECT_EQ(rows(w.referenceGrid),
              (std::vector<std::string>{"Pendarra Gravel 1996", "Pendarra Bin 312 1996", "Hollibek Hill of Stone 1996",
                                        "Yarrabi Pencil Pine ", "Penley Phoenix 1996", "Koonara Phoenix 1996"}));

    w.env.settings.setVintagesPerWine(2);
    EXPECT_EQ(w.lists.RefreshReferenceList(filter()), "9 matching wines displayed");
    EXPECT_EQ(rows(w.referenceGrid),
              (std::vector<std::string>{"Pendarra Gravel 1994", "Pendarra Gravel 1996", "Pendarra Bin 312 1994",
                                        "Pendarra Bin 312 1996", "Hollibek Hill of Stone 1996", "Yarrabi Pencil Pine ",
                                        "Penley Phoenix 1995", "Penley Phoenix 1996", "Koonara Phoenix 1996"}));
}

// The typed 1996 does not narrow a typed winery. Pendarra's five Gravel and two Bin 312 vintages
// all list, 5 + 2 = 7, in wine order and then vintage order.
TEST_F(ReferenceListsTest, ATypedWineryWithAVintageListsEveryVintageOfItsWines) {
    WineEntry f = filter();
    f.setWinery("Pendarra");
    f.setVintage(YearToByte(1996));
    EXPECT_EQ(w.lists.RefreshReferenceList(f), "7 matching wines displayed");
    EXPECT_EQ(w.referenceGrid.column(0),
              (std::vector<std::string>{"1990", "1991", "1992", "1994", "1996", "1994", "1996"}));
}

// A vintage alone keeps the five wines that have a 1996 vintage, one row each.
TEST_F(ReferenceListsTest, AVintageAloneListsThatVintageOfEveryWine) {
    WineEntry f = filter();
    f.setVintage(YearToByte(1996));
    EXPECT_EQ(w.lists.RefreshReferenceList(f), "5 matching wines displayed");
    EXPECT_EQ(rows(w.referenceGrid),
              (std::vector<std::string>{"Pendarra Gravel 1996", "Pendarra Bin 312 1996", "Hollibek Hill of Stone 1996",
                                        "Penley Phoenix 1996", "Koonara Phoenix 1996"}))
        << "the wine without vintages is left out";
}

// "pen" matches regardless of case and in either name field. It finds the wineries Pendarra and
// Penley and the label Pencil Pine, while Hollibek and Koonara fall out.
TEST_F(ReferenceListsTest, AWineryPrefixAlsoFindsLabels) {
    WineEntry f = filter();
    f.setWinery("pen");
    w.lists.RefreshReferenceList(f);
    EXPECT_EQ(rows(w.referenceGrid), (std::vector<std::string>{"Pendarra Gravel 1996", "Pendarra Bin 312 1996",
                                                               "Yarrabi Pencil Pine ", "Penley Phoenix 1996"}));
}

// On the reference page the grid has 11 columns, and the filter used is kept as that page's
// filter. A wine without vintages leaves vintage, peak, merit and value blank.
TEST_F(ReferenceListsTest, RowsShowTheVintageWithItsValueGuide) {
    w.lists.setCurrentPage(ZozazeLists::ReferencePage);
    WineEntry f = filter();
    f.setLabel("Pencil");
    w.lists.RefreshReferenceList(f);
    EXPECT_EQ(w.referenceGrid.columnCount(), 11);
    EXPECT_EQ(w.referenceGrid.row(1), (std::vector<std::string>{"", "", "", "", "Yarrabi", "Pencil Pine", "Riesling",
                                                                "AUS SA Barossa Valley", "", "", ""}));
    EXPECT_EQ(w.lists.PageFilters[ZozazeLists::ReferencePage].bytes, f.bytes);

    f.setLabel("Gravel");
    f.setVintage(YearToByte(1996));
    w.lists.RefreshReferenceList(f);
    const RefWine gravel = w.ref->wine(1);
    // Gravel's 1996 vintage is the fifth of its five, so firstVintage + 4. The value cell must
    // show exactly the database's estimate for it, formatted as money.
    const double guide = w.ref->EstimateValue(gravel, w.ref->vintage(gravel.firstVintage() + 4));
    EXPECT_EQ(w.referenceGrid.row(5),
              (std::vector<std::string>{"1996", "2012", "96", MoneyText(static_cast<float>(guide)), "Pendarra",
                                        "Gravel", "Shiraz", "AUS SA Barossa Valley", "1", "", ""}));
    // The variety cell of this row is expected to be painted dark red.
    EXPECT_EQ(w.referenceGrid.cell(6, 5).background, GridColour::DarkRed);
    ASSERT_FALSE(w.status.lines.empty());
    EXPECT_EQ(w.status.lines.back().first, ZozazeLists::ReferencePage);
}

// 120 wines, each with a 1996 vintage, all match. Both lists stop at 100 rows, which gives 101
// grid rows counting row 0, and the status text reports the cut.
TEST_F(ReferenceListsTest, ListsShowAtMostOneHundredRows) {
    LibraryBuilder big;
    for (int i = 0; i < 120; ++i)
        big.addWine("Winery " + std::to_string(i), "Label", "Shiraz", "AUS SA Barossa Valley", WineRed, 80, 10.0f,
                    {{1996, 2004, 80}});
    big.write(w);
    w.reloadLibrary();

    WineEntry f = filter();
    f.setVintage(YearToByte(1996));
    EXPECT_EQ(w.lists.RefreshReferenceList(f), "100 of 120 matching wines displayed");
    EXPECT_EQ(w.referenceGrid.rowCount(), 101);
    EXPECT_EQ(w.lists.RefreshWineryList(filter()), "100 of 120 matching wines displayed");
    EXPECT_EQ(w.wineryGrid.rowCount(), 101);
}

// The winery list ignores the vintages-per-wine setting. Each Pendarra wine appears once, with its
// newest vintage.
TEST_F(ReferenceListsTest, WineryListShowsEachWineOnceWithItsNewestVintage) {
    w.env.settings.setVintagesPerWine(3);
    WineEntry f = filter();
    f.setWinery("Pendarra");
    EXPECT_EQ(w.lists.RefreshWineryList(f), "2 matching wines displayed");
    EXPECT_EQ(rows(w.wineryGrid), (std::vector<std::string>{"Pendarra Gravel 1996", "Pendarra Bin 312 1996"}));
    EXPECT_EQ(w.status.lines.back().first, ZozazeLists::WineryPage);
}

// FindReferenceWine returns the 1-based index of the next matching wine and 0 when none is left.
// The third argument is the wine to resume after. A hit also fills CurrentWine with that wine's
// names and the matched vintage.
TEST_F(ReferenceListsTest, LookUpsResumeAfterTheLastHit) {
    WineEntry f = filter();
    f.setWinery("Pendarra");
    f.setLabel("Gravel");
    f.setVintage(YearToByte(1994));
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 0), 1);
    EXPECT_EQ(w.store.CurrentWine.vintage(), YearToByte(1994));
    EXPECT_EQ(w.store.CurrentWine.label(), "Gravel");
    EXPECT_EQ(w.store.CurrentWine.region(), "AUS SA Barossa Valley");
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 1), 0) << "no second Gravel 1994";

    f.setLabel("");
    f.setVintage(YearToByte(1996));
    // With winery Pendarra and 1996, Gravel (1) and Bin 312 (2) match. Resuming after 2 finds
    // nothing more, because the other 1996 wines belong to other wineries.
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 0), 1);
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 1), 2);
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 2), 0);

    // Without a vintage successive look-ups from the same wine step through its vintages.
    f.setVintage(NoYear);
    std::vector<std::string> steps;
    for (int at = w.lists.FindReferenceWine(f, WalkReference, 0); at;
         at = w.lists.FindReferenceWine(f, WalkReference, at))
        steps.push_back(std::to_string(at) + ":" + YearByteText(w.store.CurrentWine.vintage()));
    // Resuming from the same index returns that index again with its next vintage, until the
    // wine's vintages run out. Then the walk moves on to wine 2.
    EXPECT_EQ(steps, (std::vector<std::string>{"1:1990", "1:1991", "1:1992", "1:1994", "1:1996", "2:1994", "2:1996"}));
}

// Pencil Pine is found as wine 4 with vintage NoYear. Resuming after it ends the walk, and a typed
// vintage excludes it because it has no vintage to match.
TEST_F(ReferenceListsTest, WinesWithoutVintagesAreFoundOnlyWithoutVintageCriteria) {
    WineEntry f = filter();
    f.setLabel("Pencil Pine");
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 0), 4);
    EXPECT_EQ(w.store.CurrentWine.vintage(), NoYear);
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 4), 0);
    f.setVintage(YearToByte(1996));
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 0), 0);
}

TEST_F(ReferenceListsTest, ExactNameRefinementPassesOverAnotherNameOfTheTypedLength) {
    WineEntry f = filter();
    f.setWinery("Phoenix"); // the label of two wines; one winery name has seven letters too
    // Collects every hit of one walk, passing the exact flag through to each look-up.
    const auto hits = [&](bool exact) {
        std::vector<int> out;
        for (int at = w.lists.FindReferenceWine(f, WalkReference, 0, exact); at;
             at = w.lists.FindReferenceWine(f, WalkReference, at, exact))
            out.push_back(at);
        return out;
    };
    // With the exact refinement only Penley's two vintages match. Without it Koonara's single
    // vintage follows as wine 6.
    EXPECT_EQ(hits(true), (std::vector<int>{5, 5})) << "Penley's two vintages; Koonara is not Phoenix";
    EXPECT_EQ(hits(false), (std::vector<int>{5, 5, 6}));
    // The reference list does not apply the exact refinement, so both Phoenix wines still list.
    w.lists.RefreshReferenceList(f);
    EXPECT_EQ(rows(w.referenceGrid), (std::vector<std::string>{"Penley Phoenix 1996", "Koonara Phoenix 1996"}))
        << "the list is not refined";

    f.setWinery("PENDARRA");
    f.setLabel("gravel");
    EXPECT_EQ(w.lists.FindReferenceWine(f, WalkReference, 0), 1) << "letter case does not count";
}

// A MatchWalk hit in reference mode returns the wine index (Hill of Stone is 3). It also loads
// CurrentRecord from the reference wine, with its newest vintage and a quantity of 0.
TEST_F(ReferenceListsTest, MatchWalkLookUpLoadsTheWineIntoTheRecordBuffer) {
    WineEntry f = filter();
    f.setLabel("Hill");
    EXPECT_EQ(w.lists.MatchWalk(nullptr, f, 0, WalkReference, 1, 999), 3);
    EXPECT_EQ(w.store.CurrentRecord.winery(), "Hollibek");
    EXPECT_EQ(w.store.CurrentRecord.vintage(), YearToByte(1996));
    EXPECT_EQ(w.store.CurrentRecord.quantity(), 0);
}

TEST_F(ReferenceListsTest, EstimateAveragesTheMatchingVintagesAndIgnoresSingleOnes) {
    // Two Tawny wines whose only vintages carry peak 0 and merit 0, used for the case with no
    // peaks.
    library.addWine("Saltpan", "Para", "Tawny", "AUS SA Barossa Valley", WineFortified, 80, 40.0f, {{1996, 0, 0}});
    library.addWine("Mallee", "Old Premium", "Tawny", "AUS VIC Rutherglen", WineFortified, 80, 60.0f, {{1996, 0, 0}});
    writeLibrary();
    const RefWine gravel = w.ref->wine(1), hill = w.ref->wine(3);
    const double gravelGuide = w.ref->EstimateValue(gravel, w.ref->vintage(gravel.firstVintage() + 4));
    const double hillGuide = w.ref->EstimateValue(hill, w.ref->vintage(hill.firstVintage()));

    WineEntry e = filter();
    e.setVariety("Shiraz");
    e.setRegion("AUS SA Barossa");
    e.setVintage(YearToByte(1996));
    // Shiraz from a Barossa region in 1996 matches Gravel alone, because Hill of Stone is from
    // Eden Valley. A single matching vintage sets only count, and leaves peak, merit and value
    // empty.
    ReferenceEstimate one = w.lists.EstimateFromReference(e);
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.peak, NoYear) << "a single vintage gives no estimate";
    EXPECT_EQ(one.merit, 0);
    EXPECT_EQ(one.value, 0.0);

    e.setRegion("");
    e.setPeak(YearToByte(2050)); // ignored: the estimate replaces it
    e.setMerit(99);
    ReferenceEstimate two = w.lists.EstimateFromReference(e);
    EXPECT_EQ(two.count, 2);
    // With the region cleared, Gravel and Hill of Stone match. Their spans are 2012 - 1996 = 16
    // and 2016 - 1996 = 20, a mean of 18, so the peak is 1996 + 18 = 2014. The typed peak of 2050
    // and merit of 99 play no part.
    EXPECT_EQ(two.peak, YearToByte(2014)) << "1996 + the mean span of 16 and 20 years";
    EXPECT_EQ(two.merit, 93) << "the mean of 96 and 90";
    // The value is the mean of the two guides, rounded to a whole number.
    EXPECT_DOUBLE_EQ(two.value, static_cast<float>(std::nearbyint((gravelGuide + hillGuide) / 2)));

    e.setRating(85);
    EXPECT_EQ(w.lists.EstimateFromReference(e).merit, 85) << "a rating given is the merit";

    WineEntry tawny = filter();
    tawny.setVariety("Tawny");
    tawny.setVintage(YearToByte(1996));
    // Vintages without peaks add nothing to count, peak or merit. The value of 50 still lies
    // midway between the two wines' stored values of 40 and 60.
    ReferenceEstimate noPeaks = w.lists.EstimateFromReference(tawny);
    EXPECT_EQ(noPeaks.peak, NoYear);
    EXPECT_EQ(noPeaks.merit, 0);
    EXPECT_EQ(noPeaks.value, 50.0);
    EXPECT_EQ(noPeaks.count, 0);
}

// With the wine and vintage files gone, the list shows nothing and keeps two grid rows, no look-up
// hits, and the estimate counts nothing.
TEST_F(ReferenceListsTest, AnEmptyLibraryListsNothing) {
    for (const std::string& path : {w.env.paths.WineFile, w.env.paths.VintageFile})
        DeleteFile(path);
    w.reloadLibrary();
    EXPECT_EQ(w.lists.RefreshReferenceList(filter()), "0 matching wines displayed");
    EXPECT_EQ(w.referenceGrid.rowCount(), 2);
    EXPECT_EQ(w.lists.FindReferenceWine(filter(), WalkReference, 0), 0);
    EXPECT_EQ(w.lists.EstimateFromReference(filter()).count, 0);
}

} // namespace
