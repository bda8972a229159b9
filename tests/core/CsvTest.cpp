// CSV export and import: the fixed columns and conversions, the field reader, header mapping,
// spreadsheet output (quotes, UTF-8), bad input and a full cellar.

#include "ListsFixture.h"
#include "base/Confirm.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "store/ZozazeCsv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kHeader =
    "\"LabelID\",\"Ref Yr\",\"Vintage\",\"Winery\",\"Label\",\"Variety\",\"Region\",\"Rating\",\"Type\",\"Merit\","
    "\"Value\",\"Best\",\"Gold\",\"Silver\",\"Bronze\",\"Trophies\",\"%Alcohol\",\"Bottle Size\",\"Qty\",\"Qty/Case\","
    "\"Reserved\",\"Location\",\"Purchased\",\"Price\",\"Notes\"";

// Stands in for the confirmation dialog: it records every message it is asked and gives back the
// preset answer, so a test can check the wording and choose between cancelling and replacing.
class ScriptedConfirm : public ConfirmDialog {
public:
    bool answer = true;
    std::vector<std::string> asked;
    bool Confirm(const std::string& message) override {
        asked.push_back(message);
        return answer;
    }
};

// Each test gets a fresh ListsWorld with Home.clr open and a cursor that counts hourglass shows.
// The errors left by creating the cellar are dropped, so each test sees only the errors its own
// calls raise.
struct CsvTest : ::testing::Test {
    ListsWorld w;
    ZozazeCsv csv{w.store, w.lists, w.errors, w.busy};
    RecordingCursor cursor;
    std::string cellar;

    void SetUp() override {
        w.busy.setDisplay(&cursor);
        cellar = w.createCellar("Home.clr");
        // The tests below rely on the cellar just created being the one the store has open, since
        // imports and exports act on the open cellar.
        ASSERT_EQ(w.store.path(), cellar);
        // Creating the cellar can leave errors behind; dropping them here keeps every later
        // takeErrors check to what the test itself did.
        w.takeErrors();
    }

    std::string path(const std::string& name) const { return w.dir.path() + name; }

    // Creates the notes folder first, so notes can be placed for a record number in a fresh cellar
    // before any import or export has made that folder.
    void writeNotes(uint32_t number, const std::string& text) {
        const std::string p = w.store.NotesFilePath(number);
        CreateDir(DirectoryOf(p));
        WriteFileBytes(p, text);
    }

    // A wine with a value in every column; its value guide is its value.
    static ZozazeRecord fullRecord() {
        // Record 1 holds vintage 1996, value 100 and 6 bottles. The export test expects these as
        // "1996", "100.00" and "6"; alcohol 125 is kept in tenths and exported as "12.5", and peak
        // 2010 comes out under Best.
        ZozazeRecord r = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1996, 100.0f, 6);
        r.setLabelId(1234);
        r.setWineMerit(95);
        r.setMerit(95);
        r.setPeak(YearToByte(2010));
        r.setGold(2);
        r.setSilver(1);
        r.setBronze(3);
        r.setTrophies(1);
        r.setAlcohol(125);
        r.setBottleSize("750 ml");
        r.setLocation("Rack A");
        r.setPurchased("01 Jan 1999");
        r.setPrice(85.5f);
        return r;
    }

    // A fortified wine of no vintage with no price and no alcohol given.
    static ZozazeRecord sparseRecord() {
        // Vintage 0, rating 0, bottles per case 0 and price 0 are the values the export writes as
        // empty cells. The price is the exception and is written as "n/a"; the value 40 appears as
        // "40.00".
        ZozazeRecord r = MakeCellarRecord(2, "Saltpan", "Para", "Tawny", 0, 40.0f, 2);
        r.setTypeFlags(WineFortified);
        r.setRating(0);
        r.setBottlesPerCase(0);
        r.setPrice(0.0f);
        return r;
    }

    // Writes the text into the test folder and imports it from there, so error messages name
    // path(name).
    ZozazeCsv::ImportResult importText(const std::string& text, const std::string& name = "in.csv") {
        WriteFileBytes(path(name), text);
        return csv.ImportCsv(path(name));
    }

    // Builds the pair an error carries: the code, then its text behind "F<code>: ". For example,
    // failure(316, "Cannot Create x") gives {316, "F316: Cannot Create x"}.
    static std::pair<int, std::string> failure(int code, const std::string& text) {
        return {code, "F" + std::to_string(code) + ": " + text};
    }
};

