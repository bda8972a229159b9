// CSV import of what spreadsheets and other cellar apps write: quoted fields with doubled quotes and
// line breaks, semicolons, other column names and mapping files, wines the reference library
// knows; the preview of an import, one compaction per import, and undo of a whole import.

#include "ListsFixture.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "base/WriteSteps.h"
#include "services/Undo.h"
#include "store/CsvColumnMap.h"
#include "store/CsvReader.h"
#include "store/ImportPreview.h"
#include "store/ZozazeCsv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

Records readAll(const std::string& text, char separator = 0) {
    const std::string cp = CsvTextToCp1252(text);
    CsvReader reader(cp, separator ? separator : CsvReader::DetectSeparator(cp));
    Records out;
    std::vector<std::string> fields;
    int line = 0;
    bool tooMany = false;
    while (reader.next(fields, line, 100, tooMany))
        out.push_back(fields);
    return out;
}

struct CsvSpreadsheetTest : ::testing::Test {
    ListsWorld w;
    ZozazeCsv csv{w.store, w.lists, w.errors, w.busy};
    std::string cellar;

    void SetUp() override {
        cellar = w.createCellar("Home.clr");
        w.takeErrors();
    }
    std::string path(const std::string& name) const { return w.dir.path() + name; }
    ZozazeCsv::ImportResult importText(const std::string& text, const CsvColumnMap* map = nullptr) {
        WriteFileBytes(path("in.csv"), text);
        return csv.ImportCsv(path("in.csv"), map);
    }
    std::string notesOf(int slot) { return ReadFileText(w.store.NotesFilePath(w.store.slot(slot).notesNumber())); }
};

} // namespace

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
    const std::string mb(1 << 20, 'm');
    const struct {
        const char* name;
        std::string text;
        Records records;
    } cases[] = {
        {"doubled quotes", "\"Zz \"\"Quote\"\" Estate\",2\r\n", {{"Zz \"Quote\" Estate", "2"}}},
        {"only a quote", "\"\"\"\",x\n", {{"\"", "x"}}},
        {"line break CR LF", "\"Line one\r\nLine two\",3\r\nB,4\r\n", {{"Line one\r\nLine two", "3"}, {"B", "4"}}},
        {"line break LF", "\"Line one\nLine two\",3\nB,4\n", {{"Line one\nLine two", "3"}, {"B", "4"}}},
        {"quote and break", "\"Great \"\"wow\"\"\nfinish\",1\n", {{"Great \"wow\"\nfinish", "1"}}},
        {"quoted comma", "\"Rack 2, top\",5\n", {{"Rack 2, top", "5"}}},
        {"empty quoted field", "a,\"\",c\n", {{"a", "", "c"}}},
        {"semicolons",
         "Winery;Qty;Price\r\n\"A; B\";6;12,50\r\n",
         {{"Winery", "Qty", "Price"}, {"A; B", "6", "12,50"}}},
        {"semicolon header, comma text",
         "Winery;Notes\nA;one, two, three\n",
         {{"Winery", "Notes"}, {"A", "one, two, three"}}},
        {"UTF-8 with a mark", "\xEF\xBB\xBF\"Ros\xC3\xA9\",1\n", {{"Ros\xE9", "1"}}},
        {"own export", "\"LabelID\",\"Winery\"\r\n\"\",\"Acme\"\r\n", {{"LabelID", "Winery"}, {"", "Acme"}}},
        {"text after a closing quote", "\"a\" x,b\n", {{"a", "b"}}},
        {"never closed", "\"open, to the end\nB,2\n", {{"open, to the end"}, {"B", "2"}}},
        {"a cell of 1 MB", "\"" + mb + "\",1\n", {{mb, "1"}}},
        {"empty lines", "a\n\n\nb\n", {{"a"}, {}, {}, {"b"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.text), c.records) << c.name;
}

TEST(CsvReader, LineNumbersCountTheBreaksInsideQuotes) {
    const std::string text = "h\n\"one\r\ntwo\r\nthree\",1\nnext\r\n";
    CsvReader reader(text, ',');
    std::vector<std::string> fields;
    int line = 0;
    bool tooMany = false;
    std::vector<int> lines;
    while (reader.next(fields, line, 25, tooMany))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 5}));
}

