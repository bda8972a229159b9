/*
 * Tests the reader of the winery details file by building such files in memory, writing them to a
 * temporary directory and checking what WineryDetailsReader returns. DetailsFileBuilder places
 * blocks one after another behind a signature line and returns the offset of each block, which the
 * tests pass to the reader as that block's address. A winery block holds a length-prefixed free
 * text followed by one scrambled line per field; a notes block holds three length-prefixed texts.
 * The fixture connects a DebugLog, a BusyCursor and an ErrorService to a RecordingErrorDialog, so
 * tests can check that nothing was reported, and it builds the reader only on first use. Later
 * tests feed in offsets and lengths beyond the end of the file, and random bytes, and check that
 * the texts read stay within bounds.
 */
#include "reference/WineryDetails.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/DebugLog.h"
#include "base/ErrorService.h"
#include "startup/Environment.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The stored form of one field line: scrambled, or "0" for an empty field.
std::string storedField(const std::string& value) {
    // The reader turns a stored "0" back into an empty field, as the trimming test checks, so
    // empty fields read back as empty.
    return value.empty() ? "0" : ScrambleText(value);
}

// The length prefix is two bytes, low byte first, so 300 (0x012C) is written as 0x2C then 0x01.
// Any bits above the sixteenth are lost.
std::string u16Bytes(size_t n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
}

// Lays out a details file in memory: a signature line, then blocks appended one after another.
class DetailsFileBuilder {
public:
    // The signature line comes first, so no block can start at offset 0, which the reader treats
    // as "no block".
    std::string bytes = "Test details\r\n";

    // A winery block whose field lines are given as stored (already scrambled) lines.
    uint32_t addWineryRaw(const std::string& freeText, const std::vector<std::string>& storedLines) {
        const auto offset = static_cast<uint32_t>(bytes.size());
        bytes += u16Bytes(freeText.size()) + freeText;
        for (const std::string& line : storedLines)
            bytes += line + "\r\n";
        return offset;
    }
    // Stores the fields in index order, scrambling each one that is not empty.
    uint32_t addWinery(const std::string& freeText, const std::array<std::string, WineryFieldCount>& fields) {
        std::vector<std::string> lines;
        for (const std::string& f : fields)
            lines.push_back(storedField(f));
        return addWineryRaw(freeText, lines);
    }
    // The three texts sit back to back with no line ends between them, each behind its own length
    // prefix.
    uint32_t addNotes(const std::string& brief, const std::string& partaker, const std::string& winemaker) {
        const auto offset = static_cast<uint32_t>(bytes.size());
        // This order decides which selection reads which text: brief first, then the partaker's
        // text, then the winemaker's.
        for (const std::string* t : {&brief, &partaker, &winemaker})
            bytes += u16Bytes(t->size()) + *t;
        return offset;
    }
};

class WineryDetailsTest : public ::testing::Test {
protected:
    // log takes clock and errors takes log and cursor, all of which are declared earlier. Members
    // are built in declaration order, so the member list below must keep that order.
    WineryDetailsTest() : log(clock), errors(log, cursor) {
        errors.setDialog(&dialog);
        // The path is set before any reader exists, because reader() builds the reader from paths
        // on first use.
        paths.DetailsFile = dir.path() + "AusWine.hxt";
    }

    void writeDetails() { WriteFileBytes(paths.DetailsFile, file.bytes); }
    WineryDetailsReader& reader() {
        // Built on first use, so a test can write the file before the reader opens it.
        if (!m_reader) m_reader = std::make_unique<WineryDetailsReader>(paths, errors);
        return *m_reader;
    }

    TempDir dir;
    FixedClock clock;
    DebugLog log;
    BusyCursor cursor;
    RecordingErrorDialog dialog;
    ErrorService errors;
    Paths paths;
    DetailsFileBuilder file;

private:
    std::unique_ptr<WineryDetailsReader> m_reader;
};

