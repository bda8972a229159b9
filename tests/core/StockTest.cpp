/*
 * Tests how the store adds and updates stock records. AddWine builds a record from CurrentWine,
 * drops records that hold no bottles, picks a notes number and writes the notes file. UpdateWine
 * rewrites a slot from a wine entry and pushes a history entry, and HistoryText renders the
 * entries as text. Every test runs on ZozazeFixture, whose clock reads 7 Mar 2026. Each one checks
 * slot bytes, notes files on disk, the modified flag and the errors collected by the fixture.
 */
#include "ZozazeFixture.h"

namespace {

using StockTest = ZozazeFixture;

// Records numbered from 1, with wineries W1, W2 and so on, each holding the given bottle count.
std::vector<ZozazeRecord> RecordsWithQuantities(const std::vector<uint16_t>& quantities) {
    std::vector<ZozazeRecord> records;
    for (size_t i = 0; i < quantities.size(); ++i)
        records.push_back(
            ZozazeFixture::MakeRecord(static_cast<int>(i) + 1, "W" + std::to_string(i + 1), quantities[i]));
    return records;
}

} // namespace

TEST_F(StockTest, AddWineBuildsTheRecordFromCurrentWine) {
    createCellar("Home.clr");
    WineEntry wine = MakeWine("Pendarra", "Gravel", "Shiraz", 2018, 2040, 500.0f);
    wine.setVintageAsValued(YearToByte(2015)); // replaced by the vintage
    wine.setWineMerit(0);                      // replaced by the vintage merit
    wine.setReferenceYear(YearToByte(2020));   // replaced by this year
    store->CurrentWine = wine;
    // The 60-character location and the bottle size are longer than their fields: they come back
    // cut to 47 and 12 characters. The notes are written exactly as given, CRLF included.
    const int s = store->AddWine(12, 6, std::string(60, 'L'), "750 ml bottles", "01 Jan 2026", 450.0f, "Big.\r\n");
    ASSERT_EQ(s, 1);
    const ZozazeRecord& r = store->slot(1);
    // After the add, the slot and CurrentRecord are byte for byte the same.
    EXPECT_EQ(r.bytes, store->CurrentRecord.bytes);
    EXPECT_EQ(r.recordNumber(), 1);
    EXPECT_EQ(r.winery(), "Pendarra");
    EXPECT_EQ(r.label(), "Gravel");
    EXPECT_EQ(r.variety(), "Shiraz");
    EXPECT_EQ(r.region(), "AUS SA Barossa Valley");
    EXPECT_EQ(r.wineryIndex(), 3);
    EXPECT_EQ(r.typeFlags(), 1);
    EXPECT_EQ(r.rating(), 80);
    EXPECT_EQ(r.value(), 500.0f);
    // Years are stored as one byte each: 2018 reads 18, the peak 2040 reads 40, and this year,
    // 2026, reads 26.
    EXPECT_EQ(r.vintageAsAdded(), 18);
    EXPECT_EQ(r.wineMerit(), 85);
    EXPECT_EQ(r.referenceYear(), 26);
    EXPECT_EQ(r.vintage(), 18);
    EXPECT_EQ(r.peak(), 40);
    EXPECT_EQ(r.merit(), 85);
    EXPECT_EQ(r.gold(), 1);
    EXPECT_EQ(r.alcohol(), 140);
    EXPECT_EQ(r.quantity(), 12);
    EXPECT_EQ(r.bottlesPerCase(), 6);
    EXPECT_EQ(r.location(), std::string(47, 'L'));
    EXPECT_EQ(r.bottleSize(), "750 ml bottl");
    EXPECT_EQ(r.purchased(), "01 Jan 2026");
    EXPECT_EQ(r.price(), 450.0f);
    EXPECT_EQ(r.historyEntry(0).date(), "07 Mar 2026");
    EXPECT_EQ(r.historyEntry(0).kind(), HistoryAdded);
    EXPECT_EQ(r.historyEntry(0).bottles(), 12);
    EXPECT_EQ(r.historyEntry(0).amount(), 450.0f);
    // Only the first of the ten history entries is filled by an add.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(r.historyEntry(i).kind(), HistoryEmpty) << i;
    // The first notes number is 1, which names the file Wine0001.txt in the cellar's notes folder.
    EXPECT_EQ(r.notesNumber(), 1);
    EXPECT_EQ(ReadFileText(paths().TextDir + "Home/Wine0001.txt"), "Big.\r\n");
    EXPECT_TRUE(store->ZozazeModified);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(StockTest, PriceZeroTakesTheReferenceEstimate) {
    createCellar();
    // Valued in 2020 at 20, peak 2022: two years of growth to the peak, then three of decline,
    // 20 * 1.05^2 * 0.98^3 = 20.75, shown as 21.
    WineEntry wine = MakeWine("Pendarra", "Bin 312", "Cabernet Shiraz", 2020, 2022, 20.0f);
    wine.setReferenceYear(YearToByte(2020));
    store->CurrentWine = wine;
    // A price of 0 asks the store to use the reference estimate instead.
    const int s = store->AddWine(12, 12, "", "", "", 0.0f, "");
    ASSERT_GT(s, 0);
    const ZozazeRecord& r = store->slot(s);
    EXPECT_EQ(r.price(), 21.0f);
    // The history shows the estimate rounded to whole dollars.
    EXPECT_EQ(store->HistoryText(), "--------07 Mar 2026--------\r\n12 Bottles added at $21.00\r\n");

    // An update with price 0 stores the estimate of the wine as it now stands: the value of 20
    // given this year (past the peak, so no further growth or decline).
    ASSERT_TRUE(store->UpdateWine(s, "", 11, 12, "", "", "", 0.0f, 20.0f, wine));
    EXPECT_EQ(store->slot(s).price(), 20.0f);
}

TEST_F(StockTest, AddWineDropsRecordsWithoutStockFirst) {
    struct Case {
        const char* what;
        std::vector<uint16_t> quantities;
        int result;                        // AddWine's slot
        std::vector<std::string> wineries; // first and last wineries after the add (new one: "New")
        int count;
    };
    // 1000 records fill the cellar. With W500 empty, that record is dropped: W501 moves up next to
    // W499, and New lands in the freed last slot.
    std::vector<uint16_t> fullWithOneEmpty(1000, 1);
    fullWithOneEmpty[499] = 0;
    const std::vector<Case> cases = {
        {"full with one empty record", fullWithOneEmpty, 1000, {"W1", "W499", "W501", "W1000", "New"}, 1000},
        {"full", std::vector<uint16_t>(1000, 1), 0, {"W1", "W1000"}, 1000},
        {"one empty record is kept", {0}, 2, {"W1", "New"}, 2},
        {"empty records dropped in order", {0, 5, 0, 7, 0}, 3, {"W2", "W4", "New"}, 3},
        {"all empty", {0, 0, 0}, 1, {"New"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        createCellar();
        putRecords(RecordsWithQuantities(c.quantities));
        store->ZozazeModified = false;
        const int s = addWine("New", 6);
        EXPECT_EQ(s, c.result);
        ASSERT_EQ(store->count(), c.count);
        std::vector<std::string> got;
        for (int i = 1; i <= store->count(); ++i)
            got.push_back(store->slot(i).winery());
        std::vector<std::string> picked;
        // For the full cellars only some slots are compared. When the add is refused, the first
        // and last; otherwise the first, the two around the dropped W500, and the last two.
        if (c.count == 1000) {
            picked = {got[0]};
            if (c.result == 0) {
                picked.push_back(got[999]);
            } else {
                picked.insert(picked.end(), {got[498], got[499], got[998], got[999]});
            }
        } else {
            picked = got;
        }
        EXPECT_EQ(picked, c.wineries);
        // The cellar is marked modified only when the add happened. A full cellar with no empty
        // record returns 0 and changes nothing.
        EXPECT_EQ(store->ZozazeModified, c.result != 0);
        if (c.result != 0) {
            // After the drop and renumbering, the new record's number equals its slot.
            EXPECT_EQ(store->slot(c.result).recordNumber(), c.result);
        }
        store->ZozazeModified = false;
        store->CloseZozaze();
        // Removes the cellar file, so the next round's createCellar starts from nothing.
        DeleteFile(cellarPath("Home.clr"));
    }
}

TEST_F(StockTest, NewNotesNumbersNeverReuseAFileName) {
    createCellar("Home.clr");
    // Records 1..3; the second has no stock and is dropped by the next add, which then gets record
    // number 3 like the old third record. Its notes must not replace that record's notes.
    putRecords(RecordsWithQuantities({4, 0, 5}));
    const std::string third = paths().TextDir + "Home/Wine0003.txt";
    CreateDir(paths().TextDir + "Home");
    WriteFileBytes(third, "Third record's notes.\r\n");
    const int s = addWine("New", 6, "New notes.\r\n");
    ASSERT_EQ(s, 3);
    EXPECT_EQ(store->slot(3).recordNumber(), 3);
    // The old third record, now in slot 2, keeps notes number 3. The new record gets 4, one above
    // the highest in use, even though its record number is 3.
    EXPECT_EQ(store->slot(2).notesNumber(), 3);
    EXPECT_EQ(store->slot(3).notesNumber(), 4);
    EXPECT_EQ(ReadFileText(third), "Third record's notes.\r\n");
    EXPECT_EQ(ReadFileText(paths().TextDir + "Home/Wine0004.txt"), "New notes.\r\n");

    // Only the last four digits name the file: above 9999 the lowest free name is taken.
    struct Case {
        std::vector<uint32_t> inUse;
        uint16_t expected;
    };
    const std::vector<Case> cases = {
        {{5, 9}, 10},          {{0x10007}, 8},                     // only the low 16 bits count
        {{9998}, 9999},        {{9999, 1, 2}, 3}, {{10001, 2}, 3}, // 10001 is file 0001
        {{65535, 5535, 1}, 2},
    };
    // The next number is one above the highest in use, counting only the low 16 bits. If that
    // passes 9999, the lowest free four-digit name is taken. Example: {65535, 5535, 1} gives
    // 65536; 65535 and 5535 both name file 5535 and 1 is taken, so 2.
    for (const Case& c : cases) {
        std::vector<ZozazeRecord> records;
        for (size_t i = 0; i < c.inUse.size(); ++i) {
            ZozazeRecord r = MakeRecord(static_cast<int>(i) + 1, "W", 1);
            r.setNotesNumber(c.inUse[i]);
            records.push_back(r);
        }
        putRecords(records);
        const int added = addWine("New", 1);
        ASSERT_GT(added, 0);
        EXPECT_EQ(store->slot(added).notesNumber(), c.expected) << ::testing::PrintToString(c.inUse);
    }
}

TEST_F(StockTest, OneBottleLessIsAnUncorkAnythingElseAModification) {
    struct Case {
        uint16_t stored, now;
        HistoryKind kind;
    };
    // Exactly one bottle fewer, including 1 to 0, counts as an uncork. No change, a bigger drop,
    // or a rise counts as a modification.
    const std::vector<Case> cases = {
        {6, 5, HistoryUncorked}, {6, 4, HistoryModified}, {6, 6, HistoryModified},
        {6, 7, HistoryModified}, {1, 0, HistoryUncorked}, {0, 0, HistoryModified},
    };
    createCellar();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.now));
        const int s = addWine("Pendarra", c.stored);
        ASSERT_GT(s, 0);
        WineEntry w = MakeWine("Hollibek", "Hill of Stone", "Shiraz", 2012, 2035, 600.0f);
        w.setWineryIndex(77); // not taken: only names, value and vintage details are
        w.setMerit(93);
        store->ZozazeModified = false;
        // The update passes a price of 55 and a value of 70.
        ASSERT_TRUE(store->UpdateWine(s, "Notes.", c.now, 24, "Cellar B", "1.5 l", "02 Feb 2026", 55.0f, 70.0f, w));
        const ZozazeRecord& r = store->slot(s);
        EXPECT_EQ(r.bytes, store->CurrentRecord.bytes);
        const StockHistoryEntry e = r.historyEntry(0);
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.bottles(), c.now);
        // The history amount is the value, 70, not the price.
        EXPECT_EQ(e.amount(), 70.0f);
        EXPECT_EQ(e.date(), "07 Mar 2026");
        EXPECT_EQ(r.historyEntry(1).kind(), HistoryAdded);
        EXPECT_EQ(r.quantity(), c.now);
        EXPECT_EQ(r.winery(), "Hollibek");
        EXPECT_EQ(r.label(), "Hill of Stone");
        EXPECT_EQ(r.value(), 70.0f);
        EXPECT_EQ(r.vintage(), 12);
        EXPECT_EQ(r.peak(), 35);
        EXPECT_EQ(r.merit(), 93);
        EXPECT_EQ(r.wineMerit(), 93);
        EXPECT_EQ(r.wineryIndex(), 3);
        // The vintage as added, 20, is kept from the add and not taken from w, whose vintage is
        // 12.
        EXPECT_EQ(r.vintageAsAdded(), 20);
        EXPECT_EQ(r.referenceYear(), 26);
        EXPECT_EQ(r.price(), 55.0f);
        EXPECT_EQ(r.bottlesPerCase(), 24);
        EXPECT_EQ(r.location(), "Cellar B");
        EXPECT_EQ(r.bottleSize(), "1.5 l");
        EXPECT_EQ(r.purchased(), "02 Feb 2026");
        EXPECT_EQ(ReadFileText(store->NotesFilePath(r.notesNumber())), "Notes.");
        EXPECT_TRUE(store->ZozazeModified);
    }
}

