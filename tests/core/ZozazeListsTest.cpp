// The cellar list: selection criteria, rows, colours, totals and status line, the row limit and
// the look-up that walks the same criteria one record at a time.

#include "ListsFixture.h"
#include "base/Usefull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test gets its own ListsWorld, so records, settings and the grid never carry over from one
// test to the next.
struct ZozazeListsTest : ::testing::Test {
    ListsWorld w;

    // The record slots listed, in row order.
    std::vector<int> listedSlots() const {
        // Row 0 is the heading, so the walk starts at row 1. Rows whose rowSlot is 0, such as the
        // single blank row of an empty list, are left out, which makes an empty result compare
        // equal to {}.
        std::vector<int> out;
        for (int r = 1; r < w.zozazeGrid.rowCount(); ++r)
            if (w.lists.rowSlot(r)) out.push_back(w.lists.rowSlot(r));
        return out;
    }

    // Six wines that differ in every criterion. Slot 4 and 6 have no stock.
    void putCriteriaCellar() {
        // Record a is the only one with gold, silver and trophies, and its peak of 2003 is singled
        // out by the peak case. The winery "Pendarra" starts with "pen", so a winery prefix
        // selects it.
        ZozazeRecord a = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 100.0f, 6);
        a.setPeak(YearToByte(2003));
        a.setMerit(90);
        a.setGold(2);
        a.setSilver(1);
        a.setTrophies(1);
        a.setLocation("Rack A");
        ZozazeRecord b = MakeCellarRecord(2, "Hollibek", "Hill of Stone", "Shiraz", 1996, 50.0f, 2);
        b.setRegion("AUS SA Eden Valley");
        b.setPeak(YearToByte(2010));
        b.setTypeFlags(6);
        b.setRating(80);
        b.setMerit(85);
        b.setLocation("Rack B");
        // Record c has vintage 0 and type 0. The cases show that type 0 passes every type mask,
        // and that a record without a vintage is still listed when no vintage is asked for.
        ZozazeRecord c = MakeCellarRecord(3, "Leewood", "Art Series", "Chardonnay", 0, 30.0f, 1);
        c.setRegion("AUS WA Margaret River");
        c.setTypeFlags(0);
        c.setRating(0);
        c.setLocation("Cellar");
        // Record d has stock 0, so it is listed only when the filter's stock is 0. Its winery is
        // in lower case, so the "PEN" case shows that winery matching ignores case.
        ZozazeRecord d = MakeCellarRecord(4, "penley", "Phoenix", "Cabernet", 1998, 20.0f, 0);
        d.setRegion("AUS SA Coonawarra");
        d.setTypeFlags(8);
        d.setRating(95);
        // Record e's winery does not start with "pen", but its label "Pencil Pine" does. With no
        // label given, winery text also tries labels, so e is still selected.
        ZozazeRecord e = MakeCellarRecord(5, "Yarrabi", "Pencil Pine", "Riesling", 1997, 15.0f, 3);
        e.setRegion("AUS SA Eden Valley");
        e.setTypeFlags(2);
        e.setRating(85);
        e.setLocation("rack c");
        // Record f's winery starts with an accented byte, and the filter "CH\xC2T" matches it only
        // if the accented letter is upper-cased too. f has no stock, so that case also sets stock
        // 0.
        ZozazeRecord f = MakeCellarRecord(6, "Ch\xE2teau Tanunda", "Old Vine", "Semillon", 1994, 25.0f, 0);
        w.putRecords({a, b, c, d, e, f});
    }
};

// One row of the table: a name printed when the case fails, a change applied to a match-all
// filter, and the slots expected in row order.
struct CriteriaCase {
    const char* name;
    std::function<void(WineEntry&)> set;
    std::vector<int> listed;
};

