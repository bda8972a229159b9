/*
 * Tests the single-level undo of the cellar store, driven the way the cellar page drives it. Each
 * change helper first takes a snapshot through UndoSaveUncork or UndoSaveDetails and only then
 * rewrites the record with UpdateWine. UndoLast restores the record, appends a history entry
 * rather than removing one, saves the cellar and empties the undo. The fixture's recording view
 * shows what the page would see: button state and hint, the stock-history memo, and counts of
 * field clears and list rebuilds. Undo finds the wine again by identity, not by slot, and restores
 * nothing when it is gone or matches more than once.
 */
#include "ZozazeFixture.h"

namespace {

struct UndoTest : ZozazeFixture {
    // The notes are read through the fixture's reader, which counts its reads; the uncork test
    // relies on that count.
    std::string notesOf(int s) { return reader.readTextFile(store->NotesFilePath(store->slot(s).notesNumber())); }

    // The cellar page's uncork: snapshot, then one bottle less with the page's values.
    void uncork(int s) {
        // The snapshot must come before UpdateWine; taken afterwards it would hold the
        // already-changed record and undo would restore nothing.
        undo->UndoSaveUncork(s);
        const ZozazeRecord r = store->slot(s);
        WineEntry w;
        CopyRecordToWineEntry(r, w);
        // The current notes and every other field are passed back unchanged, so the quantity is
        // the only thing the uncork alters.
        ASSERT_TRUE(store->UpdateWine(s, notesOf(s), static_cast<uint16_t>(r.quantity() - 1), r.bottlesPerCase(),
                                      r.location(), r.bottleSize(), r.purchased(), r.price(), r.value(), w));
    }

    // The cellar page's details save, with edited winery, location, price, bottle size and notes.
    void saveDetails(int s, const std::string& winery, const std::string& location, float price,
                     const std::string& size, const std::string& notes) {
        // As with uncork, the snapshot is taken first. Here winery, notes, location, size and
        // price are the edited values; quantity and value stay as stored.
        undo->UndoSaveDetails(s);
        const ZozazeRecord r = store->slot(s);
        WineEntry w;
        CopyRecordToWineEntry(r, w);
        w.setWinery(winery);
        ASSERT_TRUE(store->UpdateWine(s, notes, r.quantity(), r.bottlesPerCase(), location, size, r.purchased(), price,
                                      r.value(), w));
    }

    // The state every test ends in: kind Empty, the button disabled and the hint "Can't Undo".
    void expectEmpty() {
        EXPECT_EQ(undo->kind(), UndoKind::Empty);
        EXPECT_FALSE(undoView.buttonEnabled);
        EXPECT_EQ(undoView.buttonHint, "Can't Undo");
    }
};

} // namespace

// Creating another cellar, opening a cellar, and even reopening the one already open all clear the
// pending undo.
TEST_F(UndoTest, StartsEmptyAndIsEmptiedByOpeningOrCreatingACellar) {
    expectEmpty();
    const std::string home = createCellar("Home.clr");
    addWine("Pendarra", 6);
    EXPECT_TRUE(undoView.buttonEnabled);
    store->CreateEmptyZozaze(cellarPath("Other.clr"));
    expectEmpty();
    store->OpenZozaze(home);
    addWine("Hollibek", 6);
    EXPECT_TRUE(undoView.buttonEnabled);
    store->OpenZozaze(home);
    expectEmpty();
    // With nothing to undo, undo does nothing.
    const std::string before = slotBytes(2);
    undo->UndoLast();
    EXPECT_EQ(slotBytes(2), before);
    EXPECT_FALSE(store->ZozazeModified);
    expectEmpty();
}

// Undoing an add keeps the record but sets its stock to 0. A Modified entry with 0 bottles goes on
// top of the Added entry, since history entry 0 is the newest.
TEST_F(UndoTest, UndoingAnAddLeavesTheWineWithNoBottles) {
    const std::string home = createCellar("Home.clr");
    addWine("Hollibek", 6);
    const int s = addWine("Pendarra", 12, "Add notes.\r\n");
    EXPECT_EQ(undo->kind(), UndoKind::Add);
    EXPECT_EQ(undo->index(), s);
    EXPECT_TRUE(undoView.buttonEnabled);
    EXPECT_EQ(undoView.buttonHint, "Oops...Undo \"Add 2020 Pendarra Gravel Shiraz\"");
    EXPECT_EQ(undo->notes(), "Add notes.\r\n");

    undo->UndoLast();
    const ZozazeRecord& r = store->slot(s);
    EXPECT_EQ(r.winery(), "Pendarra");
    EXPECT_EQ(r.quantity(), 0);
    EXPECT_EQ(r.historyEntry(0).kind(), HistoryModified);
    EXPECT_EQ(r.historyEntry(0).bottles(), 0);
    EXPECT_EQ(r.historyEntry(1).kind(), HistoryAdded);
    EXPECT_TRUE(undoView.logs.empty()); // the memo is not refilled after undoing an add
    expectEmpty();
    EXPECT_FALSE(store->ZozazeModified); // saved
    // The notes file of the undone add stays on disk with its text.
    EXPECT_EQ(ReadFileText(store->NotesFilePath(r.notesNumber())), "Add notes.\r\n");

    // The next add drops it.
    addWine("Wattlegum", 6);
    // Before the add the slots held Hollibek and the zero-stock Pendarra; afterwards Wattlegum
    // takes slot 2 and the count stays 2.
    ASSERT_EQ(store->count(), 2);
    EXPECT_EQ(store->slot(1).winery(), "Hollibek");
    EXPECT_EQ(store->slot(2).winery(), "Wattlegum");
}