// Indices 1, 7 and 17 have no named constant. They are filled too, to show that the details text
// leaves them out while WineryDetails still returns them.
std::array<std::string, WineryFieldCount> fullFields() {
    std::array<std::string, WineryFieldCount> f;
    f[FieldTitle] = "Penrose Estate";
    f[1] = "hidden one";
    f[FieldAddress1] = "12 Vine Rd";
    f[FieldAddress2] = "Tanunda SA 5352";
    f[FieldPhone] = "08 8563 0000";
    f[FieldFax] = "08 8563 0001";
    f[FieldEmail] = "cellar@penrose.example";
    f[7] = "hidden seven";
    f[FieldWinemaker] = "A. Winemaker";
    f[FieldEstablished] = "1850";
    f[FieldCasesPerYear] = "20000";
    f[FieldOpen] = "Daily 10-5";
    f[FieldWeb] = "www.penrose.example";
    f[17] = "hidden seventeen";
    return f;
}

} // namespace

TEST(WineryDetailsScramble, PositionsSixteenAndSeventeen) {
    const std::string plain(17, 'A');
    const std::string stored = ScrambleText(plain);
    EXPECT_EQ(stored[0], 'A' ^ 1);
    // The fifteenth character is XORed with 15, its position, just as the first is XORed with 1.
    EXPECT_EQ(stored[14], 'A' ^ 15);
    EXPECT_EQ(stored[15], 'A'); // position 16: XOR 0
    EXPECT_EQ(stored[16], 'A' ^ 1);
    // DescrambleField reverses ScrambleText on the stored form.
    EXPECT_EQ(DescrambleField(stored), plain);
}

TEST_F(WineryDetailsTest, ReadsAllEighteenFieldsIncludingHiddenOnes) {
    const auto fields = fullFields();
    // The free text holds a CR LF of its own. The reader must skip it by its length prefix, not by
    // counting lines, or every field would shift down by one.
    const uint32_t at = file.addWinery("Free text\r\n", fields);
    writeDetails();
    reader().ReadWineryDetails(at);
    EXPECT_TRUE(reader().detailsValid());
    EXPECT_EQ(reader().WineryDetails(), fields);
    EXPECT_TRUE(reader().detailsFileOpen()); // stays open for the next read
}

// Stored lines are trimmed of spaces, tabs and line feeds first, and only then compared with "0".
// A field whose value really is "0" survives because it is stored scrambled, as "1".
TEST_F(WineryDetailsTest, StoredLinesAreTrimmedAndZeroMeansEmpty) {
    struct Case {
        std::string storedLine;
        std::string field;
    } cases[] = {
        {"0", ""},
        {"  0 \t", ""},
        {"1", "0"}, // "1" descrambles to "0"
        {"\n" + ScrambleText("Shiraz"), "Shiraz"},
        {" \t" + ScrambleText("Shiraz") + "  ", "Shiraz"},
        {ScrambleText("n/a"), "n/a"},
    };
    for (const Case& c : cases) {
        DetailsFileBuilder f;
        // Every other field is stored as "0", meaning empty, so only the winemaker line differs
        // from case to case.
        std::vector<std::string> lines(WineryFieldCount, "0");
        lines[FieldWinemaker] = c.storedLine;
        const uint32_t at = f.addWineryRaw("", lines);
        WriteFileBytes(paths.DetailsFile, f.bytes);
        // A fresh reader for each case, because a reader keeps the first details it reads until
        // they are forgotten.
        WineryDetailsReader r(paths, errors);
        r.ReadWineryDetails(at);
        EXPECT_EQ(r.WineryDetails()[FieldWinemaker], c.field) << "stored line '" << c.storedLine << "'";
    }
}

// Only named fields appear, and in a fixed order that is not the field order: the web address
// comes before the winemaker. The two address lines are joined by a bare comma, the title stands
// alone, and the year follows "Established " with no colon.
TEST_F(WineryDetailsTest, DetailsTextLabelsShownFieldsInOrder) {
    const uint32_t at = file.addWinery("", fullFields());
    writeDetails();
    EXPECT_EQ(reader().WineryDetailsText(at), "Penrose Estate\r\n"
                                              "12 Vine Rd,Tanunda SA 5352\r\n"
                                              "Phone: 08 8563 0000\r\n"
                                              "FAX: 08 8563 0001\r\n"
                                              "Email: cellar@penrose.example\r\n"
                                              "http: www.penrose.example\r\n"
                                              "Winemaker: A. Winemaker\r\n"
                                              "Established 1850\r\n"
                                              "Cases/year: 20000\r\n"
                                              "Open: Daily 10-5\r\n");
    EXPECT_EQ(dialog.shown.size(), 0u);
}