TEST_F(ZozazeListsTest, EachCriterionSelectsItsRecords) {
    putCriteriaCellar();
    // Worked examples: type mask 2 keeps b (flags 6 share bit 2), c (type 0) and e (flags 2),
    // giving {2, 3, 5}. Minimum rating 85 keeps e at exactly 85 and drops b at 80, so the minimum
    // is inclusive. "aus sa" keeps a, b and e, while d in Coonawarra drops out for its zero stock.
    const std::vector<CriteriaCase> cases = {
        {"match all", [](WineEntry&) {}, {1, 2, 3, 5}},
        {"stock 0 lists records without stock", [](WineEntry& f) { f.setStock(0); }, {1, 2, 3, 4, 5, 6}},
        {"winery prefix or label prefix", [](WineEntry& f) { f.setWinery("pen"); }, {1, 5}},
        {"winery in capitals", [](WineEntry& f) { f.setWinery("PEN"), f.setStock(0); }, {1, 4, 5}},
        {"accented capitals", [](WineEntry& f) { f.setWinery("CH\xC2T"), f.setStock(0); }, {6}},
        {"label given: winery text no longer tries labels",
         [](WineEntry& f) { f.setWinery("pen"), f.setLabel("g"); },
         {1}},
        {"label", [](WineEntry& f) { f.setLabel("HILL"); }, {2}},
        {"variety", [](WineEntry& f) { f.setVariety("shiraz"); }, {1, 2}},
        {"region", [](WineEntry& f) { f.setRegion("aus sa"); }, {1, 2, 5}},
        {"longer region", [](WineEntry& f) { f.setRegion("AUS SA Eden"); }, {2, 5}},
        {"type white: shared bit and type 0", [](WineEntry& f) { f.setTypeFlags(2); }, {2, 3, 5}},
        {"type red", [](WineEntry& f) { f.setTypeFlags(1); }, {1, 3}},
        {"type sparkling", [](WineEntry& f) { f.setTypeFlags(4); }, {2, 3}},
        {"type mask 0 keeps type 0 only", [](WineEntry& f) { f.setTypeFlags(0); }, {3}},
        {"minimum rating", [](WineEntry& f) { f.setRating(85); }, {1, 5}},
        {"vintage", [](WineEntry& f) { f.setVintage(YearToByte(1996)); }, {2}},
        {"peak", [](WineEntry& f) { f.setPeak(YearToByte(2003)); }, {1}},
        {"vintage wins over peak",
         [](WineEntry& f) { f.setVintage(YearToByte(1996)), f.setPeak(YearToByte(2003)); },
         {2}},
        {"minimum merit", [](WineEntry& f) { f.setMerit(86); }, {1}},
        {"minimum gold", [](WineEntry& f) { f.setGold(1); }, {1}},
        {"minimum silver", [](WineEntry& f) { f.setSilver(1); }, {1}},
        {"minimum bronze", [](WineEntry& f) { f.setBronze(1); }, {}},
        {"minimum trophies", [](WineEntry& f) { f.setTrophies(1); }, {1}},
        {"location", [](WineEntry& f) { f.setLocation("RACK"); }, {1, 2, 5}},
        {"minimum stock", [](WineEntry& f) { f.setStock(3); }, {1, 5}},
        {"typed winery drops the vintage",
         [](WineEntry& f) { f.setWinery("hol"), f.setVintage(YearToByte(1995)); },
         {2}},
        {"typed label drops merit and medals",
         [](WineEntry& f) { f.setLabel("hill"), f.setMerit(99), f.setGold(5), f.setPeak(YearToByte(2050)); },
         {2}},
        {"typed winery keeps the trophies", [](WineEntry& f) { f.setWinery("pen"), f.setTrophies(1); }, {1}},
    };
    // Each case starts from a fresh match-all filter, so the changes made by one case never leak
    // into the next.
    for (const CriteriaCase& c : cases) {
        WineEntry filter = ZozazeLists::MatchAllFilter();
        c.set(filter);
        // RefreshZozazeList rebuilds the grid and the row-to-slot map from the filter. listedSlots
        // then reads that map back.
        w.lists.RefreshZozazeList(filter);
        EXPECT_EQ(listedSlots(), c.listed) << c.name;
    }
}