// A notes cell with quotes and line breaks; other text cells with a line break keep one line.
TEST_F(CsvSpreadsheetTest, QuotedNotesKeepTheirLinesAndQuotes) {
    const auto result = importText("Winery,Label,Notes,Qty\r\n\"Zz \"\"Quote\"\" Estate\",\"Top\r\nBlock\","
                                   "\"Great \"\"wow\"\" finish\r\nLine two\",2\r\n");
    ASSERT_EQ(result.added, 1);
    EXPECT_TRUE(result.refusedLines.empty());
    EXPECT_EQ(w.store.slot(1).winery(), "Zz \"Quote\" Estate");
    EXPECT_EQ(w.store.slot(1).label(), "Top Block");
    EXPECT_EQ(notesOf(1), "Great \"wow\" finish\r\nLine two");
}

TEST_F(CsvSpreadsheetTest, SemicolonFilesReadTheirDecimalCommas) {
    const auto result = importText("Winery;Qty;Price;%Alcohol\r\nA;6;12,50;13,5\r\nB;2;1.234,50;\r\n");
    EXPECT_EQ(result.added, 1);
    ASSERT_EQ(result.refusedLines.size(), 1u); // a thousands separator is not guessed at
    EXPECT_EQ(result.refusedLines[0].line, 3);
    EXPECT_FLOAT_EQ(w.store.slot(1).price(), 12.5f);
    EXPECT_EQ(w.store.slot(1).alcohol(), 135);
}

// An export in another app's column names: every mapped field arrives.
TEST_F(CsvSpreadsheetTest, AnotherAppsColumnsAreMapped) {
    const std::string text =
        "iWine,Type,Color,Vintage,Wine,Producer,Varietal,Country,Region,SubRegion,Appellation,Quantity,Location,"
        "Bin,Size,Price,Valuation,BeginConsume,EndConsume,Tasting Notes,Purchase Date\r\n"
        "77,Red,Red,2015,Old Block,Acme Estate,Shiraz,Australia,South Australia,Barossa,Eden Valley,6,Cellar 2,B14,"
        "1.5L,$45.00,60,2020,2031,\"Dense, dark\",03 Mar 2024\r\n"
        "78,White,White,NV,Brut,Bubbly Co,Chardonnay,France,Champagne,,,3,,,750ml,20,,,,,\r\n";
    const auto result = importText(text);
    ASSERT_EQ(result.added, 2) << (result.refusedLines.empty() ? "" : result.refusedLines[0].reason);
    const ZozazeRecord& a = w.store.slot(1);
    EXPECT_EQ(a.winery(), "Acme Estate");
    EXPECT_EQ(a.label(), "Old Block");
    EXPECT_EQ(a.variety(), "Shiraz");
    EXPECT_EQ(a.region(), "Eden Valley"); // the most specific place given
    EXPECT_EQ(a.vintage(), YearToByte(2015));
    EXPECT_EQ(a.typeFlags(), WineRed);
    EXPECT_EQ(a.quantity(), 6);
    EXPECT_EQ(a.location(), "Cellar 2 / B14");
    EXPECT_EQ(a.bottleSize(), "1.5L");
    EXPECT_FLOAT_EQ(a.price(), 45.0f);
    EXPECT_FLOAT_EQ(a.value(), 60.0f);
    EXPECT_EQ(a.peak(), YearToByte(2025)); // the middle of 2020..2031, rounded down
    EXPECT_EQ(a.purchased(), "03 Mar 2024");
    EXPECT_EQ(notesOf(1), "Dense, dark");
    const ZozazeRecord& b = w.store.slot(2);
    EXPECT_EQ(b.region(), "Champagne");
    EXPECT_EQ(b.vintage(), NoYear);
    EXPECT_EQ(b.typeFlags(), WineWhite);
    EXPECT_EQ(b.location(), "");
    EXPECT_TRUE(w.takeErrors().empty());
}

