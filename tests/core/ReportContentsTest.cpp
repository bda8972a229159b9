// The printed reports' contents: which columns print where, the row texts, the totals, the notes
// memo and the walk that picks the wines, read from the band descriptions the renderer paints.

#include "services/ReportContents.h"
#include "ListsFixture.h"
#include "base/FileIo.h"
#include "reference/WineryDetails.h"
#include "services/PrintPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one printed detail band held: whether the memo band was on, its text, and the captions of
// the enabled column labels in order.
struct PrintedRow {
    bool memo = false;
    std::string notes;
    std::vector<std::string> cells;
};

// Fixture that wires a ReportContents to the world's store, lists, reference database, details
// reader, settings and clock. `settings` is a shorthand for the world's settings, so changing it
// changes what the report reads.
struct ReportContentsTest : ::testing::Test {
    ListsWorld w;
    WineryDetailsReader details{w.env.paths, w.errors};
    ReportContents report{w.store, w.lists, *w.ref, details, w.env.settings, w.clock};
    SettingsRecord& settings = w.env.settings;

    // Runs a report as the engine does and returns its rows.
    std::vector<PrintedRow> run(int kind) {
        // Calls in the engine's order: setup, report before-print, then page header. After that,
        // each QReportNeedData that returns true leaves the next row's labels and memo filled, and
        // they are copied before the next call overwrites them. The summary comes last, once the
        // data has run out.
        report.SetUpReport(kind);
        report.QReportBeforePrint();
        report.PageheaderBeforePrint();
        std::vector<PrintedRow> rows;
        while (report.QReportNeedData()) {
            PrintedRow row{report.QRMemo.enabled, report.QRMemo.text, {}};
            for (const ReportLabel& l : report.QRCol)
                if (l.enabled) row.cells.push_back(l.caption);
            rows.push_back(row);
        }
        report.QRSummaryBeforePrint();
        return rows;
    }

    // Captions of the heading labels that are both enabled and visible.
    std::vector<std::string> headings() const {
        std::vector<std::string> out;
        for (const ReportLabel& l : report.QRHead)
            if (l.enabled && l.visible) out.push_back(l.caption);
        return out;
    }
    // Left edges of every enabled heading label, visible or not, so positions can be compared even
    // where a column prints no heading.
    std::vector<int> lefts() const {
        std::vector<int> out;
        for (const ReportLabel& l : report.QRHead)
            if (l.enabled) out.push_back(l.left);
        return out;
    }

    void openCellar(const std::vector<ZozazeRecord>& records) {
        w.createCellar("Test Wines.clr");
        w.putRecords(records);
    }
};

// The default preferences print eight columns. The first two gaps follow from the caption widths:
// 4 + 7 × 7 + 7 = 60, then 60 + 4 × 7 + 7 = 95. The value total sits under Value at 613 and the
// bottle total under Qty at 578. The price total stays off because Price is not printed.
TEST_F(ReportContentsTest, DefaultPreferencesPrintTheStockColumnsWithTotalsUnderQtyAndValue) {
    openCellar({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 3)});
    const auto rows = run(ReportZozaze);
    EXPECT_EQ(headings(),
              (std::vector<std::string>{"Vintage", "Peak", "Merit", "Winery", "Label", "Variety", "Qty", "Value"}));
    // 7 pixels per character and 7 between, from 4.
    EXPECT_EQ(lefts(), (std::vector<int>{4, 60, 95, 137, 284, 431, 578, 613}));
    EXPECT_EQ(report.QRHead[2].alignment, ReportAlign::Centre);
    EXPECT_EQ(report.QRHead[7].alignment, ReportAlign::Right);
    EXPECT_TRUE(report.QRSummaryEnabled);
    EXPECT_TRUE(report.QRSummary1.enabled);
    EXPECT_EQ(report.QRSummary1.left, 613);
    EXPECT_FALSE(report.QRSummary2.enabled);
    EXPECT_TRUE(report.QRSummary3.enabled);
    EXPECT_EQ(report.QRSummary3.left, 578);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].memo);
    // A record whose peak is not set prints an empty peak cell, and merit 0 prints as n/a.
    EXPECT_EQ(rows[0].cells,
              (std::vector<std::string>{"1995", "", "n/a", "Pendarra", "Gravel", "Shiraz", "3", "20.00"}));
    EXPECT_EQ(report.ReportTitleText, "The Vintaro Zozaze");
    EXPECT_EQ(report.ReportHeaderText, "        Zozaze: Test Wines");
}