// Stock goes 6 to 5 on uncork, and undo brings it back to 6. It appends Modified(6) above
// Uncorked(5) and Added, so history grows by one.
TEST_F(UndoTest, UndoingAnUncorkPutsTheBottleBack) {
    createCellar("Home.clr");
    const int s = addWine("Pendarra", 6, "Uncork notes.\r\n");
    uncork(s);
    EXPECT_EQ(undoView.buttonHint, "Oops...Undo \"Uncork a bottle of 2020 Pendarra Gravel Shiraz\"");
    ASSERT_EQ(store->slot(s).quantity(), 5);

    undo->UndoLast();
    const ZozazeRecord& r = store->slot(s);
    EXPECT_EQ(r.quantity(), 6);
    EXPECT_EQ(r.historyEntry(0).kind(), HistoryModified);
    EXPECT_EQ(r.historyEntry(0).bottles(), 6);
    EXPECT_EQ(r.historyEntry(1).kind(), HistoryUncorked);
    EXPECT_EQ(r.historyEntry(1).bottles(), 5);
    EXPECT_EQ(r.historyEntry(2).kind(), HistoryAdded);
    // After an uncork undo the memo is refilled once with the stock history, and the notes are
    // read back from disk (reads > 0).
    ASSERT_EQ(undoView.logs.size(), 1u);
    EXPECT_EQ(undoView.logs[0], StockHistoryText(r));
    EXPECT_EQ(notesOf(s), "Uncork notes.\r\n");
    expectEmpty();
    EXPECT_FALSE(store->ZozazeModified);
    EXPECT_GT(reader.reads, 0);
}

// Every edited field goes back to its value from the add: winery, location "Rack A", price, size
// "750 ml" and notes. History keeps the first Modified and gains a second.
TEST_F(UndoTest, UndoingADetailsSaveRestoresFieldsAndNotes) {
    createCellar("Home.clr");
    const int s = addWine("Pendarra", 6, "Old notes.\r\nSecond line.\r\n");
    const ZozazeRecord before = store->slot(s);
    saveDetails(s, "Pendarra Wines", "Rack Z", 99.0f, "1.5 l", "New notes.");
    EXPECT_EQ(undoView.buttonHint, "Oops...Undo \"Save Wine details of 2020 Pendarra Gravel Shiraz\"");
    ASSERT_EQ(store->slot(s).location(), "Rack Z");

    undo->UndoLast();
    const ZozazeRecord& r = store->slot(s);
    EXPECT_EQ(r.winery(), "Pendarra");
    EXPECT_EQ(r.location(), "Rack A");
    EXPECT_EQ(r.price(), before.price());
    EXPECT_EQ(r.bottleSize(), "750 ml");
    EXPECT_EQ(r.quantity(), 6);
    EXPECT_EQ(r.value(), before.value());
    EXPECT_EQ(notesOf(s), "Old notes.\r\nSecond line.\r\n");
    EXPECT_EQ(r.historyEntry(0).kind(), HistoryModified);
    EXPECT_EQ(r.historyEntry(1).kind(), HistoryModified);
    EXPECT_EQ(r.historyEntry(2).kind(), HistoryAdded);
    expectEmpty();
}

// The wine type travels in the WineEntry passed to UpdateWine, so the details snapshot must cover
// the type flags too.
TEST_F(UndoTest, ADetailsSaveKeepsAChangedTypeAndUndoPutsItBack) {
    createCellar("Home.clr");
    const int s = addWine("Pendarra", 6);
    const uint8_t type = store->slot(s).typeFlags();
    undo->UndoSaveDetails(s);
    WineEntry w;
    CopyRecordToWineEntry(store->slot(s), w);
    w.setTypeFlags(WineFortified);
    const ZozazeRecord r = store->slot(s);
    ASSERT_TRUE(store->UpdateWine(s, "", r.quantity(), r.bottlesPerCase(), r.location(), r.bottleSize(), r.purchased(),
                                  r.price(), r.value(), w));
    EXPECT_EQ(store->slot(s).typeFlags(), WineFortified);

    undo->UndoLast();
    EXPECT_EQ(store->slot(s).typeFlags(), type);
}