// Record 3 has no bottles and is left out, so the file holds the header plus two wines. The CR LF
// inside the notes of record 1 must come out as "/n" so each wine stays on one line.
TEST_F(CsvTest, ExportWritesTheHeaderAndEveryWineWithStock) {
    ZozazeRecord empty = MakeCellarRecord(3, "Gone", "Drunk", "Shiraz", 1990, 10.0f, 0);
    w.putRecords({fullRecord(), sparseRecord(), empty});
    writeNotes(1, "Line one\r\nLine two");

    ASSERT_EQ(csv.ExportCsv(path("out.csv")), ZozazeCsv::ExportResult::Written);
    EXPECT_TRUE(w.takeErrors().empty());
    const std::vector<std::string> lines = ReadLines(path("out.csv"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[0], CsvHeaderLine());
    EXPECT_EQ(lines[1],
              "\"1234\",\"1999\",\"1996\",\"Pendarra\",\"Gravel\",\"Shiraz\",\"AUS SA Barossa Valley\",\"90\","
              "\"Red\",\"95\",\"100.00\",\"2010\",\"2\",\"1\",\"3\",\"1\",\"12.5\",\"750 ml\",\"6\",\"12\","
              "\"Reserved\",\"Rack A\",\"01 Jan 1999\",\"85.50\",\"Line one/nLine two\"");
    EXPECT_EQ(lines[2],
              "\"\",\"1999\",\"\",\"Saltpan\",\"Para\",\"Tawny\",\"AUS SA Barossa Valley\",\"\",\"Fortified\","
              "\"\",\"40.00\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"2\",\"\",\"Reserved\",\"\",\"\",\"n/a\",\"\"");
    // Even the last line must end in CR LF.
    EXPECT_EQ(ReadFileText(path("out.csv")).substr(ReadFileText(path("out.csv")).size() - 2), "\r\n");
    // One export shows the hourglass once and leaves the busy depth back at zero.
    EXPECT_EQ(cursor.hourglassShown, 1);
    EXPECT_EQ(w.busy.depth(), 0);
}

// Exports two wines, imports them into a new cellar and exports again. The two files must match,
// apart from the price the import filled in for the wine that had none.
TEST_F(CsvTest, ExportThenImportKeepsEveryColumn) {
    w.putRecords({fullRecord(), sparseRecord()});
    writeNotes(1, "Line one\r\nLine two\r\n  indented \"quoted\"");
    ASSERT_EQ(csv.ExportCsv(path("first.csv")), ZozazeCsv::ExportResult::Written);

    w.createCellar("Copy.clr");
    const ZozazeCsv::ImportResult result = csv.ImportCsv(path("first.csv"));
    EXPECT_EQ(result.added, 2);
    EXPECT_FALSE(result.failed);
    EXPECT_TRUE(w.store.ZozazeModified);
    ASSERT_EQ(csv.ExportCsv(path("second.csv")), ZozazeCsv::ExportResult::Written);
    EXPECT_TRUE(w.takeErrors().empty());

    std::vector<std::string> first = ReadLines(path("first.csv"));
    const std::vector<std::string> second = ReadLines(path("second.csv"));
    ASSERT_EQ(first.size(), 3u);
    // The wine without a price was added at its value guide.
    const size_t na = first[2].find("\"n/a\"");
    ASSERT_NE(na, std::string::npos);
    // Five characters are replaced: the quoted n/a, together with its two double quotes.
    first[2].replace(na, 5, "\"40.00\"");
    EXPECT_EQ(second, first);
    // The double quotes inside the notes leave the export as single quotes, so the notes field
    // never closes the quoted field early.
    EXPECT_NE(first[1].find("'quoted'"), std::string::npos);
}

// Header names are matched regardless of case, order and surrounding blanks, and a column no field
// knows ("Unknown") is skipped. In the second import, "13.26" becomes alcohol 133 in tenths and
// "$12.50*" becomes 12.5.
TEST_F(CsvTest, ImportMapsColumnsByNameInAnyOrderAndCase) {
    const auto result = importText("\"qty\",\"WINERY\"\r\n\"6\",\"Acme\"\r\n");
    EXPECT_EQ(result.added, 1);
    ASSERT_EQ(w.store.count(), 1);
    const ZozazeRecord& r = w.store.slot(1);
    EXPECT_EQ(r.winery(), "Acme");
    EXPECT_EQ(r.quantity(), 6);
    // With no Type column the type is 15, the same value ImportReadsTypeWordsAndLetters expects
    // for "rose", an empty cell and "?".
    EXPECT_EQ(r.typeFlags(), 15);
    EXPECT_EQ(r.vintage(), NoYear);
    EXPECT_EQ(r.price(), 0.0f) << "the value guide of a wine valued at nothing";
    // The first history entry of an imported wine marks it as added.
    EXPECT_EQ(r.historyEntry(0).kind(), HistoryAdded);

    importText(" Notes , %alcohol ,Unknown,vintage,Label ,Price, QTY\r\n"
               "Soft,13.26,ignored,1998,Bin 28 ,$12.50*,1\r\n");
    ASSERT_EQ(w.store.count(), 2);
    const ZozazeRecord& s = w.store.slot(2);
    EXPECT_EQ(s.label(), "Bin 28");
    EXPECT_EQ(s.alcohol(), 133);
    EXPECT_EQ(s.vintage(), YearToByte(1998));
    EXPECT_EQ(s.vintageAsAdded(), YearToByte(1998));
    EXPECT_FLOAT_EQ(s.price(), 12.5f);
    EXPECT_EQ(ReadFileText(w.store.NotesFilePath(s.notesNumber())), "Soft");
    EXPECT_TRUE(w.takeErrors().empty());
}

// Red, white, sparkling and fortified each map to one bit (1, 2, 4, 8), as a word in any case or
// as its first letter. Anything else, including an empty cell, gives 15.
TEST_F(CsvTest, ImportReadsTypeWordsAndLetters) {
    const struct {
        const char* text;
        uint8_t type;
    } cases[] = {{"Red", 1},       {"r", 1}, {"WHITE", 2}, {"w", 2}, {"Sparkling", 4}, {"S", 4},
                 {"fortified", 8}, {"F", 8}, {"rose", 15}, {"", 15}, {"?", 15}};
    std::string text = "Type,Winery,Qty\r\n";
    for (const auto& c : cases)
        text += std::string(c.text) + ",W,1\r\n";
    // Every line is added, so slot i + 1 holds case i.
    EXPECT_EQ(importText(text).added, static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(w.store.slot(static_cast<int>(i) + 1).typeFlags(), cases[i].type) << "\"" << cases[i].text << "\"";
}

// Inside a CSV field, "/n" stands for CR LF and "~" for a lone CR. On export, a lone LF also
// becomes "/n" and a double quote becomes a single quote, so the reverse mapping does not restore
// a lone LF.
TEST_F(CsvTest, NotesFieldLineBreaksBecomeLines) {
    EXPECT_EQ(NotesFromCsv("Good/nSoft~End"), "Good\r\nSoft\rEnd");
    EXPECT_EQ(NotesToCsv("Good\r\nSoft\rEnd\nMore \"x\""), "Good/nSoft~End/nMore 'x'");
    importText("Winery,Notes,Qty\r\nA,Good/nSoft~End,1\r\n");
    const std::vector<std::string> lines = ReadLines(w.store.NotesFilePath(w.store.slot(1).notesNumber()));
    // Both the CR LF and the lone CR written into the notes file count as line ends, giving three
    // lines.
    EXPECT_EQ(lines, (std::vector<std::string>{"Good", "Soft", "End"}));
}

// Quoted fields may hold the separator, blanks around fields are trimmed, and text after a closing
// quote is dropped. An unclosed quote runs to the end of the line, and an empty line gives no
// fields at all.
TEST_F(CsvTest, FieldReader) {
    const struct {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"\"a\",\"b, c\",\"d\"", {"a", "b, c", "d"}},
        {"  a , b ,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {"\"a\"x,b", {"a", "b"}},              // what follows a closing quote is skipped
        {"\"a\" , \"b\" ,c", {"a", "b", "c"}}, // blanks around quoted fields
        {"\"open, to the end", {"open, to the end"}},
        {"a,b,", {"a", "b", ""}}, // a separator at the end leaves an empty field
        {"", {}},
    };
    for (const auto& c : cases) {
        // The flag starts true so the check below proves that ReadCsvFields clears it when the
        // limit is not reached.
        bool tooMany = true;
        EXPECT_EQ(ReadCsvFields(c.line, 25, tooMany), c.fields) << c.line;
        EXPECT_FALSE(tooMany) << c.line;
    }
    bool tooMany = false;
    // With a limit of 2, the three fields "1,2,3" give only the first two and set the flag.
    EXPECT_EQ(ReadCsvFields("1,2,3", 2, tooMany).size(), 2u);
    EXPECT_TRUE(tooMany);
}

// Export wrote text fields between double quotes without escaping, so a double quote inside a
// name cut the line into the wrong fields. It is now written as a single quote, as in the notes.
TEST_F(CsvTest, DoubleQuoteInsideAFieldNoLongerBreaksTheLine) {
    ZozazeRecord r = fullRecord();
    r.setWinery("Chateau \"Le Grand\"");
    r.setLocation("Rack \"A\", top");
    w.putRecords({r});
    ASSERT_EQ(csv.ExportCsv(path("out.csv")), ZozazeCsv::ExportResult::Written);
    const std::vector<std::string> lines = ReadLines(path("out.csv"));
    ASSERT_EQ(lines.size(), 2u);
    bool tooMany = true;
    // Field 3 is Winery and field 21 is Location in the order of kHeader. There are 25 fields only
    // if no double quote inside a name split the line.
    const std::vector<std::string> fields = ReadCsvFields(lines[1], 25, tooMany);
    ASSERT_EQ(fields.size(), 25u);
    EXPECT_EQ(fields[3], "Chateau 'Le Grand'");
    EXPECT_EQ(fields[21], "Rack 'A', top");

    w.createCellar("Copy.clr");
    EXPECT_EQ(csv.ImportCsv(path("out.csv")).added, 1);
    EXPECT_EQ(w.store.slot(1).winery(), "Chateau 'Le Grand'");
    EXPECT_EQ(w.store.slot(1).quantity(), 6);
    EXPECT_FLOAT_EQ(w.store.slot(1).price(), 85.5f);
}

// Spreadsheets save CSV as UTF-8, often with a byte-order mark; the header did not map and accented
// names came out as two characters each. Such files are now read as the text they hold.
TEST_F(CsvTest, SpreadsheetUtf8IsReadAsWindows1252) {
    // UTF-8, with or without a byte-order mark, is turned into Windows-1252. é becomes 0xE9, the
    // euro sign becomes 0x80, and characters that code page lacks become "?", one per character.
    // Bytes after a mark that are not valid UTF-8 are kept as Windows-1252.
    const struct {
        const char* name;
        std::string bytes;
        std::string winery;
        std::string variety;
    } cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBFWinery,Variety,Qty\r\nRos\xC3\xA9,Gr\xC3\xBCner,1\r\n", "Ros\xE9",
         "Gr\xFCner"},
        {"UTF-8", "Winery,Variety,Qty\nRos\xC3\xA9,\xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC,1\n", "Ros\xE9", "?? \x80"},
        {"Windows-1252", "Winery,Variety,Qty\r\nRos\xE9,Gr\xFCner,1\r\n", "Ros\xE9", "Gr\xFCner"},
        {"mark, then Windows-1252", "\xEF\xBB\xBFWinery,Variety,Qty\r\nRos\xE9,x,1\r\n", "Ros\xE9", "x"},
    };
    for (const auto& c : cases) {
        // A fresh cellar per case means slot 1 always holds that case's wine.
        w.createCellar(std::string(c.name) + ".clr");
        const auto result = importText(c.bytes);
        EXPECT_EQ(result.added, 1) << c.name;
        EXPECT_FALSE(result.failed) << c.name;
        EXPECT_EQ(w.store.slot(1).winery(), c.winery) << c.name;
        EXPECT_EQ(w.store.slot(1).variety(), c.variety) << c.name;
        EXPECT_EQ(w.store.slot(1).quantity(), 1) << c.name;
    }
    EXPECT_TRUE(w.takeErrors().empty());
}