TEST_F(StockTest, UpdateOfASlotNotInUseChangesNothing) {
    createCellar();
    addWine("Pendarra", 6, "Kept.");
    addWine("Hollibek", 6, "Kept too.");
    store->ZozazeModified = false;
    const std::string one = slotBytes(1), two = slotBytes(2);
    const WineEntry w = MakeWine("Other", "Other", "Other");
    // Negative values, 0, the first free slot 3, 1000, 1001, and a number past 16 bits all fail
    // without marking the cellar modified.
    for (int s : {-1, 0, 3, 1000, 1001, 70000}) {
        EXPECT_FALSE(store->UpdateWine(s, "", 1, 1, "", "", "", 1.0f, 1.0f, w)) << s;
        EXPECT_FALSE(store->ZozazeModified) << s;
    }
    EXPECT_EQ(slotBytes(1), one);
    EXPECT_EQ(slotBytes(2), two);
    // The free slot 3 is still a blank record.
    EXPECT_EQ(store->slot(3).bytes, ZozazeRecord().bytes);
    EXPECT_EQ(ReadFileText(store->NotesFilePath(1)), "Kept.");
}

TEST_F(StockTest, ElevenChangesKeepTenEntriesAndShowNine) {
    createCellar();
    clock.set({2026, 3, 1, 9, 0, 0, 0});
    const int s = addWine("Pendarra", 20);
    // Ten updates on days 2 to 11, each with one bottle fewer, so every one is an uncork.
    for (int day = 2; day <= 11; ++day) {
        clock.set({2026, 3, day, 9, 0, 0, 0});
        WineEntry w;
        CopyRecordToWineEntry(store->slot(s), w);
        const uint16_t q = store->slot(s).quantity();
        store->UpdateWine(s, "", static_cast<uint16_t>(q - 1), 12, "", "", "", 30.0f, 25.0f, w);
    }
    const ZozazeRecord& r = store->slot(s);
    // Ten entries are held, newest first. Entry i is dated day 11 minus i and holds 10 plus i
    // bottles. The Added entry from day 1 has been pushed out.
    for (int i = 0; i < 10; ++i) {
        const StockHistoryEntry e = r.historyEntry(i);
        EXPECT_EQ(e.kind(), HistoryUncorked) << i;
        EXPECT_EQ(e.date(), ShortDateText({2026, 3, 11 - i})) << i;
        EXPECT_EQ(e.bottles(), 10 + i) << i;
    }
    const std::string text = store->HistoryText();
    // HistoryText shows only nine entries, days 3 to 11, oldest first. The stock shown on day d is
    // 20 minus (d minus 1); for example, day 11 shows 10.
    std::string expected;
    for (int day = 3; day <= 11; ++day)
        expected += "--------" + ShortDateText({2026, 3, day}) + "--------\r\n1 Bottle Uncorked\r\nStock is " +
                    std::to_string(20 - (day - 1)) + " at $25.00\r\n";
    EXPECT_EQ(text, expected);
}