// The list and the look-up treat vintage differently once a winery is typed. The list drops the
// vintage criterion, but NextMatchingRecord keeps it.
TEST_F(ZozazeListsTest, LookUpKeepsVintageCriteriaWithATypedWinery) {
    w.putRecords({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 100.0f, 6),
                  MakeCellarRecord(2, "Pendarra", "Gravel", "Shiraz", 1996, 110.0f, 4)});
    WineEntry filter = ZozazeLists::MatchAllFilter();
    filter.setWinery("Pendarra");
    filter.setVintage(YearToByte(1996));

    w.lists.RefreshZozazeList(filter);
    EXPECT_EQ(listedSlots(), (std::vector<int>{1, 2})) << "the list shows every vintage";
    // A search starting after slot 0 finds slot 2, the 1996 vintage. A search starting after slot
    // 2 returns 0, meaning no further match.
    EXPECT_EQ(w.lists.NextMatchingRecord(0, filter), 2) << "the look-up finds the vintage asked for";
    EXPECT_EQ(w.lists.NextMatchingRecord(2, filter), 0);
}

// The filter value is 100, and the tolerance is a fraction of it with both bounds excluded. At
// 0.25 the window is 75 to 125, so 75 and 125 are dropped and 76 to 120 are kept. At 0.5 the
// window is 50 to 150, keeping 51 to 145. At 0 nothing is listed.
TEST_F(ZozazeListsTest, ValueCriterionUsesTheGuideWithinTheToleranceExclusive) {
    const float values[] = {50, 51, 74, 75, 76, 80, 81, 115, 120, 125, 130, 145, 150};
    std::vector<ZozazeRecord> records;
    for (float v : values)
        records.push_back(MakeCellarRecord(static_cast<int>(records.size()) + 1, "W", "L", "V", 1996, v, 1));
    w.putRecords(records);

    const struct {
        double tolerance;
        std::vector<int> listedValues;
    } cases[] = {
        {0.25, {76, 80, 81, 115, 120}},
        {0.5, {51, 74, 75, 76, 80, 81, 115, 120, 125, 130, 145}},
        {0.0, {}},
    };
    for (const auto& c : cases) {
        // The tolerance is set through rate 5 of the settings before each refresh. The same
        // records are refreshed under each tolerance.
        w.env.settings.setRate(5, c.tolerance);
        WineEntry filter = ZozazeLists::MatchAllFilter();
        filter.setValue(100.0f);
        w.lists.RefreshZozazeList(filter);
        std::vector<int> listed;
        for (int s : listedSlots())
            listed.push_back(static_cast<int>(w.store.slot(s).value()));
        EXPECT_EQ(listed, c.listedValues) << "tolerance " << c.tolerance;
    }
}

// Records with reference year 0 are upgraded when listed. Record old takes its old full year 1997,
// and its wine merit, rating and merit are scaled from 8, 9 and 7 to 80, 90 and 70. Its gold byte
// 0xFF, a negative count, becomes 0.
TEST_F(ZozazeListsTest, UpgradesOldValuesOfListedRecordsWithoutMarkingTheCellarModified) {
    ZozazeRecord old = MakeCellarRecord(1, "Old", "Format", "Shiraz", 1990, 20.0f, 3);
    old.setReferenceYear(0);
    old.setOldReferenceYear(1997);
    old.setWineMerit(8);
    old.setRating(9);
    old.setMerit(7);
    old.setGold(0xFF); // a negative count
    ZozazeRecord older = MakeCellarRecord(2, "Older", "Format", "Shiraz", 1990, 20.0f, 3);
    older.setReferenceYear(0);
    older.setRating(0);
    ZozazeRecord hidden = MakeCellarRecord(3, "Hidden", "Empty", "Shiraz", 1990, 20.0f, 0);
    hidden.setReferenceYear(0);
    hidden.setRating(9);
    w.putRecords({old, older, hidden});

    w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter());

    const ZozazeRecord& r1 = w.store.slot(1);
    EXPECT_EQ(r1.referenceYear(), YearToByte(1997));
    EXPECT_EQ(r1.wineMerit(), 80);
    EXPECT_EQ(r1.rating(), 90);
    EXPECT_EQ(r1.merit(), 70);
    EXPECT_EQ(r1.gold(), 0);
    // Without an old full year the library's newest vintage year is taken (1999 here).
    EXPECT_EQ(w.store.slot(2).referenceYear(), YearToByte(1999));
    // A rating of 0 stays 0 after the upgrade, since scaling zero gives zero.
    EXPECT_EQ(w.store.slot(2).rating(), 0);
    // Record hidden has no stock, so it is not listed and keeps its old rating of 9.
    EXPECT_EQ(w.store.slot(3).rating(), 9) << "records that are not listed stay as they are";
    // The upgrade rewrites the slots in memory but leaves the modified flag false.
    EXPECT_FALSE(w.store.ZozazeModified);
}