// Each case imports into its own new cellar and states how many wines are added and whether the
// import counts as failed. A failed import must report exactly one F311 naming the file; any other
// import must report nothing.
TEST_F(CsvTest, BadInputAddsWhatCanBeReadAndReportsTheRest) {
    // A fixed byte pattern, the same on every run, so the binary cases fail or pass the same way
    // each time.
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    const std::string big(1 << 20, 'x');
    const std::string fields26 = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26";
    const struct {
        const char* name;
        std::string text;
        // Sentinel values: a negative number in either field skips that check, for input whose
        // outcome depends on how the bytes happen to parse.
        int added; // -1: whatever could be read
        int fails; // -1: either way
    } cases[] = {
        {"26 fields on a data line", "Winery,Qty\r\nA,1\r\n" + fields26 + "\r\nB,2\r\n", 1, 1},
        {"26 fields in the header", fields26 + "\r\nA,1\r\n", 0, 1},
        // The open quote takes "Acme,6" as the winery; the line has no quantity and is refused.
        {"unterminated quote", "\"Winery\",\"Qty\"\r\n\"Acme,6\r\nB,2\r\n", 1, 0},
        {"empty lines", "Winery,Qty\r\n\r\nA,1\r\n\r\n , ,\r\nB,2\r\n\r\n", 2, 0},
        {"CR line ends", "Winery,Qty\rA,1\rB,2\r", 2, 0},
        {"LF line ends", "Winery,Qty\nA,1\nB,2", 2, 0},
        {"megabyte fields", "Winery,Notes,Qty\r\n" + big + "," + big + ",3\r\n", 1, 0},
        {"binary garbage", garbage, 0, 1},
        {"garbage after a header", "Winery,Qty\r\n" + garbage, -1, -1},
        {"numbers out of every range", "Winery,%Alcohol,Qty,Price,Vintage\r\nA,1e30,99999999,1e300,-99999\r\n", 0, 0},
        {"alcohol out of range", "Winery,%Alcohol,Qty\r\nA,1e30,2\r\n", 1, 0},
        {"empty file", "", 0, 1},
        {"header only", "Winery,Qty\r\n", 0, 0},
    };
    for (const auto& c : cases) {
        w.createCellar(std::string(c.name) + ".clr");
        w.takeErrors();
        const auto result = importText(c.text);
        if (c.added >= 0) {
            EXPECT_EQ(result.added, c.added) << c.name;
        }
        if (c.fails >= 0) {
            EXPECT_EQ(result.failed, c.fails == 1) << c.name;
        }
        const auto errors = w.takeErrors();
        if (result.failed) {
            EXPECT_EQ(errors, (std::vector{failure(311, "Cannot read " + path("in.csv"))})) << c.name;
        } else {
            EXPECT_TRUE(errors.empty()) << c.name;
        }
        EXPECT_LE(w.store.count(), result.added) << c.name; // wines without bottles make room
        EXPECT_EQ(w.busy.depth(), 0) << c.name;
    }
    w.createCellar("Big.clr");
    // The winery keeps only its first 47 characters, while the notes file keeps the full megabyte.
    importText("Winery,Notes,Qty\r\n" + big + "," + big + ",3\r\n");
    EXPECT_EQ(w.store.slot(1).winery(), big.substr(0, 47));
    EXPECT_EQ(FileSize(w.store.NotesFilePath(w.store.slot(1).notesNumber())), 1 << 20);
}