// Empty fields and the exact lower-case "n/a" are left out, while "N/A" and "0" count as values
// and are printed. A missing address line takes its comma with it, and a record with nothing to
// show gives an empty text, not a lone line end.
TEST_F(WineryDetailsTest, DetailsTextSkipsEmptyAndLowerCaseNA) {
    struct Case {
        std::string address1, address2, phone, expected;
    } cases[] = {
        {"12 Vine Rd", "Tanunda", "", "12 Vine Rd,Tanunda\r\n"},
        {"", "Tanunda", "", "Tanunda\r\n"},
        {"12 Vine Rd", "", "", "12 Vine Rd\r\n"},
        {"", "", "n/a", ""},
        {"", "", "N/A", "Phone: N/A\r\n"},
        {"", "", "0", "Phone: 0\r\n"},
    };
    for (const Case& c : cases) {
        DetailsFileBuilder f;
        std::array<std::string, WineryFieldCount> fields;
        fields[FieldAddress1] = c.address1;
        fields[FieldAddress2] = c.address2;
        fields[FieldPhone] = c.phone;
        const uint32_t at = f.addWinery("", fields);
        WriteFileBytes(paths.DetailsFile, f.bytes);
        WineryDetailsReader r(paths, errors);
        EXPECT_EQ(r.WineryDetailsText(at), c.expected) << c.address1 << "|" << c.address2 << "|" << c.phone;
    }
}

// These cases fix which leading region words are dropped: two from "AUS SA ..." and one from "SA
// ...", and none from a single word. A region left as just "Unknown" gives no sentence at all. A
// year in the details puts "Established in <year>, " in front.
TEST_F(WineryDetailsTest, SentenceDropsTwoRegionWordsAndAddsEstablished) {
    std::array<std::string, WineryFieldCount> established;
    established[FieldEstablished] = "1850";
    const uint32_t withYear = file.addWinery("", established);
    // This block has no fields at all, so its sentence has no year.
    const uint32_t withoutYear = file.addWinery("", {});
    writeDetails();
    struct Case {
        uint32_t offset;
        std::string region, expected;
    } cases[] = {
        {withoutYear, "AUS SA Barossa Valley", "Penrose is a small winery in the Barossa Valley region.\r\n"},
        {withoutYear, "AUS SA Clare", "Penrose is a small winery in the Clare region.\r\n"},
        {withoutYear, "SA Coonawarra", "Penrose is a small winery in the Coonawarra region.\r\n"},
        {withoutYear, "Tasmania", "Penrose is a small winery in the Tasmania region.\r\n"},
        {withoutYear, "AUS SA Unknown", ""},
        {withoutYear, "AUS SA Unknown Hills", "Penrose is a small winery in the Unknown Hills region.\r\n"},
        {withYear, "AUS SA Clare", "Established in 1850, Penrose is a small winery in the Clare region.\r\n"},
    };
    for (const Case& c : cases) {
        // Forgetting before each case matters: otherwise the first block read would answer for
        // every later offset.
        reader().ForgetWineryDetails();
        EXPECT_EQ(reader().WinerySentence(c.offset, "Penrose", c.region), c.expected) << c.region;
    }
}

// Once read, the first block is kept. A second read, or WineryDetailsText at another offset, still
// returns it until ForgetWineryDetails, which also clears the fields and detailsValid.
TEST_F(WineryDetailsTest, CacheHoldsFirstWineryUntilForgotten) {
    std::array<std::string, WineryFieldCount> a, b;
    a[FieldTitle] = "First Winery";
    b[FieldTitle] = "Second Winery";
    const uint32_t atA = file.addWinery("", a);
    const uint32_t atB = file.addWinery("", b);
    writeDetails();
    reader().ReadWineryDetails(atA);
    reader().ReadWineryDetails(atB);
    EXPECT_EQ(reader().WineryDetails()[FieldTitle], "First Winery");
    EXPECT_EQ(reader().WineryDetailsText(atB), "First Winery\r\n");
    reader().ForgetWineryDetails();
    EXPECT_FALSE(reader().detailsValid());
    EXPECT_EQ(reader().WineryDetails()[FieldTitle], "");
    EXPECT_EQ(reader().WineryDetailsText(atB), "Second Winery\r\n");
}