// Record b is vintage 1993 but was valued as 1996 at $90. The reference estimate for the older
// vintage comes out above 90. The look-up puts that estimate into CurrentRecord and CurrentWine
// while the slot keeps its stored 90.
TEST_F(ZozazeListsTest, LookUpLoadsTheRecordWithItsValueGuide) {
    ZozazeRecord a = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1996, 100.0f, 6);
    ZozazeRecord b = MakeCellarRecord(2, "Pendarra", "Gravel", "Shiraz", 1993, 100.0f, 2);
    b.setVintageAsValued(YearToByte(1996)); // valued for 1996: the older vintage is worth more
    b.setValue(90.0f);
    b.setLocation("Rack B");
    w.putRecords({a, b});

    WineEntry filter = ZozazeLists::MatchAllFilter();
    filter.setVintage(YearToByte(1993));
    ASSERT_EQ(w.lists.NextMatchingRecord(0, filter), 2);

    // The guide is computed from the record's own reference wine and vintage, the same inputs the
    // look-up uses, so the two results can be compared exactly.
    const double guide = w.ref->EstimateValue(b.refWine(), b.refVintage());
    EXPECT_GT(guide, 90.0);
    ZozazeRecord expected = w.store.slot(2);
    expected.setValue(static_cast<float>(guide));
    // CurrentRecord must equal the slot byte for byte, except for the value, which is replaced by
    // the guide.
    EXPECT_EQ(w.store.CurrentRecord.bytes, expected.bytes);
    EXPECT_EQ(w.store.CurrentWine.winery(), "Pendarra");
    EXPECT_EQ(w.store.CurrentWine.vintage(), YearToByte(1993));
    EXPECT_FLOAT_EQ(w.store.CurrentWine.value(), static_cast<float>(guide));
    EXPECT_EQ(w.store.CurrentWine.refWinery().name(), "Pendarra") << "the winery entry of the record's winery index";
    // storedValue keeps the value read from the slot, $90, apart from the guide now held in
    // CurrentRecord.
    EXPECT_FLOAT_EQ(w.lists.storedValue(), 90.0f);
    EXPECT_FLOAT_EQ(w.store.slot(2).value(), 90.0f) << "the stored value is not replaced";
}

// The list has twelve columns with the heading in row 0. Prices show two decimals and a zero medal
// count shows an empty cell, as with silver "" in row 1.
TEST_F(ZozazeListsTest, RowsShowTheRecordWithTheHeadingAbove) {
    ZozazeRecord a = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1996, 100.0f, 6);
    a.setPeak(YearToByte(2010));
    a.setMerit(95);
    a.setWineMerit(95);
    a.setGold(3);
    a.setBronze(1);
    ZozazeRecord nv = MakeCellarRecord(2, "Saltpan", "Para", "Tawny", 0, 40.0f, 2);
    nv.setMerit(90);
    nv.setGold(4);
    w.putRecords({a, nv});

    w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter());

    // The trailing empty row appears only when nothing is listed, as the empty-cellar test shows.
    EXPECT_EQ(w.zozazeGrid.rowCount(), 3) << "heading and two rows; the trailing empty row is gone";
    EXPECT_EQ(w.zozazeGrid.row(0),
              (std::vector<std::string>{"Vintage", "Peak", "Merit", "$", "Winery", "Label", "Variety", "Region", "Gold",
                                        "Silver", "Bronze", "Stock"}));
    EXPECT_EQ(w.zozazeGrid.row(1), (std::vector<std::string>{"1996", "2010", "95", "100.00", "Pendarra", "Gravel",
                                                             "Shiraz", "AUS SA Barossa Valley", "3", "", "1", "6"}));
    // A wine without a vintage shows its own medals, as its details do.
    EXPECT_EQ(w.zozazeGrid.row(2), (std::vector<std::string>{"", "", "", "", "Saltpan", "Para", "Tawny",
                                                             "AUS SA Barossa Valley", "4", "", "", "2"}));
    EXPECT_EQ(w.zozazeGrid.outOfRange, 0);
}