TEST_F(CsvTest, MissingFileIsReportedByName) {
    const auto result = csv.ImportCsv(path("nowhere.csv"));
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(w.takeErrors(),
              (std::vector<std::pair<int, std::string>>{{0, "X????: Could not find " + path("nowhere.csv")}}));
}

// 999 wines with bottles leave room for one more, for 1000 in all. The next two lines are refused,
// with F322 shown once.
TEST_F(CsvTest, FullCellarRefusesEachFurtherLine) {
    std::vector<ZozazeRecord> records;
    for (int i = 1; i <= 999; ++i)
        records.push_back(MakeCellarRecord(i, "W" + std::to_string(i), "L", "V", 1996, 10.0f, 1));
    w.putRecords(records);
    const auto result = importText("Winery,Qty\r\nA,1\r\nB,1\r\nC,1\r\n");
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.refused, 2);
    EXPECT_EQ(w.store.count(), 1000);
    // Said once, not once per line; every refused line is listed with its number.
    EXPECT_EQ(w.takeErrors(), (std::vector{failure(322, "Zozaze is FULL")}));
    ASSERT_EQ(result.refusedLines.size(), 2u);
    EXPECT_EQ(result.refusedLines[0].line, 3);
    EXPECT_EQ(result.refusedLines[1].line, 4);
}