TEST_F(CsvSpreadsheetTest, AMappingFileOverridesAColumn) {
    WriteFileBytes(path("map.txt"), "# my spreadsheet\r\n\"Wine\" = Winery\r\nCuvee = label\r\nStock = Qty\r\n"
                                    "Shelf = bin\r\nSecret = ignore\r\n");
    CsvColumnMap map;
    ASSERT_TRUE(ReadCsvMappingFile(path("map.txt"), map, w.errors));
    const auto result = importText("Wine,Cuvee,Stock,Shelf,Secret,Qty\r\nAcme,Reserve,4,S3,x,99\r\n", &map);
    ASSERT_EQ(result.added, 1);
    EXPECT_EQ(w.store.slot(1).winery(), "Acme");
    EXPECT_EQ(w.store.slot(1).label(), "Reserve");
    EXPECT_EQ(w.store.slot(1).location(), "S3");
    // Both Stock and Qty fill the quantity; the later column wins, as for any repeated column.
    EXPECT_EQ(w.store.slot(1).quantity(), 99);
}

TEST_F(CsvSpreadsheetTest, BadMappingFilesAreReportedWithTheirLine) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"Wine = Winery\nno equals sign\n", "line 2: \"no equals sign\" is not \"column = field\""},
        {"Wine = Colour of the sky\n", "line 1: \"Colour of the sky\" is not a field of a wine"},
        {" = Winery\n", "line 1: no column named before \"=\""},
    };
    for (const auto& c : cases) {
        WriteFileBytes(path("map.txt"), c.text);
        CsvColumnMap map;
        EXPECT_FALSE(ReadCsvMappingFile(path("map.txt"), map, w.errors));
        EXPECT_TRUE(map.empty());
        const auto errors = w.takeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].second, "F311: Cannot read " + path("map.txt") + ", " + c.reason);
    }
    CsvColumnMap map;
    EXPECT_FALSE(ReadCsvMappingFile(path("none.txt"), map, w.errors));
    EXPECT_EQ(w.takeErrors().size(), 1u);
}

// A wine the library knows keeps the library's peak and merit when the file does not give them;
// what the file gives wins.
TEST_F(CsvSpreadsheetTest, WinesTheLibraryKnowsKeepItsData) {
    const auto result = importText("Producer,Wine,Vintage,Quantity,Price\r\n"
                                   "pendarra,GRAVEL,1995,2,30\r\n"
                                   "Pendarra,Gravel,1995,1,\r\n"
                                   "Pendarra,Unknown,1995,1,10\r\n");
    ASSERT_EQ(result.added, 3);
    const ZozazeRecord& known = w.store.slot(1);
    EXPECT_EQ(known.peak(), YearToByte(2015));
    EXPECT_EQ(known.merit(), 90); // the library's 9, in tens as the cellar keeps merit
    EXPECT_EQ(known.typeFlags(), WineRed);
    EXPECT_FLOAT_EQ(known.price(), 30.0f);
    EXPECT_GT(w.store.slot(2).price(), 0.0f); // no price: the value guide of the library's wine
    const ZozazeRecord& unknown = w.store.slot(3);
    EXPECT_EQ(unknown.peak(), NoYear);
    EXPECT_EQ(unknown.typeFlags(), WineTypeUnknown);
}

// The preview says what the import does, line for line, and changes nothing.
TEST_F(CsvSpreadsheetTest, PreviewMatchesTheImportAndChangesNothing) {
    std::vector<ZozazeRecord> records;
    for (int i = 1; i <= 998; ++i)
        records.push_back(MakeCellarRecord(i, "W" + std::to_string(i), "L", "V", 1996, 10.0f, i == 5 ? 0 : 1));
    w.putRecords(records);
    WriteFileBytes(path("in.csv"), "Winery,Qty\r\nA,1\r\nBad,0\r\nB,2\r\nC,3\r\nD,4\r\n");
    const ZozazeRecord fifth = w.store.slot(5);
    const ImportPreview preview = PreviewImport(csv, w.store, *w.ref, w.env.CurrentYearByte, path("in.csv"), nullptr);
    EXPECT_EQ(w.store.count(), 998);
    EXPECT_EQ(w.store.slot(5).bytes, fifth.bytes);
    EXPECT_EQ(preview.wines, 3); // 997 with stock: room for three
    EXPECT_EQ(preview.bottles, 6);
    std::vector<int> refused;
    for (const auto& r : preview.refused)
        refused.push_back(r.line);
    EXPECT_EQ(refused, (std::vector<int>{3, 6}));
    EXPECT_EQ(ImportSummaryText(preview).substr(0, 35), "3 wines would be added (6 bottles v");

    const auto result = csv.ApplyImport(preview.plan);
    EXPECT_EQ(result.added, preview.wines);
    std::vector<int> imported;
    for (const auto& r : result.refusedLines)
        imported.push_back(r.line);
    EXPECT_EQ(imported, refused);
}