// Turning Vintage off drops its label. Each later column moves left by 56, the Vintage column's 7
// × 7 plus its 7-pixel gap, and the first remaining column starts at 4.
TEST_F(ReportContentsTest, ColumnsCloseUpWhenOneIsTurnedOff) {
    openCellar({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 3)});
    run(ReportZozaze);
    const std::vector<int> before = lefts();
    settings.setZozazeReportFlag(FlagVintage, 0);
    run(ReportZozaze);
    const std::vector<int> after = lefts();
    ASSERT_EQ(after.size() + 1, before.size());
    EXPECT_EQ(after[0], 4);
    for (size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i + 1] - 56) << i;
    EXPECT_EQ(headings().front(), "Peak");
}

TEST_F(ReportContentsTest, EveryStockColumnInItsPlace) {
    // Sets four flags that each add a column.
    for (int f : {FlagSize, FlagLocation, FlagPurchased, FlagPrice})
        settings.setZozazeReportFlag(f, 1);
    // Options that print nothing.
    for (int f : {FlagRegion, FlagRWSF, FlagWineryDetails, FlagRegionDetails})
        settings.setZozazeReportFlag(f, 1);
    // Each added column shows its record field, and Value keeps its place between Purchased and
    // Price. The price total is enabled once Price prints, and is placed under the Price column,
    // which is the eleventh left.
    ZozazeRecord r = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 3);
    r.setBottleSize("750 ml");
    r.setPurchased("01 Jan 1999");
    r.setPrice(12.5f);
    r.setLocation("Rack A");
    openCellar({r});
    const auto rows = run(ReportZozaze);
    EXPECT_EQ(headings(), (std::vector<std::string>{"Vintage", "Peak", "Merit", "Winery", "Label", "Variety", "Qty",
                                                    "Size", "Purchased", "Value", "Price", "Location"}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[7], "750 ml");
    EXPECT_EQ(rows[0].cells[8], "01 Jan 1999");
    EXPECT_EQ(rows[0].cells[9], "20.00");
    EXPECT_EQ(rows[0].cells[10], "12.50");
    EXPECT_EQ(rows[0].cells[11], "Rack A");
    EXPECT_TRUE(report.QRSummary2.enabled);
    EXPECT_EQ(report.QRSummary2.left, lefts()[10]);
}

// Without the flag the picture stays off. The layout ends at 613 + 56 + 7 = 676, which is the
// Value column's left plus its width plus a gap. With the flag on, the picture stands there and
// carries the record's label id.
TEST_F(ReportContentsTest, LabelPictureStandsAfterTheLastColumnWhenAskedFor) {
    ZozazeRecord r = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 3);
    r.setLabelId(42);
    openCellar({r});
    run(ReportZozaze);
    EXPECT_FALSE(report.QRImageLabel.enabled);
    EXPECT_EQ(report.layoutRight(), 613 + 56 + 7);
    settings.setZozazeReportFlag(FlagLabelImage, 1);
    run(ReportZozaze);
    EXPECT_TRUE(report.QRImageLabel.enabled);
    EXPECT_EQ(report.QRImageLabel.left, 613 + 56 + 7);
    EXPECT_EQ(report.QRImageLabel.labelId, 42);
    // The reference report has its own box.
    run(ReportWineReference);
    EXPECT_FALSE(report.QRImageLabel.enabled);
}

// Value total: 20 × 3 + 10 × 2 = 80. The price total uses the price where there is one and the
// value elsewhere: 20 × 3 + 15 × 2 = 90. The record with quantity 0 gives no row and adds nothing.
// The money totals print padded to eight characters.
TEST_F(ReportContentsTest, TotalsCountTheValueWhereThereIsNoPrice) {
    ZozazeRecord noPrice = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 3);
    noPrice.setPrice(0);
    ZozazeRecord priced = MakeCellarRecord(2, "Hollibek", "Hill of Stone", "Shiraz", 1996, 10.0f, 2);
    priced.setPrice(15.0f);
    ZozazeRecord none = MakeCellarRecord(3, "Hollibek", "Bin 312", "Shiraz", 1996, 10.0f, 0);
    openCellar({noPrice, priced, none});
    const auto rows = run(ReportZozaze);
    EXPECT_EQ(rows.size(), 2u); // no stock, no row
    EXPECT_EQ(report.TotalBottles, 5);
    EXPECT_FLOAT_EQ(report.TotalValue, 80.0f);
    EXPECT_FLOAT_EQ(report.TotalPrice, 90.0f);
    EXPECT_EQ(report.QRSummary1.caption, "   80.00");
    EXPECT_EQ(report.QRSummary2.caption, "   90.00");
    EXPECT_EQ(report.QRSummary3.caption, "5");
}