TEST_F(StockTest, HistoryTextOfEachKind) {
    // Works on CurrentRecord directly, not on a slot; PushHistory and HistoryText both use it.
    ZozazeRecord& r = store->CurrentRecord;
    r.clear();
    struct Push {
        HistoryKind kind;
        uint16_t bottles;
        float amount;
    };
    // Pushed oldest first; 300 bottles keep only their low byte (44).
    for (const Push& p : std::vector<Push>{{HistoryAdded, 0, 0.0f},
                                           {HistoryAdded, 300, 12.5f},
                                           {HistoryUncorked, 0, 12.5f},
                                           {HistoryModified, 3, 0.0f},
                                           {static_cast<HistoryKind>(7), 3, 1.0f}})
        store->PushHistory(p.kind, p.bottles, "07 Mar 2026", p.amount);
    // Zero bottles or a zero amount prints n/a. An uncork always prints "1 Bottle Uncorked", and
    // an unknown kind such as 7 prints only its date line.
    EXPECT_EQ(store->HistoryText(), "--------07 Mar 2026--------\r\n"
                                    "n/a Bottles added at $n/a\r\n"
                                    "--------07 Mar 2026--------\r\n"
                                    "44 Bottles added at $12.50\r\n"
                                    "--------07 Mar 2026--------\r\n"
                                    "1 Bottle Uncorked\r\nStock is 0 at $12.50\r\n"
                                    "--------07 Mar 2026--------\r\n"
                                    "Record Modified.\r\nStock is 3 at $n/a\r\n"
                                    "--------07 Mar 2026--------\r\n");
    // The date is cut to 12 characters.
    store->PushHistory(HistoryAdded, 1, "a date much too long", 1.0f);
    EXPECT_EQ(r.historyEntry(0).date(), "a date much ");
}