// The Variety cell, column 6, is coloured by type. From the cases: type 15 comes out dark red like
// red wine, type 6 comes out white like white wine rather than teal, type 0 comes out purple like
// type 8, and an empty variety stays white on black whatever its type.
TEST_F(ZozazeListsTest, VarietyCellShowsTheType) {
    const struct {
        uint8_t type;
        const char* variety;
        Rgb background, text;
    } cases[] = {
        {1, "Shiraz", GridColour::DarkRed, GridColour::White},
        {2, "Riesling", GridColour::White, GridColour::Black},
        {4, "Pinot", GridColour::Teal, GridColour::White},
        {8, "Tawny", GridColour::Purple, GridColour::White},
        {0, "Mystery", GridColour::Purple, GridColour::White},
        {15, "Unknown", GridColour::DarkRed, GridColour::White},
        {6, "Blanc de Blancs", GridColour::White, GridColour::Black},
        {1, "", GridColour::White, GridColour::Black},
    };
    std::vector<ZozazeRecord> records;
    for (const auto& c : cases) {
        ZozazeRecord r = MakeCellarRecord(static_cast<int>(records.size()) + 1, "W", "L", c.variety, 1996, 10, 1);
        r.setTypeFlags(c.type);
        records.push_back(r);
    }
    w.putRecords(records);
    w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter());
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Column 6 is Variety in the heading. Row i + 1 holds case i because every record has
        // stock 1 and the rows follow slot order.
        const auto& cell = w.zozazeGrid.cell(6, static_cast<int>(i) + 1);
        EXPECT_EQ(cell.background, cases[i].background) << "type " << int(cases[i].type) << " " << cases[i].variety;
        EXPECT_EQ(cell.foreground, cases[i].text) << "type " << int(cases[i].type) << " " << cases[i].variety;
    }
}

// With age = 1999 - vintage and span = peak - vintage, the cell is green when age < 0.6 * span and
// red when age > 1.5 * span. Otherwise, or when either year is missing, it stays white on black.
TEST_F(ZozazeListsTest, PeakCellShowsTheAgeAgainstTheSpanToThePeak) {
    // The current year is 1999.
    const struct {
        int vintage, peak;
        Rgb background, text;
    } cases[] = {
        {1995, 2003, GridColour::Green, GridColour::White}, // age 4 of span 8
        {1994, 2004, GridColour::Green, GridColour::White}, // 5 < 0.6 * 10
        {1993, 2003, GridColour::White, GridColour::Black}, // 6 is not below 0.6 * 10
        {1990, 1996, GridColour::White, GridColour::Black}, // 9 = 1.5 * 6
        {1990, 1995, GridColour::Red, GridColour::White},   // 9 > 1.5 * 5
        {1990, 0, GridColour::White, GridColour::Black},    // no peak
        {0, 2003, GridColour::White, GridColour::Black},    // no vintage
    };
    std::vector<ZozazeRecord> records;
    for (const auto& c : cases) {
        ZozazeRecord r = MakeCellarRecord(static_cast<int>(records.size()) + 1, "W", "L", "V", c.vintage, 10, 1);
        // A peak of 0 in the table stands for no peak and is written as NoYear rather than
        // converted to a year.
        r.setPeak(c.peak ? YearToByte(c.peak) : NoYear);
        records.push_back(r);
    }
    w.putRecords(records);
    w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter());
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Column 1 is Peak in the heading.
        const auto& cell = w.zozazeGrid.cell(1, static_cast<int>(i) + 1);
        EXPECT_EQ(cell.background, cases[i].background) << cases[i].vintage << "-" << cases[i].peak;
        EXPECT_EQ(cell.foreground, cases[i].text) << cases[i].vintage << "-" << cases[i].peak;
    }
}

// An empty cellar keeps the heading plus one row of twelve blank cells. The status text is sent
// once to the status line with code 0 and is also returned.
TEST_F(ZozazeListsTest, EmptyCellarShowsTheHeadingAndOneEmptyRow) {
    const std::string status = w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter());
    // The money amount is padded to eight characters, so $0.00 shows as "$    0.00" and $700.00 as
    // "$  700.00".
    EXPECT_EQ(status, "0 matching wines displayed  (0 bottles valued at $    0.00)");
    EXPECT_EQ(w.zozazeGrid.rowCount(), 2);
    EXPECT_EQ(w.zozazeGrid.row(1), std::vector<std::string>(12));
    ASSERT_EQ(w.status.lines.size(), 1u);
    EXPECT_EQ(w.status.lines[0], std::make_pair(0, status));
}