TEST_F(ReportContentsTest, YearsAndMeritCells) {
    struct Case {
        const char* name;
        int vintage, peak, merit;
        std::vector<std::string> firstThree;
    };
    // With no vintage both year cells are empty, even though a peak is stored. Merit 0 prints as
    // n/a, as in the default row.
    const Case cases[] = {
        {"vintage and peak", 1995, 2003, 90, {"1995", "2003", "90"}},
        {"no vintage hides the peak", 0, 2003, 90, {"", "", "90"}},
        {"no peak", 1995, 0, 90, {"1995", "", "90"}},
        {"merit 0", 1995, 2003, 0, {"1995", "2003", "n/a"}},
    };
    for (const Case& c : cases) {
        ZozazeRecord r = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", c.vintage, 20.0f, 1);
        r.setPeak(c.peak ? YearToByte(c.peak) : NoYear);
        r.setMerit(static_cast<uint8_t>(c.merit));
        openCellar({r});
        const auto rows = run(ReportZozaze);
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(std::vector<std::string>(rows[0].cells.begin(), rows[0].cells.begin() + 3), c.firstThree) << c.name;
    }
}

// Only record 2 has a notes file, written where the store looks for it. A record without notes
// still gets a memo made of two line breaks. A record with notes gets its text between line
// breaks, and the memo spans the report width less its left margin on both sides.
TEST_F(ReportContentsTest, CellarNotesFillTheMemoEvenWhenThereAreNone) {
    settings.setZozazeReportFlag(FlagWineNotes, 1);
    openCellar({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 1),
                MakeCellarRecord(2, "Hollibek", "Hill of Stone", "Shiraz", 1996, 10.0f, 1)});
    const std::string notesPath = w.store.NotesFilePath(2);
    CreateDir(notesPath.substr(0, notesPath.rfind('/') + 1));
    WriteFileBytes(notesPath, "Soft tannins\r\nDrink with lamb");
    const auto rows = run(ReportZozaze);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].memo);
    EXPECT_EQ(rows[0].notes, "\r\n\r\n");
    EXPECT_TRUE(rows[1].memo);
    EXPECT_EQ(rows[1].notes, "\r\nSoft tannins\r\nDrink with lamb\r\n");
    EXPECT_EQ(report.QRMemo.width, report.reportWidth() - 2 * report.QRMemo.left);
}

// The report reads the selection from the stored page filters. Only names and the type mask
// select, so the typed 1995 does not drop the 1996 Hollibek row.
TEST_F(ReportContentsTest, SelectionComesFromTheWinePageShownLast) {
    openCellar({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 1),
                MakeCellarRecord(2, "Hollibek", "Hill of Stone", "Shiraz", 1996, 10.0f, 1)});
    WineEntry cellarPage = ZozazeLists::MatchAllFilter();
    cellarPage.setWinery("holl");
    // Only names and the type mask select; a typed vintage on the page does not.
    cellarPage.setVintage(YearToByte(1995));
    w.lists.PageFilters[0] = cellarPage;
    settings.setReportPage(0);
    auto rows = run(ReportZozaze);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[3], "Hollibek");

    // Started from the Preferences page, the report still selects by the wine page shown last.
    settings.setReportPage(1);
    rows = run(ReportZozaze);
    EXPECT_EQ(rows.size(), 2u);
    // A page index the settings file should not hold reads the first page's selection.
    settings.setReportPage(77);
    rows = run(ReportZozaze);
    EXPECT_EQ(rows.size(), 1u);
}

