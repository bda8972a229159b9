/*
 * Compiles small CSV sources (regions, wineries, wines, vintages) into the program's fixed-record
 * data files and checks the result byte by byte, through the details reader, and by loading it
 * with ReferenceDatabase. The fixture copies the mini sources into a temporary src directory, lets
 * a test edit them with replaceIn or appendTo, and compiles into an empty out directory. Compiled
 * and Table then read the output back as arrays of fixed-size records. Fault and capacity tests
 * expect a failed compile with a message naming file and line, and an out directory left empty.
 * The CSV parser and the full-capacity generator are also tested on their own.
 */
#include "TestSupport.h"
#include "base/Bytes.h"
#include "base/Clock.h"
#include "base/DebugLog.h"
#include "base/ErrorService.h"
#include "refcompile/CsvReader.h"
#include "refcompile/RefCompiler.h"
#include "reference/ReferenceDatabase.h"
#include "reference/WineryDetails.h"
#include "refgen/RefGenerator.h"
#include "startup/Environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every compile reads all four sources, so each loop below copies all of them fresh before
// changing one.
const char* const kSourceFiles[] = {"regions.csv", "wineries.csv", "wines.csv", "vintages.csv"};

// Points the program's data-file paths at the files in dir.
void pointPathsAt(Paths& paths, const std::string& dir) {
    // These file names must agree with the ones Compiled opens, so the program loads exactly what
    // CompileReference wrote.
    paths.WineFile = dir + "AUSwine.ref";
    paths.VintageFile = dir + "AUSVint.dat";
    paths.LabelFile = dir + "AUSLabl.dat";
    paths.VarietyFile = dir + "AUSType.dat";
    paths.WineryFile = dir + "AusWiny.dat";
    paths.RegionFile = dir + "AusRegn.dat";
    paths.DetailsFile = dir + "AusWine.hxt";
}

std::string miniSourceDir() {
    // The path is found from __FILE__, two directories up, so the test does not depend on the
    // working directory; the trailing slash lets callers append file names directly.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "reference-mini").string() + "/";
}

// One compiled file, with field access to its fixed-size records.
struct Table {
    std::string bytes;
    size_t recordSize = 0;
    // Integer division drops a partial last record; recordSize must be set to nonzero before this
    // is called.
    size_t count() const { return bytes.size() / recordSize; }
    const uint8_t* at(size_t slot) const { return reinterpret_cast<const uint8_t*>(bytes.data()) + slot * recordSize; }
    // Passes 47 as the length, one less than the 48-byte label, variety and region records; offset
    // skips any leading fields.
    std::string name(size_t slot, size_t offset = 0) const { return bytes::str(at(slot), offset, 47); }
};

// The compiled library: 1-based tables read so that table.at(slot - 1) is slot `slot`, as the
// program's tables are filled from slot 1; vintages from slot 0.
struct Compiled {
    Table labels, varieties, wineries, regions, vintages, wines;
    std::string details;

    explicit Compiled(const std::string& dir) {
        // The record sizes here are the ones MiniLibraryLayout's size checks multiply by.
        labels = {ReadFileText(dir + "AUSLabl.dat"), 48};
        varieties = {ReadFileText(dir + "AUSType.dat"), 48};
        wineries = {ReadFileText(dir + "AusWiny.dat"), 62};
        regions = {ReadFileText(dir + "AusRegn.dat"), 48};
        vintages = {ReadFileText(dir + "AUSVint.dat"), 8};
        wines = {ReadFileText(dir + "AUSwine.ref"), 32};
        details = ReadFileText(dir + "AusWine.hxt");
    }
    const uint8_t* wine(int slot) const { return wines.at(static_cast<size_t>(slot - 1)); }
    const uint8_t* winery(int slot) const { return wineries.at(static_cast<size_t>(slot - 1)); }
    const uint8_t* vintage(int slot) const { return vintages.at(static_cast<size_t>(slot)); }
    // Slot 0 yields an empty name without reading the table.
    std::string labelName(int slot) const { return slot ? labels.name(static_cast<size_t>(slot - 1)) : ""; }
    std::string varietyName(int slot) const { return slot ? varieties.name(static_cast<size_t>(slot - 1)) : ""; }
    // Name bytes start at offset 2 because the first two bytes of a winery record hold its region
    // slot as a u16.
    std::string wineryName(int slot) const { return wineries.name(static_cast<size_t>(slot - 1), 2); }
    std::string regionName(int slot) const { return regions.name(static_cast<size_t>(slot - 1)); }
};

class RefCompileTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so clock, log and cursor exist before errors takes
    // them, and dir exists before the body uses its path.
    RefCompileTest() : log(clock), errors(log, cursor) {
        errors.setDialog(&dialog);
        // out starts empty, so outputEmpty can tell whether a failed compile wrote anything.
        out = dir.path() + "out/";
        src = dir.path() + "src/";
        std::filesystem::create_directories(out);
        std::filesystem::create_directories(src);
        for (const char* name : kSourceFiles)
            WriteFileBytes(src + name, ReadFileText(miniSourceDir() + name));
    }

    // On failure, CompileReference leaves its message in error, which tests search for file, line
    // and reason.
    bool compile() { return CompileReference(src, out, error); }
    void replaceIn(const std::string& file, const std::string& find, const std::string& replacement) {
        std::string text = ReadFileText(src + file);
        const size_t at = text.find(find);
        // An ASSERT inside a void helper returns only from the helper, so the calling test still
        // runs on with the file unchanged.
        ASSERT_NE(at, std::string::npos) << find;
        // Only the first occurrence is replaced, so each find string must first appear where the
        // fault is meant to be.
        text.replace(at, find.size(), replacement);
        WriteFileBytes(src + file, text);
    }
    void appendTo(const std::string& file, const std::string& text) {
        WriteFileBytes(src + file, ReadFileText(src + file) + text);
    }
    bool outputEmpty() const { return std::filesystem::is_empty(out); }

    TempDir dir;
    std::string src, out, error;
    FixedClock clock;
    DebugLog log;
    BusyCursor cursor;
    RecordingErrorDialog dialog;
    ErrorService errors;
};

} // namespace

TEST(CsvReader, QuotingAndLineBreaks) {
    // The cases cover a plain table, a leading byte-order mark with CRLF and no final newline,
    // quoted commas and doubled quotes, a line break inside quotes, skipped blank lines, and empty
    // fields.
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> rows; // header first
    } cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"\xEF\xBB\xBF"
         "a,b\r\n1,2",
         {{"a", "b"}, {"1", "2"}}},
        {"a,b\n\"x, y\",\"say \"\"hi\"\"\"\n", {{"a", "b"}, {"x, y", "say \"hi\""}}},
        {"a,b\n\"line 1\r\nline 2\",\n\n3,\"\"\n", {{"a", "b"}, {"line 1\r\nline 2", ""}, {"3", ""}}},
        {"a\n\n\nx\n", {{"a"}, {"x"}}},
        {"a,b\n,\n", {{"a", "b"}, {"", ""}}},
    };
    for (const Case& c : cases) {
        CsvTable table;
        std::string error;
        ASSERT_TRUE(ParseCsv(c.text, table, error)) << error;
        // The header is compared as the first row, so a case with only a header would still check
        // it.
        std::vector<std::vector<std::string>> rows{table.header};
        for (const CsvRow& r : table.rows)
            rows.push_back(r.fields);
        EXPECT_EQ(rows, c.rows) << c.text;
    }
    // Line numbers count the lines inside quoted fields.
    CsvTable table;
    std::string error;
    ASSERT_TRUE(ParseCsv("h\n\"1\n2\"\n\nx\n", table, error));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 2);
    EXPECT_EQ(table.rows[1].line, 5);

    // The rejects are an unclosed quote, a quote inside an unquoted field, text after a closing
    // quote, and empty input with no header.
    for (const char* bad : {"a\n\"open\n", "a\nx\"y\n", "a\n\"x\"y\n", ""})
        EXPECT_FALSE(ParseCsv(bad, table, error)) << bad;
}