// The free text has every line break doubled and a final CR LF added, so "A\r\nB" comes back as
// "A\r\n\r\nB\r\n".
TEST_F(WineryDetailsTest, ShowWineryDetailsGivesDetailsAndFreeTextWithBlankLines) {
    std::array<std::string, WineryFieldCount> fields;
    fields[FieldTitle] = "Penrose Estate";
    const uint32_t at = file.addWinery("First paragraph.\r\nSecond.", fields);
    writeDetails();
    const WineryDetailsTexts texts = reader().ShowWineryDetails(at);
    EXPECT_EQ(texts.details, "Penrose Estate\r\n");
    EXPECT_EQ(texts.notes, "First paragraph.\r\n\r\nSecond.\r\n");
}

// The break flag doubles line breaks only in texts read from the details file, which get a final
// CR LF either way. A separate notes file, read with offset 0, comes back exactly as stored.
TEST_F(WineryDetailsTest, BreakFlagDoublesLineBreaksOnlyInDetailsFile) {
    const uint32_t at = file.addNotes("One.\r\nTwo.", "", "");
    writeDetails();
    const std::string notesPath = dir.path() + "Wine0001.txt";
    WriteFileBytes(notesPath, "One.\r\nTwo.");
    EXPECT_EQ(reader().ReadNotes(at, paths.DetailsFile, true, NotesFirst), "One.\r\n\r\nTwo.\r\n");
    EXPECT_EQ(reader().ReadNotes(at, paths.DetailsFile, false, NotesFirst), "One.\r\nTwo.\r\n");
    EXPECT_EQ(reader().ReadNotes(0, notesPath, true, NotesFirst), "One.\r\nTwo.");
    EXPECT_EQ(reader().ReadNotes(0, notesPath, false, NotesFirst), "One.\r\nTwo.");
}