// The filter matches no record, so the data loop ends at once. ReportDone stays set, and asking
// for data again still returns false.
TEST_F(ReportContentsTest, NothingMatchingGivesNoRow) {
    openCellar({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 1)});
    WineEntry f = ZozazeLists::MatchAllFilter();
    f.setWinery("Zz");
    w.lists.PageFilters[0] = f;
    EXPECT_TRUE(run(ReportZozaze).empty());
    EXPECT_TRUE(report.ReportDone);
    EXPECT_FALSE(report.QReportNeedData());
}

// The scope must put back both store buffers that the report walk overwrites. Without it, the page
// would show the last printed wine after printing.
TEST_F(ReportContentsTest, TheReportPutsThePagesBuffersBack) {
    openCellar({MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 1)});
    w.store.CurrentRecord.setWinery("Shown On The Page");
    w.store.CurrentWine.setWinery("Shown On The Page");
    {
        ReportBufferScope keep(w.store);
        run(ReportZozaze);
    }
    EXPECT_EQ(w.store.CurrentRecord.winery(), "Shown On The Page");
    EXPECT_EQ(w.store.CurrentWine.winery(), "Shown On The Page");
}

// A details file with one winery block and three wines' notes, as the reference report reads it.
class ReferenceReportTest : public ReportContentsTest {
protected:
    // Two-byte little-endian length, as the details reader expects before each text.
    static std::string u16(size_t n) { return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }

    // Writes a details file with a title line, then one winery block, then each wine's notes. The
    // winery block is a four-byte length-prefixed tag followed by one line per field, with only
    // the title filled. Each wine's notes are its brief, an empty length-prefixed text, and the
    // winemaker comment, each with a length in front. The recorded offsets link the records to
    // these blocks: Pendarra's winery record to its block, and each wine to its notes.
    void SetUp() override {
        std::string file = "Test details\r\n";
        const auto wineryOffset = static_cast<uint32_t>(file.size());
        file += u16(4) + "Free";
        for (int i = 0; i < WineryFieldCount; ++i)
            file += (i == FieldTitle ? ScrambleText("Pendarra Estate") : std::string("0")) + "\r\n";
        std::vector<uint32_t> notes;
        for (const char* brief : {"Gravel brief", "Bin brief", "Hill brief"}) {
            notes.push_back(static_cast<uint32_t>(file.size()));
            const std::string winemaker = std::string(brief) + " by the winemaker";
            file += u16(std::string(brief).size()) + brief + u16(0) + u16(winemaker.size()) + winemaker;
        }
        WriteFileBytes(w.env.paths.DetailsFile, file);

        const Paths& p = w.env.paths;
        w.writeNames(p.LabelFile, {"Gravel", "Bin 312", "Hill of Stone"});
        w.writeNames(p.VarietyFile, {"Shiraz"});
        w.writeNames(p.RegionFile, {"AUS SA Barossa Valley"});
        w.writeRecords(p.WineryFile, std::vector<RefWinery>{MakeRefWinery("Pendarra", 1, wineryOffset),
                                                            MakeRefWinery("Zed Hill", 1)});
        // Vintage slot 0 holds 1999 with no peak. Slots 1 to 4 hold 1995 to 1998. Gravel takes
        // slots 1 to 4, Bin 312 slot 2 and Hill of Stone slot 3.
        w.writeRecords(p.VintageFile, std::vector<RefVintage>{MakeRefVintage(-1, NoYear, 0), MakeRefVintage(-5, 5, 90),
                                                              MakeRefVintage(-4, 6, 91), MakeRefVintage(-3, 7, 92),
                                                              MakeRefVintage(-2, 8, 93)});
        std::vector<RefWine> wines;
        for (int i = 0; i < 3; ++i) {
            RefWine wine;
            wine.setWineryIndex(i < 2 ? 1 : 2);
            wine.setLabelIndex(static_cast<uint16_t>(i + 1));
            wine.setVarietyIndex(1);
            // The first wine has four vintages, the others one.
            wine.setFirstVintage(i == 0 ? 1 : 1 + i);
            wine.setVintageCount(i == 0 ? 4 : 1);
            wine.setTypeFlags(WineRed);
            wine.setValue(30.0f);
            wine.setReferenceYear(-1);
            wine.setVintageAsValued(-2);
            wine.setNotesOffset(notes[static_cast<size_t>(i)]);
            wines.push_back(wine);
        }
        w.writeRecords(p.WineFile, wines);
        w.reloadLibrary();
        // Page 1 selects every wine, as the cellar cases show, so all three reference wines reach
        // the report.
        settings.setReportPage(1);
    }
};