TEST_F(RefCompileTest, MiniLibraryLayout) {
    ASSERT_TRUE(compile()) << error;
    const Compiled lib(out);

    // Whole records only; sizes as the program reads them.
    EXPECT_EQ(lib.regions.bytes.size(), 3u * 48);
    EXPECT_EQ(lib.wineries.bytes.size(), 4u * 62);
    EXPECT_EQ(lib.labels.bytes.size(), 5u * 48);
    EXPECT_EQ(lib.varieties.bytes.size(), 6u * 48);
    EXPECT_EQ(lib.wines.bytes.size(), 6u * 32);
    EXPECT_EQ(lib.vintages.bytes.size(), 16u * 8); // 15 vintages after slot 0

    EXPECT_EQ(lib.regionName(1), "AUS SA Barossa Valley");
    EXPECT_EQ(lib.regionName(3), "AUS SA Unknown");
    // The accented label is stored as a single byte in the output, not as the multi-byte sequence
    // a UTF-8 source holds.
    const std::vector<std::string> labels = {"Estate", "Hill Block", "M\xE9thode", "Old Block", "Rare Tawny"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(lib.labelName(i), labels[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(lib.varietyName(1), "Cabernet Sauvignon");
    EXPECT_EQ(lib.varietyName(6), "Tawny");

    struct WineryRow {
        std::string name;
        int region;
    } wineries[] = {{"Angove Hill", 3}, {"Barossa Ridge", 1}, {"Cape Fortified", 1}, {"Yering Cellars", 2}};
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(lib.wineryName(slot), wineries[slot - 1].name);
        // The first u16 of a winery record is its region slot; the name follows at offset 2.
        EXPECT_EQ(bytes::u16(lib.winery(slot), 0), wineries[slot - 1].region);
    }

    // Slot 0 carries the newest vintage of the library (2023).
    EXPECT_EQ(bytes::i8(lib.vintage(0), 0), 23);

    struct WineRow {
        // Years are stored as signed bytes counted from 2000, so 2023 is 23, and -127 marks no
        // year: a wine with no valued vintage, or a non-vintage entry.
        int winery, label, variety, first, count, valued, rating, type, merit, labelId, refYear;
        float value;
    } wines[] = {
        {1, 2, 1, 1, 3, 17, 85, 1, 0, 0, 23, 22.5f},      // 106 Angove Hill Hill Block
        {2, 1, 3, 4, 3, 19, 88, 1, 0, 0, 23, 28.0f},      // 102 Barossa Ridge Estate
        {2, 4, 4, 7, 4, 18, 92, 1, 94, 1001, 23, 45.5f},  // 101 Barossa Ridge Old Block
        {3, 5, 6, 11, 1, -127, 95, 8, 96, 0, 22, 120.0f}, // 105 Cape Fortified Rare Tawny
        {4, 1, 2, 12, 4, 21, 90, 2, 91, 1003, 23, 32.0f}, // 103 Yering Estate
        {4, 3, 5, 0, 0, -127, 89, 4, 0, 1004, 23, 38.0f}, // 104 Yering Methode, non-vintage
    };
    for (int slot = 1; slot <= 6; ++slot) {
        const WineRow& w = wines[slot - 1];
        const uint8_t* r = lib.wine(slot);
        SCOPED_TRACE("wine slot " + std::to_string(slot));
        // Layout: winery, label and variety slots and first vintage as u16s at 0 to 7, count,
        // valued year, rating and type at 8 to 11, value as f32 at 12, notes offset at 16, merit
        // at 20, label id as u16 at 21, reference year at 23.
        EXPECT_EQ(bytes::u16(r, 0), w.winery);
        EXPECT_EQ(bytes::u16(r, 2), w.label);
        EXPECT_EQ(bytes::u16(r, 4), w.variety);
        EXPECT_EQ(bytes::u16(r, 6), w.first);
        EXPECT_EQ(bytes::u8(r, 8), w.count);
        EXPECT_EQ(bytes::i8(r, 9), w.valued);
        EXPECT_EQ(bytes::u8(r, 10), w.rating);
        EXPECT_EQ(bytes::u8(r, 11), w.type);
        EXPECT_EQ(bytes::f32(r, 12), w.value);
        EXPECT_EQ(bytes::u8(r, 20), w.merit);
        EXPECT_EQ(bytes::u16(r, 21), w.labelId);
        EXPECT_EQ(bytes::i8(r, 23), w.refYear);
        // Bytes 24 to 31 are unused and must be written as zeros.
        for (int i = 24; i < 32; ++i)
            EXPECT_EQ(r[i], 0);
    }

    // Each wine's vintages together, oldest first.
    const int years[] = {16, 17, 19, 19, 20, 21, 15, 16, 17, 18, -127, 20, 21, 22, 23};
    for (int slot = 1; slot <= 15; ++slot)
        EXPECT_EQ(bytes::i8(lib.vintage(slot), 0), years[slot - 1]) << slot;
    // 101's 2017 has no peak; its 2018 record carries every field.
    EXPECT_EQ(bytes::i8(lib.vintage(9), 1), -127);
    const uint8_t* v2018 = lib.vintage(10);
    // The eight bytes follow the vintages.csv columns after wine: year 18, peak 30 for 2030, merit
    // 95, gold 2, silver 1, bronze 0, trophies 1, and alcohol 145 in tenths, 14.5 %.
    EXPECT_EQ(std::vector<int>(v2018, v2018 + 8), (std::vector<int>{18, 30, 95, 2, 1, 0, 1, 145}));
    EXPECT_EQ(bytes::u8(lib.vintage(11), 7), 195); // 19.5 % as tenths
}

TEST_F(RefCompileTest, DetailsBlocksReadBackThroughTheReader) {
    ASSERT_TRUE(compile()) << error;
    const Compiled lib(out);
    Paths paths;
    paths.DetailsFile = out + "AusWine.hxt";
    WineryDetailsReader reader(paths, errors);

    // No block sits at offset 0, and every offset lies inside the file.
    for (int slot = 1; slot <= 4; ++slot) {
        // A winery's details offset is the u32 at byte 50 of its 62-byte record.
        const uint32_t offset = bytes::u32(lib.winery(slot), 50);
        EXPECT_GT(offset, 0u);
        EXPECT_LT(offset, lib.details.size());
    }
    for (int slot = 1; slot <= 6; ++slot) {
        const uint32_t offset = bytes::u32(lib.wine(slot), 16);
        EXPECT_GT(offset, 0u);
        // A wine's notes offset is the u32 at byte 16; at least six bytes must follow it inside
        // the file.
        EXPECT_LE(offset + 6u, lib.details.size());
    }

    const uint32_t barossa = bytes::u32(lib.winery(2), 50);
    const WineryDetailsTexts shown = reader.ShowWineryDetails(barossa);
    // Labelled field lines, each ending in CRLF, with the non-ASCII letter kept as a single byte.
    EXPECT_EQ(shown.details, "Barossa Ridge Wines\r\n"
                             "12 Vine Rd,Tanunda SA 5352\r\n"
                             "Phone: 08 8563 0000\r\n"
                             "FAX: 08 8563 0001\r\n"
                             "Email: cellar@ridge.example\r\n"
                             "http: www.ridge.example\r\n"
                             "Winemaker: Peter M\xFCller\r\n"
                             "Established 1850\r\n"
                             "Cases/year: 20000\r\n");
    EXPECT_EQ(shown.notes, "Old vines on the \"Ridge\" block.\r\n\r\nFamily owned since 1850.\r\n");

    // The reader keeps the fields of the last winery it read, so they are cleared before another
    // winery is read.
    reader.ForgetWineryDetails();
    const uint32_t yering = bytes::u32(lib.winery(4), 50);
    reader.ReadWineryDetails(yering);
    EXPECT_EQ(reader.WineryDetails()[FieldAddress1], "8 Melba Hwy, Yering");
    // A field with no value reads back as an empty string, not as a missing entry.
    EXPECT_EQ(reader.WineryDetails()[FieldFax], "");
    EXPECT_EQ(reader.WineryDetails()[FieldOpen], "Daily 10am to 5pm");
    EXPECT_EQ(reader.WinerySentence(yering, "Yering Cellars", lib.regionName(2)),
              "Established in 1838, Yering Cellars is a small winery in the Yarra Valley region.\r\n");

    // A winery without any field values: every field reads back empty.
    reader.ForgetWineryDetails();
    // With no field values, the text holds only the winery's title line.
    EXPECT_EQ(reader.WineryDetailsText(bytes::u32(lib.winery(3), 50)), "Cape Fortified Co\r\n");
    EXPECT_EQ(reader.ReadNotes(bytes::u32(lib.winery(3), 50), paths.DetailsFile, true, 0), "");

    const auto notesAt = [&](int slot) { return bytes::u32(lib.wine(slot), 16); };
    // The last argument picks the notes kind: 0 gives the brief notes and 2 the partaker notes, as
    // in the mapping used in ShippedLibraryReadsBackWhole.
    EXPECT_EQ(reader.ReadNotes(notesAt(3), paths.DetailsFile, false, 0), "Dense, dark fruit.\r\n");
    EXPECT_EQ(reader.ReadNotes(notesAt(3), paths.DetailsFile, false, 2), "Great with lamb.\r\n");
    // With options 0, ReadWineNotes returns a different text from ReadNotes' brief notes for the
    // same wine.
    EXPECT_EQ(reader.ReadWineNotes(notesAt(3), false, 0),
              "Deep purple.\r\nBlackberry, mocha and spice; firm tannins.\r\n");
    EXPECT_EQ(reader.ReadWineNotes(notesAt(6), false, OptionBriefNotes), "Fine bead and brioche.\r\n");
    // A long winemaker's text stands in for missing brief notes, cut after the word at 300 characters.
    const std::string cut = reader.ReadWineNotes(notesAt(2), false, OptionBriefNotes);
    const std::string cutEnd = "keep for five years....(more winemaker's notes)\r\n";
    ASSERT_GT(cut.size(), cutEnd.size());
    EXPECT_EQ(cut.substr(cut.size() - cutEnd.size()), cutEnd);
    // The cut keeps the start of the winemaker's text.
    EXPECT_EQ(cut.rfind("Bright red fruits", 0), 0u);
    // None of these reads may report an error through the dialog.
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(RefCompileTest, ProgramLoadsTheCompiledLibrary) {
    ASSERT_TRUE(compile()) << error;
    Environment env(clock, log, errors);
    pointPathsAt(env.paths, out);
    auto db = std::make_unique<ReferenceDatabase>(env.paths, env.estimate(), errors);
    db->LoadReferenceDatabase();
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_EQ(db->wineCount(), 6);
    // 16 counts slot 0 as well as the 15 real vintages.
    EXPECT_EQ(db->vintageCount(), 16);
    EXPECT_EQ(db->LatestVintageYear(), 2023);
    const RefWine wine = db->wine(3);
    EXPECT_EQ(db->wineryName(wine.wineryIndex()), "Barossa Ridge");
    EXPECT_EQ(db->labelName(wine.labelIndex()), "Old Block");
    EXPECT_EQ(db->varietyName(wine.varietyIndex()), "Shiraz");
    EXPECT_EQ(db->wineryRegionName(wine.wineryIndex()), "AUS SA Barossa Valley");
    // Wine 3 owns vintage slots 7 to 10, so its range has 4 entries.
    EXPECT_EQ(db->vintageRange(wine).size(), 4);
}

// The shipped library's sources compile, load, and every text of them reads back unchanged.
TEST_F(RefCompileTest, ShippedLibraryReadsBackWhole) {
    // The shipped sources sit three levels above this file; the test is skipped when they are
    // absent.
    const std::string shipped =
        (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "reference").string() +
        "/";
    if (!std::filesystem::exists(shipped + "wines.csv")) GTEST_SKIP() << "no reference sources in " << shipped;
    // Compiling into memory gives the expected values; compiling to files gives what the program
    // loads.
    refbuild::Library lib;
    ASSERT_TRUE(CompileReferenceLibrary(shipped, lib, error)) << error;
    ASSERT_TRUE(CompileReference(shipped, out, error)) << error;

    Environment env(clock, log, errors);
    pointPathsAt(env.paths, out);
    auto db = std::make_unique<ReferenceDatabase>(env.paths, env.estimate(), errors);
    db->LoadReferenceDatabase();
    EXPECT_EQ(db->wineCount(), static_cast<int>(lib.wines.size()));
    EXPECT_EQ(db->wineryCount(), static_cast<int>(lib.wineries.size()));
    EXPECT_EQ(db->vintageCount(), static_cast<int>(lib.vintages.size()));

    WineryDetailsReader reader(env.paths, errors);
    // The reader ends each non-empty text with CRLF and returns an empty text unchanged.
    auto asRead = [](const std::string& text) { return text.empty() ? text : text + "\r\n"; };
    for (int slot = 1; slot <= db->wineryCount(); ++slot) {
        const refbuild::Winery& w = lib.wineries[static_cast<size_t>(slot - 1)];
        const uint32_t offset = db->winery(slot).detailsOffset();
        reader.ForgetWineryDetails();
        reader.ReadWineryDetails(offset);
        // The whole field list must match what the library holds, empty fields included.
        EXPECT_EQ(reader.WineryDetails(), w.fields) << w.name;
        EXPECT_EQ(reader.ReadNotes(offset, env.paths.DetailsFile, false, 0), asRead(w.freeText)) << w.name;
    }
    for (int slot = 1; slot <= db->wineCount(); ++slot) {
        const refbuild::Wine& w = lib.wines[static_cast<size_t>(slot - 1)];
        const uint32_t offset = db->wine(slot).notesOffset();
        EXPECT_EQ(reader.ReadNotes(offset, env.paths.DetailsFile, false, 0), asRead(w.briefNotes)) << slot;
        EXPECT_EQ(reader.ReadNotes(offset, env.paths.DetailsFile, false, 2), asRead(w.partakerNotes)) << slot;
        EXPECT_EQ(reader.ReadNotes(offset, env.paths.DetailsFile, false, 3), asRead(w.winemakerNotes)) << slot;
    }
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(RefCompileTest, SourceFaultsNameFileLineAndReason) {
    struct Case {
        std::string file, find, replacement, expected;
    } cases[] = {
        {"wines.csv", "101,Barossa Ridge", "101,Barossa Rdge", "wines.csv:2: column winery: unknown winery"},
        {"wineries.csv", "Cape Fortified,AUS SA Barossa Valley", "Cape Fortified,AUS SA Barosa",
         "wineries.csv:6: column region: unknown region"},
        {"vintages.csv", "101,2015", "999,2015", "vintages.csv:3: column wine: unknown wine 999"},
        {"wines.csv", "102,Barossa Ridge", "101,Barossa Ridge", "wines.csv:4: duplicate wine 101"},
        {"wineries.csv", "Angove Hill,AUS SA Unknown", "Barossa Ridge,AUS SA Unknown", "duplicate winery"},
        {"regions.csv", "AUS SA Unknown", "AUS SA Barossa Valley", "regions.csv:4: duplicate region"},
        {"vintages.csv", "101,2016", "101,2015", "vintages.csv:4: duplicate vintage"},
        {"wines.csv", "red,92", "red,9x2", "column rating: \"9x2\" is not a whole number from 0 to 100"},
        {"wines.csv", "red,92", "red,101", "column rating"},
        {"wines.csv", "2018,45.50", "20x8,45.50", "column valued_vintage"},
        {"wines.csv", "2018,45.50", "2018,$45.50", "column value"},
        {"wines.csv", "45.50,2023", "45.50,NV", "column reference_year"},
        {"wines.csv", "red,92", "rose,92", "column type: \"rose\" is not red, white, sparkling or fortified"},
        {"vintages.csv", "14.5\n", "14,5\n", "fields, the header has 9"},
        {"vintages.csv", "0,1,14.5", "0,1,30", "column alcohol"},
        {"vintages.csv", "101,2018,2030", "101,2018,1800", "column peak"},
        {"wineries.csv", "Jane Smith", "!Jane Smith", "column winemaker: \"!Jane Smith\" would lose"},
        {"wineries.csv", "www.yering.example", "www.example.co/", "column web"},
        {"wineries.csv", "12000", "1", "column cases_per_year: \"1\" is \"1\""},
        {"wineries.csv", "Barossa Ridge Wines", "\"Barossa\nRidge\"",
         "column title: \"Barossa\nRidge\" must be one line"},
        {"wines.csv", "Great with lamb.", "\"" + std::string(70000, 'x') + "\"", "at most 65535"},
        {"wines.csv", "Old Block",
         "Old Bl\xC5\x8D"
         "ck",
         "column label: \"Old Bl\xC5\x8D"
         "ck\" is not UTF-8 or has a character"},
        {"wines.csv", "Citrus and oak.", "Citrus \xFF oak.", "column brief_notes"},
        {"wines.csv", "label_id", "labelid", "wines.csv:1: the header line must be: wine,winery,label"},
        {"vintages.csv", "101,2018", "\"101,2018", "not closed"},
    };
    for (const Case& c : cases) {
        // Every case starts from fresh copies, so the edits of earlier cases never stack.
        for (const char* name : kSourceFiles)
            WriteFileBytes(src + name, ReadFileText(miniSourceDir() + name));
        replaceIn(c.file, c.find, c.replacement);
        error.clear();
        EXPECT_FALSE(compile()) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // The message must start with the full path of the faulty source file.
        EXPECT_EQ(error.rfind(src + c.file, 0), 0u) << error;
        // A failed compile must write no output file at all.
        EXPECT_TRUE(outputEmpty());
    }

    std::filesystem::remove(src + "wines.csv");
    EXPECT_FALSE(compile());
    // A missing source fails with a read error naming that file.
    EXPECT_NE(error.find("wines.csv: cannot read"), std::string::npos) << error;
}

TEST_F(RefCompileTest, CapacitiesAreEnforced) {
    struct Case {
        std::string file, expected;
        std::string (*rows)();
    } cases[] = {
        {"regions.csv", "regions.csv:102: too many regions (at most 100)",
         [] {
             std::string s;
             for (int i = 0; i < 98; ++i)
                 s += "AUS X R" + std::to_string(i) + "\n";
             return s;
         }},
        {"wineries.csv", "wineries.csv:2004: too many wineries (at most 2000)",
         [] {
             std::string s;
             for (int i = 0; i < 1997; ++i)
                 s += "W" + std::to_string(i) + ",AUS SA Unknown,,,,,,,,,,,,\n";
             return s;
         }},
        {"wines.csv", "wines.csv:5003: too many wines (at most 5000)",
         [] {
             std::string s;
             for (int i = 0; i < 4995; ++i)
                 s += std::to_string(1000 + i) + ",Angove Hill,L,V,red,1,,2017,1,2023,,,,\n";
             return s;
         }},
    };
    for (const Case& c : cases) {
        for (const char* name : kSourceFiles)
            WriteFileBytes(src + name, ReadFileText(miniSourceDir() + name));
        // The rows are appended to the mini data, so the limit is reached by counting the mini
        // rows as well.
        appendTo(c.file, c.rows());
        EXPECT_FALSE(compile());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_TRUE(outputEmpty());
    }
}

TEST_F(RefCompileTest, VintageCapacityCountsSlotZero) {
    // 29,999 vintages besides slot 0 fit; one more does not. Spread over wines so that no year repeats.
    std::string wines = ReadFileText(src + "wines.csv");
    std::string vintages = "wine,vintage,peak,merit,gold,silver,bronze,trophies,alcohol\n";
    int rowsWritten = 0;
    // Each new wine takes up to 200 years, 1900 to 2099, so 29,999 rows need 150 wines, the last
    // with 199 years.
    for (int w = 0; rowsWritten < 29999; ++w) {
        wines += std::to_string(2000 + w) + ",Angove Hill,L" + std::to_string(w) + ",V,red,1,,2017,1,2023,,,,\n";
        // The new vintages.csv replaces the mini one entirely; only these rows fill the table.
        for (int y = 1900; y < 2100 && rowsWritten < 29999; ++y, ++rowsWritten)
            vintages += std::to_string(2000 + w) + "," + std::to_string(y) + ",,,,,,,\n";
    }
    WriteFileBytes(src + "wines.csv", wines);
    WriteFileBytes(src + "vintages.csv", vintages);
    ASSERT_TRUE(compile()) << error;
    // 29,999 vintages plus slot 0 make 30,000 eight-byte records.
    EXPECT_EQ(FileSize(out + "AUSVint.dat"), 30000 * 8);
    // Earlier wines reach 2099, stored as 99, and that becomes slot 0's newest year.
    EXPECT_EQ(Compiled(out).vintages.bytes[0], 99); // 2099 is the newest

    // The successful compile filled out, so it is emptied again before outputEmpty can check the
    // failing one.
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    WriteFileBytes(src + "vintages.csv", vintages + "101,2018,,,,,,,\n");
    EXPECT_FALSE(compile());
    EXPECT_NE(error.find("vintages.csv:30001: too many vintages"), std::string::npos) << error;
    EXPECT_TRUE(outputEmpty());
}

TEST(RefGenerator, FullCapacityLibrary) {
    using namespace refbuild;
    const Library lib = MakeFullCapacityLibrary();
    Files files, again;
    std::string error;
    ASSERT_TRUE(BuildFiles(lib, files, error)) << error;
    ASSERT_TRUE(BuildFiles(MakeFullCapacityLibrary(), again, error)) << error;
    // Two builds of the same library must give identical bytes.
    EXPECT_EQ(files.details, again.details); // deterministic
    EXPECT_EQ(files.wine, again.wine);

    EXPECT_EQ(files.wine.size(), 5000u * 32);
    EXPECT_EQ(files.vintage.size(), 30000u * 8);
    EXPECT_EQ(files.winery.size(), 2000u * 62);
    EXPECT_EQ(files.region.size(), 100u * 48);
    EXPECT_EQ(files.label.size(), 5000u * 48);
    EXPECT_EQ(files.variety.size(), 5000u * 48);

    // Every wine's vintages lie inside the table and after slot 0; the last wine ends the table.
    const auto* wines = reinterpret_cast<const uint8_t*>(files.wine.data());
    // Traced: the vintages must be contiguous from slot 1, each wine starting at the previous
    // wine's first plus its count.
    int expectedFirst = 1;
    for (int i = 0; i < 5000; ++i) {
        const uint8_t* r = wines + i * 32;
        ASSERT_EQ(bytes::u16(r, 6), expectedFirst) << i;
        expectedFirst += bytes::u8(r, 8);
        ASSERT_LT(bytes::u32(r, 16), files.details.size());
    }
    // The chain ends at 30,000, one past slot 29,999, so the wines fill every vintage slot.
    EXPECT_EQ(expectedFirst, 30000);

    TempDir dir;
    ASSERT_TRUE(GenerateReferenceLibrary(dir.path(), error)) << error;
    // Writing the library to files must give the same details bytes as the in-memory build.
    EXPECT_EQ(ReadFileText(dir.path() + "AusWine.hxt"), files.details);

    // The program's loader fills every table to its capacity.
    FixedClock clock;
    DebugLog log(clock);
    BusyCursor cursor;
    RecordingErrorDialog dialog;
    ErrorService errors(log, cursor);
    errors.setDialog(&dialog);
    Environment env(clock, log, errors);
    pointPathsAt(env.paths, dir.path());
    auto db = std::make_unique<ReferenceDatabase>(env.paths, env.estimate(), errors);
    db->LoadReferenceDatabase();
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_EQ(db->labelCount(), RefLabelMax);
    EXPECT_EQ(db->varietyCount(), RefVarietyMax);
    EXPECT_EQ(db->wineryCount(), RefWineryMax);
    EXPECT_EQ(db->regionCount(), RefRegionMax);
    EXPECT_EQ(db->vintageCount(), RefVintageMax);
    EXPECT_EQ(db->wineCount(), RefWineMax);
    EXPECT_EQ(db->LatestVintageYear(), 2024);

    // Spot-check the details of the last winery through the reader.
    WineryDetailsReader reader(env.paths, errors);
    const auto* wineries = reinterpret_cast<const uint8_t*>(files.winery.data());
    // The last winery is record 1999; its details offset is the u32 at byte 50.
    reader.ReadWineryDetails(bytes::u32(wineries, 1999 * 62 + 50));
    EXPECT_EQ(reader.WineryDetails(), lib.wineries.back().fields);
}