// Only b's details save is undone; a's earlier uncork stays, leaving 5 bottles.
TEST_F(UndoTest, OnlyTheLastChangeIsUndone) {
    createCellar("Home.clr");
    const int a = addWine("Pendarra", 6);
    const int b = addWine("Hollibek", 6);
    uncork(a);
    saveDetails(b, "Hollibek", "Rack Q", 45.0f, "375 ml", "");
    undo->UndoLast();
    EXPECT_EQ(store->slot(a).quantity(), 5);
    EXPECT_EQ(store->slot(b).location(), "Rack A");
    expectEmpty();
}

// recordIndex is the wine shown on the page. Undoing the shown wine (b) clears the fields once;
// another wine shown (a), or none (0), rebuilds the list once.
TEST_F(UndoTest, TheShownWineIsClearedOtherwiseTheListIsRebuilt) {
    createCellar("Home.clr");
    const int a = addWine("Pendarra", 6);
    const int b = addWine("Hollibek", 6);
    struct Case {
        int shown;
        int clears, refreshes;
    };
    for (const Case& c : {Case{b, 1, 0}, Case{a, 0, 1}, Case{0, 0, 1}}) {
        undoView.fieldClears = undoView.listRefreshes = 0;
        undoView.recordIndex = c.shown;
        uncork(b);
        undo->UndoLast();
        EXPECT_EQ(undoView.fieldClears, c.clears) << c.shown;
        EXPECT_EQ(undoView.listRefreshes, c.refreshes) << c.shown;
    }
}

TEST_F(UndoTest, UndoFollowsTheWineWhenTheRecordsMove) {
    createCellar("Home.clr");
    addWine("Pendarra", 6);
    const int h = addWine("Hollibek", 6, "Hollibek notes.");
    addWine("Wattlegum", 6);
    saveDetails(h, "Hollibek Renamed", "Rack Z", 99.0f, "1.5 l", "Changed.");
    // The snapshot recorded slot 2, where Hollibek was before the reorder.
    ASSERT_EQ(undo->index(), 2);

    // Reordered as a sort would: Hollibek goes to slot 1.
    const ZozazeRecord one = store->slot(1), two = store->slot(2), three = store->slot(3);
    store->slot(1) = two;
    store->slot(2) = three;
    store->slot(3) = one;
    // Undo looks up Hollibek in slot 1 by identity; slots 2 and 3 must stay byte-for-byte as the
    // reorder left them.
    undo->UndoLast();
    EXPECT_EQ(store->slot(1).winery(), "Hollibek");
    EXPECT_EQ(store->slot(1).location(), "Rack A");
    EXPECT_EQ(notesOf(1), "Hollibek notes.");
    EXPECT_EQ(slotBytes(2), std::string(three.bytes.begin(), three.bytes.end()));
    EXPECT_EQ(slotBytes(3), std::string(one.bytes.begin(), one.bytes.end()));
    expectEmpty();
}

// Each case breaks the link between the snapshot and one record: findSnapshotSlot then gives 0,
// and UndoLast leaves every slot, and the modified flag, untouched while still emptying the undo.
TEST_F(UndoTest, AWineThatIsGoneOrNotUniqueIsNotRestored) {
    struct Case {
        const char* what;
        void (*change)(ZozazeStore& store);
    };
    const std::vector<Case> cases = {
        {"dropped from the cellar",
         [](ZozazeStore& s) {
             s.slot(2) = s.slot(3);
             // Lowering the count to 2 puts the copied slot 3 out of range, so Hollibek is simply
             // gone.
             s.header.setRecordCount(2);
         }},
        {"another record with the same identity", [](ZozazeStore& s) { s.slot(3) = s.slot(2); }},
        {"the numbers now belong to another wine",
         [](ZozazeStore& s) {
             ZozazeRecord other = s.slot(3);
             other.setRecordNumber(s.slot(2).recordNumber());
             other.setNotesNumber(s.slot(2).notesNumber());
             // Wattlegum now carries Hollibek's record and notes numbers, and Hollibek itself is
             // gone from the slots.
             s.slot(2) = s.slot(1);
             s.slot(1) = other;
             s.header.setRecordCount(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        createCellar("Home.clr");
        addWine("Pendarra", 6);
        const int h = addWine("Hollibek", 6);
        addWine("Wattlegum", 6);
        uncork(h);
        c.change(*store);
        // Cleared after the change so the check after UndoLast shows whether undo itself set the
        // flag.
        store->ZozazeModified = false;
        std::vector<std::string> before;
        for (int s = 1; s <= store->count(); ++s)
            before.push_back(slotBytes(s));
        EXPECT_EQ(undo->findSnapshotSlot(), 0);
        undo->UndoLast();
        for (int s = 1; s <= store->count(); ++s)
            EXPECT_EQ(slotBytes(s), before[static_cast<size_t>(s - 1)]) << s;
        EXPECT_FALSE(store->ZozazeModified);
        expectEmpty();
        // Closing and deleting the file lets the next case's createCellar start from an empty
        // cellar.
        store->CloseZozaze();
        DeleteFile(cellarPath("Home.clr"));
    }
}