TEST_F(StockTest, NotesFilePathFollowsTheCellarName) {
    const std::string text = paths().TextDir;
    // The notes folder is named by the cellar's file name up to its first dot. With no dot, or no
    // cellar at all, notes files go straight into the text folder. Numbers print as their last
    // four digits.
    const std::vector<std::tuple<std::string, uint32_t, std::string>> cases = {
        {"/c/Home.clr", 7, text + "Home/Wine0007.txt"},
        {"/c/my.wines.clr", 7, text + "my/Wine0007.txt"},
        {"/c/NoDot", 7, text + "Wine0007.txt"},
        {"/c/Home.clr", 12345, text + "Home/Wine2345.txt"},
        {"/c/Home.clr", 0x10007, text + "Home/Wine0007.txt"},
        {"", 42, text + "Wine0042.txt"},
    };
    for (const auto& [cellar, number, expected] : cases) {
        program.env.settings.setCurrentCellar(cellar);
        EXPECT_EQ(store->NotesFilePath(number), expected) << cellar << " " << number;
    }
}

TEST_F(StockTest, NotesAreWrittenWithCrLfAndEmptyNotesDeleteTheFile) {
    createCellar("Home.clr");
    const int s = addWine("Pendarra", 6, "line one\nline two\rline three\r\n");
    const std::string notes = store->NotesFilePath(store->slot(s).notesNumber());
    EXPECT_EQ(notes, paths().TextDir + "Home/Wine0001.txt");
    // A bare LF and a bare CR both become CRLF.
    EXPECT_EQ(ReadFileText(notes), "line one\r\nline two\r\nline three\r\n");

    WineEntry w;
    CopyRecordToWineEntry(store->slot(s), w);
    // Updating with empty notes deletes the record's notes file.
    ASSERT_TRUE(store->UpdateWine(s, "", 6, 12, "", "", "", 1.0f, 1.0f, w));
    EXPECT_FALSE(FileExists(notes));
    // A record without a notes file simply has none; deleting again is no error.
    ASSERT_TRUE(store->UpdateWine(s, "", 6, 12, "", "", "", 1.0f, 1.0f, w));
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(StockTest, ANotesFileThatCannotBeWrittenNeverStopsTheStockChange) {
    createCellar("Home.clr");
    // The notes folder's name is taken by a file, so no notes file can be made in it.
    WriteFileBytes(paths().TextDir + "Home", "not a folder");
    const std::string notes = paths().TextDir + "Home/Wine0001.txt";
    const int s = addWine("Pendarra", 6, "Lost notes.");
    EXPECT_EQ(s, 1);
    EXPECT_EQ(store->count(), 1);
    EXPECT_EQ(store->slot(1).quantity(), 6);
    EXPECT_TRUE(store->ZozazeModified);
    // The failed notes write is reported once as 310, yet the add is kept.
    EXPECT_EQ(takeErrors(), std::vector{failure(310, "Cannot write" + notes)});

    // Injects write faults into the notes write while the folder name is freed again, so this
    // update's notes still cannot be written.
    const WriteFaults full{3, false, false, false};
    store->notesWriteFaults = &full;
    DeleteFile(paths().TextDir + "Home");
    WineEntry w;
    CopyRecordToWineEntry(store->slot(1), w);
    EXPECT_TRUE(store->UpdateWine(1, "More notes.", 5, 12, "", "", "", 1.0f, 1.0f, w));
    EXPECT_EQ(store->slot(1).quantity(), 5);
    EXPECT_EQ(takeErrors(), std::vector{failure(310, "Cannot write" + notes)});
    // The failed notes write leaves no file behind.
    EXPECT_FALSE(FileExists(notes));
}