// The line with quantity 0 is not counted among the matching wines in the status line, which
// reports two; the grid is expected to have three rows.
TEST_F(CsvTest, ImportRebuildsTheCellarList) {
    importText("Winery,Qty\r\nA,1\r\nB,3\r\nC,0\r\n");
    EXPECT_EQ(w.zozazeGrid.rowCount(), 3);
    ASSERT_FALSE(w.status.lines.empty());
    EXPECT_EQ(w.status.lines.back().second.substr(0, 26), "2 matching wines displayed");
}

// Answering no leaves the old file as it was. A write that fails after 10 bytes also keeps the old
// file and reports F316. With the fault removed, the file is replaced by a header and one wine.
TEST_F(CsvTest, ExportAsksBeforeReplacingAFileAndKeepsItOnFailure) {
    ScriptedConfirm confirm;
    csv.setConfirm(&confirm);
    w.putRecords({fullRecord()});
    WriteFileBytes(path("out.csv"), "old");

    confirm.answer = false;
    EXPECT_EQ(csv.ExportCsv(path("out.csv")), ZozazeCsv::ExportResult::Cancelled);
    EXPECT_EQ(confirm.asked, (std::vector<std::string>{path("out.csv") + " already Exists.."}));
    EXPECT_EQ(ReadFileText(path("out.csv")), "old");

    WriteFaults faults;
    faults.failAfterBytes = 10;
    csv.writeFaults = &faults;
    confirm.answer = true;
    EXPECT_EQ(csv.ExportCsv(path("out.csv")), ZozazeCsv::ExportResult::Failed);
    EXPECT_EQ(w.takeErrors(), (std::vector{failure(316, "Cannot Create " + path("out.csv"))}));
    EXPECT_EQ(ReadFileText(path("out.csv")), "old");

    csv.writeFaults = nullptr;
    EXPECT_EQ(csv.ExportCsv(path("out.csv")), ZozazeCsv::ExportResult::Written);
    EXPECT_EQ(ReadLines(path("out.csv")).size(), 2u);
}