// One compaction before the import and notes numbers counted on give the records that compacting
// and searching before each wine gives, also for a lone record without stock and for notes numbers
// that wrap around past 9999.
TEST_F(CsvSpreadsheetTest, OneCompactionGivesTheRecordsOfOnePerWine) {
    const auto cellarOf = [](int n, uint32_t firstNotes, int emptyEvery) {
        std::vector<ZozazeRecord> records;
        for (int i = 1; i <= n; ++i) {
            ZozazeRecord r = MakeCellarRecord(i, "W" + std::to_string(i), "L", "V", 1996, 10.0f,
                                              emptyEvery && i % emptyEvery == 0 ? 0 : 2);
            r.setNotesNumber(firstNotes + static_cast<uint32_t>(i) * 3);
            records.push_back(r);
        }
        return records;
    };
    const struct {
        const char* name;
        std::vector<ZozazeRecord> records;
    } cases[] = {
        {"empty cellar", {}},
        {"one record without stock", cellarOf(1, 0, 1)},
        {"every third without stock", cellarOf(30, 0, 3)},
        {"notes numbers wrap around", cellarOf(20, 9950, 4)},
    };
    std::string text = "Winery,Qty,Notes\r\n";
    for (int i = 0; i < 40; ++i)
        text += "New" + std::to_string(i) + "," + std::to_string(1 + i % 5) + ",n" + std::to_string(i) + "\r\n";
    for (const auto& c : cases) {
        // One wine at a time, as AddWine alone does it.
        w.createCellar(std::string(c.name) + " one.clr");
        w.putRecords(c.records);
        WriteFileBytes(path("in.csv"), text);
        const ZozazeCsv::ImportPlan plan = csv.ReadImport(path("in.csv"));
        for (const auto& row : plan.rows)
            w.store.AddWine(row.wine, row.quantity, row.bottlesPerCase, row.location, row.bottleSize, row.purchased,
                            row.price, row.notes);
        std::vector<ZozazeRecord> expected(w.store.records->begin() + 1,
                                           w.store.records->begin() + 1 + w.store.count());

        w.createCellar(std::string(c.name) + " batch.clr");
        w.putRecords(c.records);
        csv.ApplyImport(csv.ReadImport(path("in.csv"))); // a plan belongs to the cellar it was read for
        ASSERT_EQ(w.store.count(), static_cast<int>(expected.size())) << c.name;
        for (int s = 1; s <= w.store.count(); ++s)
            EXPECT_EQ(w.store.slot(s).bytes, expected[static_cast<size_t>(s - 1)].bytes) << c.name << " slot " << s;
    }
}