// Gravel prints its newest three of four vintages, 1996 to 1998, under the default count. Only its
// first row carries a memo, holding the winery title followed by the wine's brief. Bin 312 shares
// the winery, so it gets its brief only. Zed Hill has no details block, so no Pendarra text
// appears in its row.
TEST_F(ReferenceReportTest, WineryDetailsPrintOnceBeforeTheWineryFirstWine) {
    const auto rows = run(ReportWineReference);
    EXPECT_EQ(report.ReportTitleText, "The Vintaro Wine Reference");
    EXPECT_EQ(report.ReportHeaderText, "");
    EXPECT_EQ(headings(),
              (std::vector<std::string>{"Vintage", "Peak", "Merit", "Winery", "Label", "Variety", "Value"}));
    EXPECT_FALSE(report.QRSummaryEnabled);
    // Three vintages of the first wine (the newest three), one each of the others.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].cells[0], "1996");
    EXPECT_EQ(rows[1].cells[0], "1997");
    EXPECT_EQ(rows[2].cells[0], "1998");
    EXPECT_EQ(rows[0].notes, "\r\nPendarra Estate\r\n\r\nGravel brief\r\n\r\n");
    EXPECT_FALSE(rows[1].memo); // the same wine's next vintage
    EXPECT_FALSE(rows[2].memo);
    EXPECT_EQ(rows[3].cells[4], "Bin 312");
    EXPECT_EQ(rows[3].notes, "Bin brief\r\n\r\n"); // same winery: its own notes only
    EXPECT_EQ(rows[4].cells[3], "Zed Hill");
    EXPECT_EQ(rows[4].notes.find("Pendarra Estate"), std::string::npos);
}

// With a count of 1, each wine prints only its newest vintage, which gives three rows, and
// Gravel's is 1998. Winery details are off and the notes option picks the winemaker comment, so
// the memo holds that comment alone.
TEST_F(ReferenceReportTest, NotesOptionAndCountByte) {
    settings.setWineNotesOption(OptionWinemakerComments);
    settings.setReferenceReportFlag(FlagWineryDetails, 0);
    settings.setReferenceReportFlag(FlagCount, 1);
    const auto rows = run(ReportRegionReference);
    EXPECT_EQ(report.ReportTitleText, "The Vintaro Wine Region Reference");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells[0], "1998");
    EXPECT_EQ(rows[0].notes, "Gravel brief by the winemaker\r\n\r\n");
}

// All settings bytes start at 7, so any byte the defaults leave untouched still reads 7
// afterwards.
TEST(PrintPreferenceDefaults, SetTheNamedOptionsAndKeepTheOthers) {
    SettingsRecord s;
    s.bytes.fill(7);
    SetPrintPreferenceDefaults(s);
    const std::vector<int> on = {FlagVintage, FlagBestAt, FlagVR, FlagValue, FlagWinery, FlagLabel, FlagVariety};
    for (int i : on) {
        EXPECT_EQ(s.zozazeReportFlag(i), 1) << i;
        EXPECT_EQ(s.referenceReportFlag(i), 1) << i;
    }
    EXPECT_EQ(s.zozazeReportFlag(FlagQty), 1);
    for (int i : {FlagRegion, FlagRWSF, FlagSize, FlagLocation, FlagPurchased, FlagPrice, FlagWineNotes})
        EXPECT_EQ(s.zozazeReportFlag(i), 0) << i;
    for (int i : {FlagWineNotes, FlagWineryDetails, FlagRegionDetails})
        EXPECT_EQ(s.referenceReportFlag(i), 1) << i;
    // Both reports default to a count of 3, which matches the three Gravel vintages that print in
    // the reference report.
    EXPECT_EQ(s.zozazeReportFlag(FlagCount), 3);
    EXPECT_EQ(s.referenceReportFlag(FlagCount), 3);
    EXPECT_EQ(s.zozazeReportFlag(FlagLabelImage), 0);
    // Bytes the button does not name keep their values.
    EXPECT_EQ(s.referenceReportFlag(FlagQty), 7);
    EXPECT_EQ(s.referenceReportFlag(FlagPrice), 7);
    EXPECT_EQ(s.zozazeReportFlag(FlagWineryDetails), 7);
    EXPECT_EQ(s.zozazeReportFlag(8), 7);
}

} // namespace