// A folder that does not exist is not created; the export fails with the same F316 as a failed
// write.
TEST_F(CsvTest, ExportToAMissingDirectoryIsReported) {
    w.putRecords({fullRecord()});
    EXPECT_EQ(csv.ExportCsv(path("no/such/dir/out.csv")), ZozazeCsv::ExportResult::Failed);
    EXPECT_EQ(w.takeErrors(), (std::vector{failure(316, "Cannot Create " + path("no/such/dir/out.csv"))}));
}

// A spreadsheet round trip: export, open in LibreOffice Calc, save as .xlsx, save that as CSV
// (UTF-8, as Calc writes it) and import. Every wine comes back with every column.
TEST_F(CsvTest, LibreOfficeRoundTrip) {
    // The round trip needs the libreoffice command, so without it the test is skipped rather than
    // failed.
    if (std::system("command -v libreoffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "libreoffice is not installed";
    ZozazeRecord rose = fullRecord();
    rose.setRecordNumber(3);
    rose.setNotesNumber(3);
    // A Windows-1252 é together with a comma and an ampersand in one name tests quoting and the
    // conversion to and from UTF-8 through the spreadsheet.
    rose.setWinery("Ros\xE9 & Fils, Ltd");
    rose.setPurchased("07 Mar 2026");
    w.putRecords({fullRecord(), sparseRecord(), rose});
    writeNotes(1, "Line one\r\nLine two");
    ASSERT_EQ(csv.ExportCsv(path("wines.csv")), ZozazeCsv::ExportResult::Written);

    const std::string d = w.dir.path();
    // A profile inside the test folder keeps LibreOffice from using or changing the user's own
    // profile.
    const std::string office = "libreoffice -env:UserInstallation=file://" + d + "lo-profile --headless ";
    // In the filter options, 44 and 34 are the character codes of the comma and the double quote,
    // used as separator and text delimiter.
    const std::string toXlsx =
        office + "--infilter=CSV:44,34,1,1 --convert-to xlsx --outdir " + d + "x " + d + "wines.csv >/dev/null 2>&1";
    ASSERT_EQ(std::system(toXlsx.c_str()), 0);
    ASSERT_TRUE(FileExists(d + "x/wines.xlsx"));
    const std::string toCsv = office + "--convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir " + d +
                              "c " + d + "x/wines.xlsx >/dev/null 2>&1";
    ASSERT_EQ(std::system(toCsv.c_str()), 0);
    ASSERT_TRUE(FileExists(d + "c/wines.csv"));

    w.createCellar("Copy.clr");
    const auto result = csv.ImportCsv(d + "c/wines.csv");
    EXPECT_EQ(result.added, 3);
    EXPECT_TRUE(w.takeErrors().empty());
    // Exporting the imported wines again must give the first export line for line once its "n/a"
    // is replaced.
    ASSERT_EQ(csv.ExportCsv(path("again.csv")), ZozazeCsv::ExportResult::Written);
    std::vector<std::string> before = ReadLines(path("wines.csv"));
    const size_t na = before[2].find("\"n/a\"");
    ASSERT_NE(na, std::string::npos);
    before[2].replace(na, 5, "\"40.00\""); // the wine without a price was added at its value guide
    EXPECT_EQ(ReadLines(path("again.csv")), before);
}

} // namespace

// Each line that has an unusable number is refused, and the import goes on. A quantity must be a
// whole number from 1 up to some bound below 70000. A price may be "n/a" or carry "$" and "*" but
// may not be negative. Vintage 1800, huge or negative years, and reference year 99999 are all
// refused.
TEST_F(CsvTest, LinesWithUnusableNumbersAreRefusedWithTheirLineNumbers) {
    const struct {
        const char* line; // Winery,Qty,Price,Value,Vintage,Best,Ref Yr
        bool kept;
    } cases[] = {
        {"Good,6,12.50,20.00,2018,2028,2026", true},
        {"Blank qty,,12,,,,", false},
        {"Zero qty,0,12,,,,", false},
        {"Negative qty,-3,12,,,,", false},
        {"Word qty,six,12,,,,", false},
        {"Too many,70000,12,,,,", false},
        {"Negative price,2,-5,,,,", false},
        {"Word value,2,5,lots,,,", false},
        {"Old vintage,2,5,,1800,,", false},
        {"Hostile vintage,2,5,,-2147483648,,", false},
        {"Hostile best,2,5,,,-1e300,", false},
        {"Far ref year,2,5,,,,99999", false},
        {"No price,2,n/a,,,,", true},
        {"Money sign,2,$9.99*,,2020,,", true},
    };
    std::string text = "Winery,Qty,Price,Value,Vintage,Best,Ref Yr\r\n";
    for (const auto& c : cases)
        text += std::string(c.line) + "\r\n";
    const auto result = importText(text);

    std::vector<int> refused;
    for (const auto& r : result.refusedLines) {
        refused.push_back(r.line);
        EXPECT_FALSE(r.reason.empty());
    }
    std::vector<int> expected;
    int kept = 0;
    // Walks the cases in file order, so the expected refusals come out in the same order as the
    // refusedLines list.
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].kept)
            ++kept;
        else
            expected.push_back(static_cast<int>(i) + 2); // the header is line 1
    }
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(result.added, kept);
    EXPECT_EQ(w.store.count(), kept);
    // Every wine that was kept has at least one bottle.
    for (int s = 1; s <= w.store.count(); ++s)
        EXPECT_GT(w.store.slot(s).quantity(), 0);
    EXPECT_TRUE(w.takeErrors().empty()) << "refused lines are listed, not shown one dialog each";
}