// Undo right after an import puts back every record and every notes file the import replaced.
TEST_F(CsvSpreadsheetTest, UndoOfAnImportRestoresRecordsAndNotesByteForByte) {
    UndoStore undo(w.store);
    w.store.setUndoHook(&undo);
    // Record 3 (notes 4) has no stock and is compacted away by the import. The kept records use
    // notes 1 to 3, so the new wines take 4 (the dropped record's file, replaced), 5 (a stray file,
    // deleted: that wine has no notes) and 6 (new).
    std::vector<ZozazeRecord> records;
    for (int i = 1; i <= 4; ++i) {
        ZozazeRecord r = MakeCellarRecord(i, "W" + std::to_string(i), "L", "V", 1996, 10.0f, i == 3 ? 0 : 2);
        r.setNotesNumber(i == 3 ? 4u : i == 4 ? 3u : static_cast<uint32_t>(i));
        records.push_back(r);
    }
    w.putRecords(records);
    w.store.ZozazeModified = true;
    ASSERT_TRUE(w.store.SaveZozaze());
    const std::string folder = DirectoryOf(w.store.NotesFilePath(0));
    CreateDir(folder);
    WriteFileBytes(w.store.NotesFilePath(3), "Mine\r\nno final line end");
    WriteFileBytes(w.store.NotesFilePath(4), "Dropped wine's notes\n\xE9");
    WriteFileBytes(w.store.NotesFilePath(5), "A stray file");
    std::map<std::string, std::string> filesBefore;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        filesBefore[e.path().filename().string()] = ReadFileText(e.path().string());
    const std::string cellarBefore = ReadFileText(cellar);

    const auto result = importText("Winery,Qty,Notes\r\nA,1,new a\r\nB,2,\r\nC,3,new c\r\n");
    ASSERT_EQ(result.added, 3);
    ASSERT_TRUE(w.store.SaveZozaze());
    EXPECT_NE(ReadFileText(cellar), cellarBefore);
    EXPECT_EQ(undo.kind(), UndoKind::Import);
    EXPECT_EQ(undo.hint(), "Oops...Undo \"Import in.csv\"");

    undo.UndoLast();
    EXPECT_FALSE(undo.enabled());
    EXPECT_EQ(ReadFileText(cellar), cellarBefore);
    std::map<std::string, std::string> filesAfter;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        filesAfter[e.path().filename().string()] = ReadFileText(e.path().string());
    EXPECT_EQ(filesAfter, filesBefore);
    EXPECT_TRUE(w.takeErrors().empty());
}

// A notes file that appears while the import writes its own under the same name is no new file:
// the import writes over it the careful way, and undo puts it back instead of deleting it.
TEST_F(CsvSpreadsheetTest, UndoPutsBackANotesFileThatAppearedDuringTheImport) {
    UndoStore undo(w.store);
    w.store.setUndoHook(&undo);
    const std::string folder = DirectoryOf(w.store.NotesFilePath(0));
    const std::string second = w.store.NotesFilePath(2);
    SetWriteStepHook([&second](WriteStep step, const std::string& target) {
        if (step == WriteStep::NewFileCreated && FileNameOf(target) == "Wine0001.txt")
            WriteFileBytes(second, "Written by another program");
    });
    const auto result = importText("Winery,Qty,Notes\r\nA,1,first\r\nB,2,second\r\n");
    SetWriteStepHook({});
    ASSERT_EQ(result.added, 2);
    EXPECT_TRUE(result.notesWritten);
    EXPECT_EQ(ReadFileText(second), "second");
    EXPECT_TRUE(w.takeErrors().empty());

    undo.UndoLast();
    EXPECT_EQ(w.store.count(), 0);
    EXPECT_EQ(ReadFileText(second), "Written by another program");
    EXPECT_FALSE(FileExists(w.store.NotesFilePath(1)));
}