// The totals count only listed records. a gives 6 bottles at $100, $600. nv gives 2 bottles at
// $50, $100. none has no stock and is not listed. That makes 8 bottles and $700.
TEST_F(ZozazeListsTest, StatusLineCountsBottlesAndTheirValueGuide) {
    ZozazeRecord a = MakeCellarRecord(1, "A", "L", "V", 1996, 100.0f, 6);
    ZozazeRecord nv = MakeCellarRecord(2, "B", "L", "V", 0, 50.0f, 2); // counted though its $ cell is empty
    ZozazeRecord none = MakeCellarRecord(3, "C", "L", "V", 1996, 70.0f, 0);
    w.putRecords({a, nv, none});
    EXPECT_EQ(w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter()),
              "2 matching wines displayed  (8 bottles valued at $  700.00)");
    EXPECT_EQ(w.lists.bottleTotal(), 8);
}

// The limit caps only the rows. The count and the totals cover every match: for 12 records with 2
// bottles at $10 each, the status reads "10 of 12" with 24 bottles and $240. When the count equals
// the limit, the "of" form is dropped.
TEST_F(ZozazeListsTest, RowLimitShowsTheFirstRowsAndCountsTheRest) {
    const struct {
        int records, limit;
        const char* status;
    } cases[] = {
        {1000, 999, "999 of 1000 matching wines displayed  (2000 bottles valued at $20000.00)"},
        {12, 10, "10 of 12 matching wines displayed  (24 bottles valued at $  240.00)"},
        {10, 10, "10 matching wines displayed  (20 bottles valued at $  200.00)"},
    };
    for (const auto& c : cases) {
        std::vector<ZozazeRecord> records;
        for (int i = 1; i <= c.records; ++i)
            records.push_back(MakeCellarRecord(i, "W" + std::to_string(i), "L", "V", 1996, 10.0f, 2));
        w.putRecords(records);
        w.env.settings.setListLimit(c.limit);
        EXPECT_EQ(w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter()), c.status);
        const int shown = std::min(c.records, c.limit);
        EXPECT_EQ(w.zozazeGrid.rowCount(), shown + 1);
        // The last shown row maps to its slot, and the row after it maps to 0.
        EXPECT_EQ(w.lists.rowSlot(shown), shown);
        EXPECT_EQ(w.lists.rowSlot(shown + 1), 0);
        // matchCount counts every match, including those beyond the row limit.
        EXPECT_EQ(w.lists.matchCount(), c.records);
    }
}

// Beta has no stock and is skipped, so row 2 shows slot 3. Row 0 and a negative row both map to 0.
TEST_F(ZozazeListsTest, RowSlotsMapRowsToTheRecordsShown) {
    w.putRecords({MakeCellarRecord(1, "Alpha", "L", "V", 1996, 10, 1),
                  MakeCellarRecord(2, "Beta", "L", "V", 1996, 10, 0),
                  MakeCellarRecord(3, "Gamma", "L", "V", 1996, 10, 1)});
    w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter());
    EXPECT_EQ(w.lists.rowSlot(0), 0) << "the heading shows no record";
    EXPECT_EQ(w.lists.rowSlot(1), 1);
    EXPECT_EQ(w.lists.rowSlot(2), 3);
    EXPECT_EQ(w.lists.rowSlot(-1), 0);

    // A look-up in between (the add-wine page, the export) leaves the map of the list alone.
    w.lists.NextMatchingRecord(0, ZozazeLists::MatchAllFilter());
    EXPECT_EQ(w.lists.rowSlot(2), 3);
}