TEST_F(WineryDetailsTest, NotesSelections) {
    const uint32_t all = file.addNotes("Brief.", "Partaker.", "Winemaker.");
    const uint32_t noBrief = file.addNotes("", "Partaker.", "Winemaker.");
    const uint32_t noPartaker = file.addNotes("Brief.", "", "Winemaker.");
    writeDetails();
    // Selections 0 and 1 read the brief text, 2 the partaker's and 3 the winemaker's. Adding 128
    // makes an empty chosen text fall back to the winemaker's, so 129 on a block with no brief
    // gives the winemaker's text. 128 alone gives nothing.
    struct Case {
        uint32_t offset;
        uint8_t selection;
        std::string expected;
    } cases[] = {
        {all, 0, "Brief.\r\n"},
        {all, 1, "Brief.\r\n"},
        {all, 2, "Partaker.\r\n"},
        {all, 3, "Winemaker.\r\n"},
        {all, 129, "Brief.\r\n"},
        {all, 131, "Winemaker.\r\n"},
        {noBrief, 0, ""},
        {noBrief, 1, ""},
        {noBrief, 128, ""}, // the fallback needs a text selection
        {noBrief, 129, "Winemaker.\r\n"},
        {noPartaker, 2, ""},
        {noPartaker, 130, "Winemaker.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader().ReadNotes(c.offset, paths.DetailsFile, false, c.selection), c.expected)
            << "offset " << c.offset << " selection " << int(c.selection);

    // ReadWineNotes takes an option rather than a selection. With OptionBriefNotes it gives the
    // brief text, or the winemaker's when the brief is empty; option 2 gives the winemaker's text.
    EXPECT_EQ(reader().ReadWineNotes(noBrief, false, OptionBriefNotes), "Winemaker.\r\n");
    EXPECT_EQ(reader().ReadWineNotes(all, false, OptionBriefNotes), "Brief.\r\n");
    EXPECT_EQ(reader().ReadWineNotes(all, false, 2), "Winemaker.\r\n");
}

TEST_F(WineryDetailsTest, FallbackCutsLongWinemakerNotes) {
    const std::string more = "....(more winemaker's notes)\r\n";
    // The winemaker's text as read ends in CR LF, so a stored text of n characters reads as n + 2.
    const std::string exact300 = std::string(298, 'w');
    const std::string over301 = std::string(299, 'w');
    const std::string spaceAfter = std::string(304, 'a') + " " + std::string(20, 'b');
    const std::string spaceAt300 = std::string(299, 'c') + " " + std::string(20, 'd');
    // Worked cases: 298 stored characters read as 300 and stay whole. 299 read as 301 and have no
    // space to cut at, so the whole text is kept with the marker after it. A space at index 304
    // cuts the text there, dropping the space and everything after it. A space at index 299, the
    // 300th character, is already a cut point.
    struct Case {
        std::string stored, expected;
    } cases[] = {
        {exact300, exact300 + "\r\n"},
        {over301, over301 + "\r\n" + more},
        {spaceAfter, std::string(304, 'a') + more},
        {spaceAt300, std::string(299, 'c') + more},
    };
    for (const Case& c : cases) {
        DetailsFileBuilder f;
        const uint32_t at = f.addNotes("", "", c.stored);
        WriteFileBytes(paths.DetailsFile, f.bytes);
        WineryDetailsReader r(paths, errors);
        // The block has no brief text, so OptionBriefNotes falls back to the winemaker's text, and
        // the cut rule applies.
        EXPECT_EQ(r.ReadWineNotes(at, false, OptionBriefNotes), c.expected) << c.stored.size();
        // Winemaker comments show the whole text.
        EXPECT_EQ(r.ReadWineNotes(at, false, 0), c.stored + "\r\n");
    }
}

// A zero byte ends the text that is returned, and that text gets no CR LF added. The block is
// still walked by its length prefixes, so the partaker's text after it is found.
TEST_F(WineryDetailsTest, ZeroByteEndsTextButNotTheBlock) {
    const uint32_t at = file.addNotes(std::string("Brief\0hidden", 12), "Partaker.", "Winemaker.");
    writeDetails();
    EXPECT_EQ(reader().ReadNotes(at, paths.DetailsFile, false, 0), "Brief");
    EXPECT_EQ(reader().ReadNotes(at, paths.DetailsFile, false, 2), "Partaker.\r\n");
}

// Offsets at or past the end, up to the largest 32-bit value, give empty texts with no error.
// detailsValid stays true even though nothing was read.
TEST_F(WineryDetailsTest, OffsetsAndLengthsBeyondTheFileGiveEmptyOrPartialTexts) {
    std::array<std::string, WineryFieldCount> fields;
    fields[FieldTitle] = "Title";
    const uint32_t good = file.addWinery("Free", fields);
    // A winery block whose text length runs past the end: the fields cannot be found.
    const auto badWinery = static_cast<uint32_t>(file.bytes.size());
    // A length of 60000 over five bytes of text leaves no field lines to find.
    file.bytes += u16Bytes(60000) + "short";
    // A notes block whose brief text claims more than the file holds.
    const auto badNotes = static_cast<uint32_t>(file.bytes.size());
    // The length claims 65535 bytes, but only ten follow.
    file.bytes += u16Bytes(65535) + "Only this.";
    writeDetails();
    const auto size = static_cast<uint32_t>(file.bytes.size());

    for (uint32_t offset : {size + 1, size + 1000, 0xFFFFFFFFu, size, size - 1}) {
        reader().ForgetWineryDetails();
        EXPECT_EQ(reader().WineryDetailsText(offset), "") << offset;
        EXPECT_TRUE(reader().detailsValid());
        for (uint8_t selection : {0, 2, 3, 129, 131})
            EXPECT_EQ(reader().ReadNotes(offset, paths.DetailsFile, true, selection), "") << offset;
    }
    reader().ForgetWineryDetails();
    EXPECT_EQ(reader().WineryDetailsText(badWinery), "");
    // Its text runs on to the end of the file, over the next block.
    EXPECT_EQ(reader().ReadNotes(badWinery, paths.DetailsFile, false, 0), "short" + u16Bytes(65535) + "Only this.\r\n");
    // A brief text that claims too much is cut at the end of the file rather than refused, and
    // still gets its CR LF. The winemaker's text lies wholly past the end, so selection 131 gives
    // nothing.
    EXPECT_EQ(reader().ReadNotes(badNotes, paths.DetailsFile, false, 0), "Only this.\r\n");
    EXPECT_EQ(reader().ReadNotes(badNotes, paths.DetailsFile, false, 131), "");
    // The reader still works after all that.
    reader().ForgetWineryDetails();
    EXPECT_EQ(reader().WineryDetailsText(good), "Title\r\n");
    EXPECT_EQ(dialog.shown.size(), 0u);
}

TEST_F(WineryDetailsTest, OffsetZeroMeansNoBlock) {
    std::array<std::string, WineryFieldCount> fields;
    fields[FieldTitle] = "Title";
    const uint32_t at = file.addWinery("Free", fields);
    writeDetails();
    // Position the file somewhere first: offset 0 must not continue from there.
    reader().ReadWineryDetails(at);
    reader().ForgetWineryDetails();
    EXPECT_EQ(reader().WineryDetailsText(0), "");
    EXPECT_EQ(reader().ReadNotes(0, paths.DetailsFile, false, 0), "");
    // The sentence still comes out, without the year, because it needs only the name and the
    // region.
    EXPECT_EQ(reader().WinerySentence(0, "Penrose", "AUS SA Clare"),
              "Penrose is a small winery in the Clare region.\r\n");
}

// With no details file, every text is empty, the file stays closed and no dialog appears.
TEST_F(WineryDetailsTest, MissingDetailsFileGivesEmptyTextsQuietly) {
    EXPECT_EQ(reader().WineryDetailsText(20), "");
    EXPECT_EQ(reader().ReadWineNotes(20, true, OptionBriefNotes), "");
    EXPECT_EQ(reader().ShowWineryDetails(20).notes, "");
    EXPECT_FALSE(reader().detailsFileOpen());
    EXPECT_TRUE(dialog.shown.empty());
}

// A notes file named by path is read whole and closed, and that read closes the details file as
// well. Unix line ends become CR LF. A file of 32768 bytes or more reads as empty, while 32767
// bytes are kept.
TEST_F(WineryDetailsTest, NotesFilesAreReadWholeAndClosed) {
    const uint32_t at = file.addNotes("Brief.", "", "");
    writeDetails();
    EXPECT_EQ(reader().ReadNotes(at, paths.DetailsFile, false, 0), "Brief.\r\n");
    EXPECT_TRUE(reader().detailsFileOpen());

    const std::string notesPath = dir.path() + "Wine0001.txt";
    struct Case {
        std::string content, expected;
    } cases[] = {
        {"Line one\r\nLine two\r\n", "Line one\r\nLine two\r\n"},
        {"Unix one\nUnix two\n", "Unix one\r\nUnix two\r\n"},
        {"", ""},
        {std::string(32767, 'x'), std::string(32767, 'x')},
        {std::string(32768, 'x'), ""},
    };
    for (const Case& c : cases) {
        WriteFileBytes(notesPath, c.content);
        EXPECT_EQ(reader().ReadNotes(0, notesPath, true, 0), c.expected) << c.content.size();
        EXPECT_FALSE(reader().detailsFileOpen());
    }
    // A notes file that does not exist gives an empty text, and the check at the end confirms that
    // no dialog appeared.
    EXPECT_EQ(reader().ReadNotes(0, dir.path() + "Wine9999.txt", true, 0), "");
    // The details file opens again for its next read.
    EXPECT_EQ(reader().ReadNotes(at, paths.DetailsFile, false, 0), "Brief.\r\n");
    EXPECT_TRUE(reader().detailsFileOpen());
    reader().CloseDetailsFile();
    EXPECT_FALSE(reader().detailsFileOpen());
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(WineryDetailsTest, RandomBytesNeverCrashOrOverreach) {
    std::mt19937 rng(1234);
    std::string junk(4096, '\0');
    for (char& c : junk)
        c = static_cast<char>(rng());
    // Plenty of small lengths and line ends, so reads go deep into the data.
    for (size_t i = 0; i < junk.size(); i += 7)
        junk[i] = (i % 3) ? '\r' : '\x01';
    WriteFileBytes(paths.DetailsFile, junk);
    // Every third offset, up to four bytes past the end of the data.
    for (uint32_t offset = 0; offset < junk.size() + 4; offset += 3) {
        reader().ForgetWineryDetails();
        const std::string details = reader().WineryDetailsText(offset);
        // The details text can be no longer than twenty field lines of MaxFieldLine each.
        EXPECT_LE(details.size(), 20u * WineryDetailsReader::MaxFieldLine);
        for (uint8_t selection : {0, 3, 129}) {
            const std::string notes = reader().ReadNotes(offset, paths.DetailsFile, true, selection);
            // This loose bound leaves room for doubled line breaks and added line ends: four times
            // the file size plus 64 bytes.
            EXPECT_LE(notes.size(), 4 * junk.size() + 64);
        }
    }
    EXPECT_TRUE(dialog.shown.empty());
}