// A file read for an import adds nothing to a cellar opened since (the user was asked in between):
// its wines were shown for the cellar open when it was read, or for none.
TEST_F(CsvSpreadsheetTest, APlanAddsNothingToACellarOpenedAfterItWasRead) {
    WriteFileBytes(path("in.csv"), "Winery,Qty\r\nA,1\r\nB,2\r\n");
    const struct {
        const char* readWith;
        const char* openedAfter;
        std::string report;
    } cases[] = {
        {"the first cellar", "Other.clr", "The cellar " + cellar + " is no longer open"},
        {"no cellar", "Later.clr", "No cellar was open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readWith);
        if (std::string(c.readWith) == "no cellar") {
            ASSERT_TRUE(w.store.CloseZozaze());
            w.env.settings.setCurrentCellar("");
        }
        const ZozazeCsv::ImportPlan plan = csv.ReadImport(path("in.csv"));
        ASSERT_EQ(plan.rows.size(), 2u);
        w.createCellar(c.openedAfter);
        w.takeErrors();

        const ZozazeCsv::ImportResult result = csv.ApplyImport(plan);
        EXPECT_EQ(result.added, 0);
        EXPECT_TRUE(result.failed);
        EXPECT_EQ(w.store.count(), 0);
        EXPECT_EQ(w.takeErrors(), (std::vector<std::pair<int, std::string>>{
                                      {0, "X????: " + c.report + ": nothing in in.csv was added"}}));
    }
}

// A later change replaces the import's undo, as any change replaces the one before.
TEST_F(CsvSpreadsheetTest, ALaterChangeReplacesTheImportsUndo) {
    UndoStore undo(w.store);
    w.store.setUndoHook(&undo);
    importText("Winery,Qty\r\nA,1\r\nB,2\r\n");
    ASSERT_EQ(undo.kind(), UndoKind::Import);
    ASSERT_NE(w.store.UncorkBottle(WineIdentity::Of(w.store.slot(2), 2)), 0);
    EXPECT_EQ(undo.kind(), UndoKind::Uncork);
    undo.UndoLast();
    EXPECT_EQ(w.store.count(), 2); // the import stays
    EXPECT_EQ(w.store.slot(2).quantity(), 2);
    // An import that adds nothing leaves the undo as it was.
    ASSERT_NE(w.store.UncorkBottle(WineIdentity::Of(w.store.slot(2), 2)), 0);
    importText("Winery,Qty\r\nA,0\r\n");
    EXPECT_EQ(undo.kind(), UndoKind::Uncork);
}

// A sheet typed into LibreOffice Calc (a flat ODS file), saved as CSV with commas and with
// semicolons, and imported: the notes cell with a quote and a line break arrives as it was typed.
TEST_F(CsvSpreadsheetTest, LibreOfficeSheetWithQuotesAndLineBreaks) {
    if (std::system("command -v libreoffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "libreoffice is not installed";
    const auto cell = [](const std::string& paragraphs) {
        return "<table:table-cell office:value-type=\"string\">" + paragraphs + "</table:table-cell>";
    };
    const std::string sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Wines\"><table:table-row>" +
        cell("<text:p>Winery</text:p>") + cell("<text:p>Notes</text:p>") + cell("<text:p>Qty</text:p>") +
        cell("<text:p>Price</text:p>") + "</table:table-row><table:table-row>" +
        cell("<text:p>Zz \"Quote\" Estate; Ros\xC3\xA9</text:p>") +
        cell("<text:p>Great \"wow\" finish, long</text:p><text:p>Line two</text:p>") +
        "<table:table-cell office:value-type=\"float\" office:value=\"3\"><text:p>3</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"float\" office:value=\"12.5\"><text:p>12.5</text:p></table:table-cell>"
        "</table:table-row></table:table></office:spreadsheet></office:body></office:document>\n";
    const std::string d = w.dir.path();
    WriteFileBytes(d + "typed.fods", sheet);
    for (const int separator : {44, 59}) {
        SCOPED_TRACE(separator);
        const std::string out = d + "csv" + std::to_string(separator);
        const std::string command =
            "libreoffice -env:UserInstallation=file://" + d +
            "lo-profile --headless --convert-to 'csv:Text - txt - csv (StarCalc):" + std::to_string(separator) +
            ",34,76,1' --outdir " + out + " " + d + "typed.fods >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_TRUE(FileExists(out + "/typed.csv"));
        w.createCellar("Typed" + std::to_string(separator) + ".clr");
        const auto result = csv.ImportCsv(out + "/typed.csv");
        ASSERT_EQ(result.added, 1);
        EXPECT_TRUE(result.refusedLines.empty());
        EXPECT_EQ(w.store.slot(1).winery(), "Zz \"Quote\" Estate; Ros\xE9");
        EXPECT_EQ(notesOf(1), "Great \"wow\" finish, long\r\nLine two");
        EXPECT_EQ(w.store.slot(1).quantity(), 3);
        EXPECT_FLOAT_EQ(w.store.slot(1).price(), 12.5f);
    }
    EXPECT_TRUE(w.takeErrors().empty());
}