// PageFilters holds one filter per page. Each starts as match-all, and RefreshZozazeList stores
// the filter it was given under the current page, vintage included.
TEST_F(ZozazeListsTest, ListsRememberTheirSelectionForThePage) {
    w.putRecords({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1996, 10, 1)});
    WineEntry filter = ZozazeLists::MatchAllFilter();
    filter.setWinery("Pen");
    filter.setVintage(YearToByte(1990));
    const WineEntry all = ZozazeLists::MatchAllFilter();
    for (const WineEntry& slot : w.lists.PageFilters)
        EXPECT_EQ(slot.bytes, all.bytes) << "every page starts from the match-all selection";

    w.lists.RefreshZozazeList(filter);
    EXPECT_EQ(w.lists.PageFilters[0].bytes, filter.bytes) << "stored as given, vintage included";

    WineEntry other = ZozazeLists::MatchAllFilter();
    other.setWinery("Hen");
    w.lists.NextMatchingRecord(0, other);
    EXPECT_EQ(w.lists.PageFilters[0].bytes, filter.bytes) << "a look-up stores nothing";

    // After the switch to page 7, the refresh stores into entry 7 and leaves the filter already
    // stored for page 0 as it was.
    w.lists.setCurrentPage(7);
    w.lists.RefreshZozazeList(other);
    EXPECT_EQ(w.lists.PageFilters[7].bytes, other.bytes);
    EXPECT_EQ(w.lists.PageFilters[0].bytes, filter.bytes);
}

// The look-up steps from each found slot to the next match: slot 2 has no stock and is skipped,
// and the loop ends when 0 comes back.
TEST_F(ZozazeListsTest, LookUpsStepThroughTheMatchesInSlotOrder) {
    w.putRecords({MakeCellarRecord(1, "A", "L", "V", 1996, 10, 1), MakeCellarRecord(2, "B", "L", "V", 1996, 10, 0),
                  MakeCellarRecord(3, "C", "L", "V", 1996, 10, 4)});
    const WineEntry all = ZozazeLists::MatchAllFilter();
    std::vector<int> found;
    for (int s = w.lists.NextMatchingRecord(0, all); s; s = w.lists.NextMatchingRecord(s, all))
        found.push_back(s);
    EXPECT_EQ(found, (std::vector<int>{1, 3}));
    // A start at 99, past the three records, finds nothing and returns 0.
    EXPECT_EQ(w.lists.NextMatchingRecord(99, all), 0) << "a start beyond the cellar finds nothing";
}

// Byte 2, set to 200, is read here as a winery length. The Winery cell, column 4, is cut to 47
// characters. Winery index 65535 gives an empty reference winery name.
TEST_F(ZozazeListsTest, ReferenceYearsAndNamesFromDamagedRecordsStayInsideTheirFields) {
    ZozazeRecord r = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1996, 10, 1);
    r.bytes[2] = 200;        // a winery length beyond the field
    r.setWineryIndex(65535); // a winery slot the library does not have
    w.putRecords({r});
    w.lists.RefreshZozazeList(ZozazeLists::MatchAllFilter());
    EXPECT_EQ(w.zozazeGrid.text(4, 1).size(), 47u);
    EXPECT_EQ(w.store.CurrentWine.refWinery().name(), "");
}

} // namespace

namespace {

// MoneyCellText must give the same text as MoneyText. The inputs are edge values, including half
// cents, negatives, huge values, NaN and both infinities, plus every cent from 0.00 to 2000.00 and
// 100000 pseudo-random amounts.
TEST(MoneyCellTextTest, GivesTheTextsOfMoneyText) {
    std::vector<float> values = {0.0f,         0.125f,   0.375f,  2.675f,        1.005f,   0.005f,
                                 0.015f,       12.5f,    99.995f, -3.5f,         -0.001f,  1e9f,
                                 123456789.0f, 9.99e12f, 3.4e38f, std::nanf(""), INFINITY, -INFINITY};
    for (int cents = 0; cents <= 200000; ++cents)
        values.push_back(static_cast<float>(cents) / 100.0f);
    uint32_t seed = 12345;
    for (int i = 0; i < 100000; ++i) {
        // A linear congruential step with a fixed seed, so every run tests the same values.
        seed = seed * 1664525u + 1013904223u;
        // The seed is reduced modulo 100000000 and divided by 1000, giving amounts up to 99999.999
        // with three decimals. Many of these fall on or near half cents, where rounding can
        // differ.
        values.push_back(static_cast<float>(seed % 100000000) / 1000.0f);
    }
    for (float v : values)
        ASSERT_EQ(MoneyCellText(v), MoneyText(v)) << v;
}

} // namespace
