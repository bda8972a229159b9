/*
 * Exercises the cellar store end to end through ZozazeFixture: creating, opening, saving, saving
 * as and closing cellar files on disk. After each step it checks what the view, the error list,
 * the lock and the notes directory show. Failures are driven by real file system states (missing
 * files, directories, permission bits, a file-size limit in a forked child) and by WriteFaults set
 * through store->writeFaults and store->notesWriteFaults. Each failed step is checked both in
 * memory (path, count, ZozazeModified, lock) and on disk, mostly by reloading the file with
 * ReadZozazeImage through LoadFile.
 */
#include "ZozazeFixture.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ZozazeStoreTest = ZozazeFixture;

// The names of a directory's entries, sorted.
std::vector<std::string> Entries(const std::string& dir) {
    // Only the file names are kept, without the directory; sorting makes comparisons independent
    // of directory order.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The records of a cellar file as ReadZozazeImage loads them; count -1 when the file does not load.
struct Loaded {
    // Stays -1 when ReadZozazeImage reports any error, so an unreadable file is told apart from an
    // empty one.
    int count = -1;
    std::vector<std::string> wineries;
};

Loaded LoadFile(const std::string& path) {
    const std::string bytes = ReadFileText(path);
    const std::vector<uint8_t> image(bytes.begin(), bytes.end());
    ZozazeHeader h;
    auto table = std::make_unique<ZozazeTable>();
    Loaded out;
    // The header's record count bounds the loop; table slots start at 1.
    if (ReadZozazeImage(image, h, *table) != ZozazeImageError::None) return out;
    out.count = h.recordCount();
    for (int s = 1; s <= out.count; ++s)
        out.wineries.push_back((*table)[static_cast<size_t>(s)].winery());
    return out;
}

bool RunningAsRoot() {
    // Effective user id 0, which missing directory write bits do not stop.
    return ::geteuid() == 0;
}

} // namespace

// The filter entry starts as type flags 15, vintage and peak NoYear, stock 1 and every other byte
// zero. The store is closed, unmodified and empty, with a header already carrying the signature.
TEST_F(ZozazeStoreTest, StartsClosedWithTheMatchAllFilter) {
    const WineEntry& f = store->ZozazeFilter;
    EXPECT_EQ(f.typeFlags(), 15);
    EXPECT_EQ(f.vintage(), NoYear);
    EXPECT_EQ(f.peak(), NoYear);
    EXPECT_EQ(f.stock(), 1);
    WineEntry expected;
    expected.setTypeFlags(15);
    expected.setVintage(NoYear);
    expected.setPeak(NoYear);
    expected.setStock(1);
    EXPECT_EQ(f.bytes, expected.bytes);
    EXPECT_EQ(store->EmptyWine.bytes, WineEntry().bytes);
    EXPECT_FALSE(store->ZozazeModified);
    EXPECT_EQ(store->count(), 0);
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(store->header.signature(), "Zozaze");
}

// createCellar leaves an empty 126-byte file, passes false then true to the view's add-wine-save
// control, sets the caption from the file name and takes the lock.
TEST_F(ZozazeStoreTest, CreateAddSaveAndReopen) {
    const std::string path = createCellar("Home.clr");
    EXPECT_TRUE(takeErrors().empty());
    EXPECT_EQ(FileSize(path), 126);
    EXPECT_EQ(view.addWineSave, (std::vector<bool>{false, true}));
    EXPECT_EQ(view.captions.back(), "Home");
    EXPECT_TRUE(store->isLocked());

    for (const char* winery : {"Pendarra", "Hollibek", "Wattlegum"})
        ASSERT_GT(addWine(winery, 6), 0);
    ASSERT_TRUE(store->ZozazeModified);
    // Saving clears ZozazeModified and rewrites the whole file: 126 + 3 * 510 bytes.
    ASSERT_TRUE(store->SaveZozaze());
    EXPECT_FALSE(store->ZozazeModified);
    EXPECT_EQ(FileSize(path), 126 + 510 * 3);
    std::vector<std::string> saved;
    // Raw bytes of each slot, compared later with what a fresh store loads.
    for (int s = 1; s <= 3; ++s)
        saved.push_back(slotBytes(s));
    // Only the cellar: no temporary file is left behind, and the lock lives elsewhere.
    EXPECT_EQ(Entries(paths().ZozazesDir), std::vector<std::string>{"Home.clr"});

    // Closing releases the lock before a second store of the same program opens the file.
    ASSERT_TRUE(store->CloseZozaze());
    EXPECT_FALSE(store->isLocked());
    auto other = makeStore(program);
    other->OpenZozaze(path);
    EXPECT_TRUE(takeErrors().empty());
    ASSERT_EQ(other->count(), 3);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(std::string(other->slot(s).bytes.begin(), other->slot(s).bytes.end()), saved[s - 1]) << s;
}

// Each case opens a good one-record cellar and then a bad target. Whatever the failure, the good
// cellar ends closed too: path empty, count 0, no lock, the closed caption, and one view reload
// with an empty first name list. Code 315 marks files that cannot be opened, 311 short reads, and
// 313 headers failing their checks, whether by signature or count. An empty path closes without
// any error.
TEST_F(ZozazeStoreTest, FailedOpensLeaveNoCellar) {
    const std::string good = cellarPath("Good.clr");
    WriteFileBytes(good, CellarBytes({MakeRecord(1, "Pendarra", 3)}));
    std::string badSignature = CellarBytes({});
    // Lower-casing byte 1, just past the length byte, fails the case-sensitive signature check.
    badSignature[1] = 'z';
    std::string tooMany = CellarBytes({});
    tooMany[13] = static_cast<char>(0xE9); // 1001 records
    tooMany[14] = 0x03;
    const std::string threeClaimedTwoGiven =
        CellarBytes({MakeRecord(1, "A", 1), MakeRecord(2, "B", 1), MakeRecord(3, "C", 1)}).substr(0, 126 + 2 * 510);
    // A 250-character name makes a valid file whose path the case name calls too long for the
    // settings; the open fails with 315.
    const std::string longName(250, 'x');
    struct Case {
        const char* what;
        std::string name;                 // file in the Zozazes directory; empty: open an empty path
        std::optional<std::string> bytes; // what the file holds; none: no file is written
        std::vector<std::pair<int, std::string>> errors;
    };
    const std::vector<Case> cases = {
        {"missing file", "Missing.clr", std::nullopt, {failure(315, "Cannot open a required file!")}},
        {"empty path", "", std::nullopt, {}},
        {"directory", "Dir.clr", std::nullopt, {failure(315, "Cannot open a required file!")}},
        {"empty file", "Empty.clr", "", {failure(311, "Cannot read Zozaze Header")}},
        {"short header", "Short.clr", std::string(100, 'Z'), {failure(311, "Cannot read Zozaze Header")}},
        {"bad signature", "Bad.clr", badSignature, {failure(313, "File load found corrupted Signiture!")}},
        {"1001 records", "Many.clr", tooMany, {failure(313, "File load found corrupted Signiture!")}},
        {"short records", "Cut.clr", threeClaimedTwoGiven, {failure(311, "Cannot read Zozaze record")}},
        {"path too long for the settings",
         longName + ".clr",
         CellarBytes({}),
         {failure(315, "Cannot open Zozaze file")}},
    };
    // Dir.clr is a directory rather than a file, for the directory case.
    std::filesystem::create_directory(cellarPath("Dir.clr"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->OpenZozaze(good);
        ASSERT_EQ(store->count(), 1);
        ASSERT_TRUE(takeErrors().empty());
        const std::string path = c.name.empty() ? std::string() : cellarPath(c.name);
        if (c.bytes) WriteFileBytes(path, *c.bytes);
        // Each failed open must reload the view exactly once.
        const int reloads = view.reloads;
        store->OpenZozaze(path);
        EXPECT_EQ(takeErrors(), c.errors);
        EXPECT_EQ(store->path(), "");
        EXPECT_FALSE(store->isOpen());
        EXPECT_EQ(store->count(), 0);
        EXPECT_FALSE(store->isLocked());
        EXPECT_EQ(store->ShowZozazeCaption(), "");
        EXPECT_EQ(view.captions.back(), "The Zozaze is Closed");
        EXPECT_EQ(view.reloads, reloads + 1);
        EXPECT_TRUE(view.nameLists.back()[0].empty());
    }
}

TEST_F(ZozazeStoreTest, OpenReadsOnlyTheRecordsTheHeaderCounts) {
    // Bytes after the last counted record (left by older programs, or junk) are never read.
    const std::string path = cellarPath("Long.clr");
    // Three MiB of 0xAB follow the two counted records.
    WriteFileBytes(path, CellarBytes({MakeRecord(1, "Pendarra", 2), MakeRecord(2, "Hollibek", 4)}) +
                             std::string(3 << 20, '\xAB'));
    store->OpenZozaze(path);
    EXPECT_TRUE(takeErrors().empty());
    ASSERT_EQ(store->count(), 2);
    EXPECT_EQ(store->slot(2).winery(), "Hollibek");
    // Slot 3 lies beyond the count and holds a default record.
    EXPECT_EQ(store->slot(3).bytes, ZozazeRecord().bytes);
}

// Nothing is modified after createCellar, so SaveZozaze returns true without touching the file
// that was replaced behind it.
TEST_F(ZozazeStoreTest, SavingAnUnmodifiedCellarWritesNothing) {
    const std::string path = createCellar();
    WriteFileBytes(path, "changed behind our back");
    EXPECT_TRUE(store->SaveZozaze());
    EXPECT_EQ(ReadFileText(path), "changed behind our back");
}

// The WriteFaults fields are read by position, as the case names describe them. First comes a byte
// limit after which writes fail (-1 for none), then failing flush, failing rename and failing
// creation of the temporary file.
TEST_F(ZozazeStoreTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    struct Case {
        const char* what;
        WriteFaults faults;
        std::pair<int, std::string> error;
    };
    const std::vector<Case> cases = {
        {"temporary file cannot be made", {-1, false, false, true}, failure(315, "Cannot open Zozaze file")},
        {"disk full after two records",
         {126 + 2 * 510 + 100, false, false, false},
         failure(310, "Cannot write Zozaze record")},
        {"disk full in the header", {50, false, false, false}, failure(310, "Cannot write Zozaze record")},
        {"flush fails", {-1, true, false, false}, failure(310, "Cannot write Zozaze record")},
        {"rename fails", {-1, false, true, false}, failure(310, "Cannot write Zozaze record")},
    };
    // Two records are saved and three more added, so a partly written save would show as more than
    // two records on disk.
    const std::string path = createCellar();
    for (const char* winery : {"Pendarra", "Hollibek"})
        addWine(winery, 6);
    ASSERT_TRUE(store->SaveZozaze());
    const std::string before = ReadFileText(path);
    for (const char* winery : {"Wattlegum", "Curlew", "Mossgrove"})
        addWine(winery, 6);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // c.faults lives in cases for the whole test, so the store's pointer to it stays valid
        // until it is reset below.
        store->writeFaults = &c.faults;
        EXPECT_FALSE(store->SaveZozaze());
        EXPECT_EQ(takeErrors(), std::vector{c.error});
        EXPECT_TRUE(store->ZozazeModified);
        // A fault at any stage, before, during or after writing the five records, must leave the
        // old two-record file exactly as it was.
        EXPECT_EQ(ReadFileText(path), before);
        const Loaded old = LoadFile(path);
        EXPECT_EQ(old.wineries, (std::vector<std::string>{"Pendarra", "Hollibek"}));
        EXPECT_EQ(store->count(), 5);
        EXPECT_EQ(store->slot(5).winery(), "Mossgrove");
        EXPECT_EQ(Entries(paths().ZozazesDir), std::vector<std::string>{"Home.clr"});
    }

    // The next save tries again and succeeds.
    store->writeFaults = nullptr;
    // With faults cleared, the retry writes all five records: 126 + 5 * 510 bytes.
    EXPECT_TRUE(store->SaveZozaze());
    EXPECT_FALSE(store->ZozazeModified);
    EXPECT_EQ(FileSize(path), 126 + 5 * 510);
    EXPECT_EQ(LoadFile(path).count, 5);
}

// Two records are saved, then four more are added in memory only.
TEST_F(ZozazeStoreTest, KilledSaveNeverLeavesAPartialCellar) {
    const std::string path = createCellar();
    for (const char* winery : {"Pendarra", "Hollibek"})
        addWine(winery, 6);
    ASSERT_TRUE(store->SaveZozaze());
    const std::string before = ReadFileText(path);
    for (const char* winery : {"Wattlegum", "Curlew", "Mossgrove", "Leewood"})
        addWine(winery, 6);

    // A child process (a fork, with this cellar in memory) is killed by the file-size limit while
    // it writes the third record.
    const auto killedSave = [this] {
        struct rlimit limit {};
        // Room for the 126-byte header, two full records and 200 bytes of the third.
        limit.rlim_cur = 126 + 2 * 510 + 200;
        // Only the soft limit is lowered.
        limit.rlim_max = RLIM_INFINITY;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        store->SaveZozaze();
        std::_Exit(0);
    };
    // Writing past the limit raises SIGXFSZ, whose default action ends the child. Reaching
    // _Exit(0) would mean the save never hit the limit, and the expectation would fail.
    EXPECT_EXIT(killedSave(), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadFileText(path), before);
    EXPECT_EQ(LoadFile(path).wineries, (std::vector<std::string>{"Pendarra", "Hollibek"}));
    // The child's exit does not touch the parent's store, which still holds six records and saves
    // them.
    EXPECT_TRUE(store->SaveZozaze());
    EXPECT_EQ(LoadFile(path).count, 6);
}

// The save replaces the file, yet the new one must carry the old mode bits, here 0640.
TEST_F(ZozazeStoreTest, SaveKeepsThePermissionsOfTheCellar) {
    const std::string path = createCellar();
    ::chmod(path.c_str(), 0640);
    addWine("Pendarra", 6);
    ASSERT_TRUE(store->SaveZozaze());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ZozazeStoreTest, ReadOnlyCellarOrDirectoryIsReportedAndNothingIsLost) {
    const std::string path = createCellar();
    addWine("Pendarra", 6);
    ASSERT_TRUE(store->SaveZozaze());
    const std::string before = ReadFileText(path);
    addWine("Hollibek", 4);
    // The cellar file is made read-only first, then the cellar directory; each is made writable
    // again at the end of its pass, so the next pass starts fresh.
    for (const std::string& target : {path, paths().ZozazesDir}) {
        SCOPED_TRACE(target);
        // A cellar without write bits stops everyone, root too; a read-only folder only others.
        if (target != path && RunningAsRoot()) continue;
        ::chmod(target.c_str(), target == path ? 0444 : 0555);
        EXPECT_FALSE(store->SaveZozaze());
        // A read-only file gets its own message naming the path. A read-only directory gets the
        // same 315 message as a temporary file that cannot be made.
        EXPECT_EQ(takeErrors(), std::vector{target == path ? failure(315, path + " is read-only; the changes to the "
                                                                                 "cellar were not saved")
                                                           : failure(315, "Cannot open Zozaze file")});
        EXPECT_TRUE(store->ZozazeModified);
        // Both records stay in memory, the unsaved Hollibek included.
        EXPECT_EQ(store->count(), 2);
        EXPECT_EQ(ReadFileText(path), before);
        ::chmod(target.c_str(), target == path ? 0644 : 0755);
    }
}

// With lockCellars false, the reopened cellar counts as opened only to be read. SaveZozaze refuses
// it and keeps the flag set.
TEST_F(ZozazeStoreTest, ACellarOpenedOnlyToBeReadIsNeverWritten) {
    const std::string path = createCellar();
    addWine("Pendarra", 6);
    ASSERT_TRUE(store->SaveZozaze());
    const std::string before = ReadFileText(path);
    store->lockCellars = false;
    store->OpenZozaze(path);
    ASSERT_EQ(store->path(), path);
    addWine("Hollibek", 4);
    EXPECT_FALSE(store->SaveZozaze());
    EXPECT_EQ(takeErrors(), std::vector{failure(
                                315, path + " was opened only to be read; the changes to the cellar were not saved")});
    EXPECT_TRUE(store->ZozazeModified);
    EXPECT_EQ(ReadFileText(path), before);
}

// Opening another cellar saves the modified one first, so Pendarra reaches Home.clr.
TEST_F(ZozazeStoreTest, OpeningAnotherCellarSavesTheCurrentOneFirst) {
    const std::string home = createCellar("Home.clr");
    const std::string other = createCellar("Other.clr");
    store->OpenZozaze(home);
    addWine("Pendarra", 6);
    store->OpenZozaze(other);
    EXPECT_EQ(store->path(), other);
    EXPECT_EQ(LoadFile(home).wineries, std::vector<std::string>{"Pendarra"});

    // When that save fails, the open cellar and its changes stay where they are.
    addWine("Hollibek", 6);
    // A byte limit of 0 fails the very first write of that save.
    const WriteFaults full{0, false, false, false};
    store->writeFaults = &full;
    // The open is abandoned: Other.clr stays open with Hollibek in memory and still modified.
    store->OpenZozaze(home);
    EXPECT_EQ(takeErrors(), std::vector{failure(310, "Cannot write Zozaze record")});
    EXPECT_EQ(store->path(), other);
    EXPECT_TRUE(store->ZozazeModified);
    EXPECT_EQ(store->slot(1).winery(), "Hollibek");
    // Creating a cellar is refused the same way after the failed save, so Third.clr is never made.
    store->CreateEmptyZozaze(cellarPath("Third.clr"));
    EXPECT_EQ(store->path(), other);
    EXPECT_FALSE(FileExists(cellarPath("Third.clr")));
    // Clears the error from that refused create, which this test does not check.
    takeErrors();
}

// Every failed create reports 316, passes false to the add-wine-save control and leaves the store
// closed, while Home.clr keeps its one record.
TEST_F(ZozazeStoreTest, FailedCreateLeavesNoCellarAndTheButtonDisabled) {
    const std::string home = createCellar("Home.clr");
    addWine("Pendarra", 6);
    const WriteFaults cannotCreate{-1, false, false, true};
    struct Case {
        const char* what;
        std::string path;
        const WriteFaults* faults;
    };
    // An existing file, a missing directory and a creation fault each make the create fail.
    const std::vector<Case> cases = {
        {"file exists", home, nullptr},
        {"directory missing", paths().ZozazesDir + "nowhere/New.clr", nullptr},
        {"cannot be written", cellarPath("New.clr"), &cannotCreate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->OpenZozaze(home);
        ASSERT_EQ(store->count(), 1);
        store->writeFaults = c.faults;
        store->CreateEmptyZozaze(c.path);
        store->writeFaults = nullptr;
        EXPECT_EQ(takeErrors(), std::vector{failure(316, "Cannot create a required file!")});
        EXPECT_EQ(view.addWineSave.back(), false);
        EXPECT_EQ(store->path(), "");
        EXPECT_EQ(store->count(), 0);
        EXPECT_EQ(view.captions.back(), "The Zozaze is Closed");
        EXPECT_EQ(LoadFile(home).count, 1);
    }
    // No case leaves New.clr behind.
    EXPECT_FALSE(FileExists(cellarPath("New.clr")));
}

TEST_F(ZozazeStoreTest, SaveAsWritesEverythingToTheNewFileAndCopiesNotes) {
    const std::string home = createCellar("Home.clr");
    addWine("Pendarra", 6, "Dark and brooding.\r\n");
    addWine("Hollibek", 6, "Violets.\r\n");
    addWine("Wattlegum", 3, "Tannic.\r\n");
    ASSERT_TRUE(store->SaveZozaze());
    const std::string before = ReadFileText(home);
    // Hollibek drunk: its record stays in the new file, and so do its notes.
    store->slot(2).setQuantity(0);
    store->ZozazeModified = true;

    const std::string copy = cellarPath("my cellar.clr");
    // SaveZozazeAs writes every slot whatever its quantity, switches the store to the new path,
    // clears the flag and sets the caption from the new name.
    EXPECT_TRUE(store->SaveZozazeAs(copy));
    EXPECT_TRUE(takeErrors().empty());
    EXPECT_EQ(store->path(), copy);
    EXPECT_FALSE(store->ZozazeModified);
    EXPECT_EQ(view.captions.back(), "My Cellar");
    EXPECT_EQ(FileSize(copy), 126 + 3 * 510);
    EXPECT_EQ(LoadFile(copy).wineries, (std::vector<std::string>{"Pendarra", "Hollibek", "Wattlegum"}));
    EXPECT_EQ(ReadFileText(home), before); // the old file is not saved
    // Notes live in a directory under TextDir named after the cellar file without .clr, one file
    // per slot named Wine plus a four-digit slot number.
    const std::string newNotes = paths().TextDir + "my cellar/";
    EXPECT_EQ(ReadFileText(newNotes + "Wine0001.txt"), "Dark and brooding.\r\n");
    EXPECT_TRUE(FileExists(newNotes + "Wine0002.txt"));
    EXPECT_EQ(ReadFileText(newNotes + "Wine0003.txt"), "Tannic.\r\n");
    // The old cellar's notes stay where they were; they are copied, not moved.
    EXPECT_TRUE(FileExists(paths().TextDir + "Home/Wine0002.txt"));

    // The lock moved with the cellar.
    Program second(clock);
    TempDir secondDir;
    // A second program started in its own temporary directory.
    second.startUp(secondDir.path() + "vintaro");
    auto other = makeStore(second);
    // Home.clr is no longer locked and opens. The copy is still held by the first store, so it is
    // refused and the path stays empty.
    other->OpenZozaze(home);
    EXPECT_EQ(other->path(), home);
    other->OpenZozaze(copy);
    EXPECT_EQ(other->path(), "");
}

// Each failure keeps Home open, locked, modified and captioned, with both records in memory. The
// existing target keeps its own empty contents.
TEST_F(ZozazeStoreTest, FailedSaveAsKeepsTheOldCellarOpen) {
    const std::string home = createCellar("Home.clr");
    addWine("Pendarra", 6);
    const std::string taken = createCellar("Taken.clr");
    store->OpenZozaze(home);
    addWine("Hollibek", 6);
    const WriteFaults cannotCreate{-1, false, false, true};
    // Creation succeeds but writing stops after 700 bytes, 64 bytes into the second record.
    const WriteFaults diskFull{700, false, false, false};
    struct Case {
        const char* what;
        std::string path;
        const WriteFaults* faults;
        std::pair<int, std::string> error;
    };
    const std::vector<Case> cases = {
        {"target exists", taken, nullptr, failure(316, taken + " already exists")},
        {"cannot create", cellarPath("New.clr"), &cannotCreate, failure(315, "Cannot Create Zozaze file")},
        {"disk full", cellarPath("New.clr"), &diskFull, failure(310, "Cannot write Zozaze record")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->writeFaults = c.faults;
        EXPECT_FALSE(store->SaveZozazeAs(c.path));
        store->writeFaults = nullptr;
        EXPECT_EQ(takeErrors(), std::vector{c.error});
        EXPECT_EQ(store->path(), home);
        EXPECT_TRUE(store->isLocked());
        EXPECT_TRUE(store->ZozazeModified);
        EXPECT_EQ(store->count(), 2);
        EXPECT_EQ(view.captions.back(), "Home");
    }
    // No case leaves a New.clr file, the disk-full one included.
    EXPECT_FALSE(FileExists(cellarPath("New.clr")));
    EXPECT_EQ(LoadFile(taken).count, 0);
}

// The caption is the file name without .clr, with each word's first letter upper-cased and the
// rest lower-cased; spaces stay as they are and only ASCII letters change case. An empty current
// cellar gives an empty caption, and the view then shows the closed text.
TEST_F(ZozazeStoreTest, CaptionIsTheCapitalisedFileName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/cellars/my wines.clr", "My Wines"},
        {"/cellars/HOME.CLR", "Home"},
        {"/cellars/x.clr", "X"},
        {"/cellars/red  and white.clr", "Red  And White"},
        {"/cellars/.clr", ""},
        // UTF-8 file names keep their bytes: "ÉTÉ ROSÉ.clr" (É is C3 89) lower-cases only its ASCII.
        {"/cellars/\xC3\x89T\xC3\x89 ROS\xC3\x89.clr", "\xC3\x89t\xC3\x89 Ros\xC3\x89"},
    };
    for (const auto& [path, caption] : cases) {
        // Setting the current cellar in the settings is enough; no file is opened.
        program.env.settings.setCurrentCellar(path);
        EXPECT_EQ(store->ShowZozazeCaption(), caption) << path;
        EXPECT_EQ(view.captions.back(), caption) << path;
    }
    program.env.settings.setCurrentCellar("");
    EXPECT_EQ(store->ShowZozazeCaption(), "");
    EXPECT_EQ(view.captions.back(), "The Zozaze is Closed");
}

// Names are trimmed, blanks dropped and exact duplicates merged, so " Alpha " joins "Alpha" but
// "alpha" stays separate. The order ignores case, putting both Alphas before Apple and banana
// before Cherry.
TEST_F(ZozazeStoreTest, NameListsAreTrimmedWithoutDuplicatesOrBlanksAndSorted) {
    createCellar();
    const std::vector<std::string> wineries = {"Alpha", " Alpha ", "alpha", "", "   ", "banana", "Cherry", "Apple"};
    std::vector<ZozazeRecord> records;
    for (size_t i = 0; i < wineries.size(); ++i) {
        ZozazeRecord r = MakeRecord(static_cast<int>(i) + 1, wineries[i], 1);
        // Odd records get Eden Valley; even ones get Barossa with a leading space that the list
        // trims.
        r.setRegion(i % 2 ? "Eden Valley" : " Barossa");
        records.push_back(r);
    }
    putRecords(records);
    store->FillZozazeNameLists();
    // lists holds wineries, labels, varieties and regions, in that order.
    const ZozazeNameListSet& lists = view.nameLists.back();
    EXPECT_EQ(lists[0], (std::vector<std::string>{"Alpha", "alpha", "Apple", "banana", "Cherry"}));
    EXPECT_EQ(lists[1].size(), wineries.size());
    EXPECT_EQ(lists[1].front(), "Label 1");
    EXPECT_EQ(lists[2], std::vector<std::string>{"Shiraz"});
    EXPECT_EQ(lists[3], (std::vector<std::string>{"Barossa", "Eden Valley"}));
}

// The cellar's lock refuses a second program with its own directory and error dialog; its dialog
// text carries an F315 prefix before the message.
TEST_F(ZozazeStoreTest, ASecondCopyCannotOpenTheSameCellar) {
    const std::string home = createCellar("Home.clr");
    addWine("Pendarra", 6);
    ASSERT_TRUE(store->SaveZozaze()); // the cellar file is replaced; the lock holds all the same

    Program second(clock);
    TempDir secondDir;
    RecordingErrorDialog secondDialog;
    second.errors.setDialog(&secondDialog);
    second.startUp(secondDir.path() + "vintaro");
    // Clears whatever the dialog showed during startUp, so only the open's message is counted.
    secondDialog.shown.clear();
    auto other = makeStore(second);
    RecordingZozazeView otherView;
    other->setView(&otherView);

    other->OpenZozaze(home);
    ASSERT_EQ(secondDialog.shown.size(), 1u);
    EXPECT_EQ(secondDialog.shown[0].helpContext, 315);
    EXPECT_EQ(secondDialog.shown[0].text, "F315: " + home + " is in use by another copy of The Vintaro Zozaze");
    EXPECT_EQ(other->path(), "");
    EXPECT_EQ(other->count(), 0);
    EXPECT_EQ(otherView.captions.back(), "The Zozaze is Closed");

    // Once the first copy closes it, the second may open it, and the first is refused in turn.
    store->CloseZozaze();
    other->OpenZozaze(home);
    EXPECT_EQ(other->path(), home);
    EXPECT_EQ(other->count(), 1);
    // The first store is now refused in turn and stays closed.
    store->OpenZozaze(home);
    EXPECT_EQ(store->path(), "");
    EXPECT_EQ(takeErrors(), std::vector{failure(315, home + " is in use by another copy of The Vintaro Zozaze")});
}

TEST_F(ZozazeStoreTest, WithoutALockFileTheCellarOpensUnlocked) {
    const std::string home = cellarPath("Home.clr");
    WriteFileBytes(home, CellarBytes({MakeRecord(1, "Pendarra", 2)}));
    // A lock file that cannot be made: its name is taken by a link to a missing directory.
    ASSERT_FALSE(CellarLock::lockPathFor(home).empty());
    // A dangling symlink at the lock path, so creating the lock file fails.
    ASSERT_EQ(::symlink("/nonexistent-vintaro-dir/lock", CellarLock::lockPathFor(home).c_str()), 0);
    // Failing to make the lock is not reported; the cellar opens unlocked and still saves.
    store->OpenZozaze(home);
    EXPECT_TRUE(takeErrors().empty());
    EXPECT_EQ(store->path(), home);
    EXPECT_EQ(store->count(), 1);
    EXPECT_FALSE(store->isLocked());
    addWine("Hollibek", 3);
    EXPECT_TRUE(store->SaveZozaze());
    EXPECT_EQ(LoadFile(home).count, 2);
    ::unlink(CellarLock::lockPathFor(home).c_str());
}

// With notesWriteFaults at a byte limit of 0, every note copy fails and is reported as 310 with
// the note's path. SaveZozazeAs still returns true and moves to the copy, which holds both
// records.
TEST_F(ZozazeStoreTest, NotesThatCannotBeCopiedAreReportedAndTheSaveGoesOn) {
    createCellar("Home.clr");
    addWine("Pendarra", 6, "One.");
    addWine("Hollibek", 6, "Two.");
    const WriteFaults full{0, false, false, false};
    store->notesWriteFaults = &full;
    const std::string copy = cellarPath("Copy.clr");
    EXPECT_TRUE(store->SaveZozazeAs(copy));
    const std::string notes = paths().TextDir + "Copy/";
    EXPECT_EQ(takeErrors(), (std::vector{failure(310, "Cannot write" + notes + "Wine0001.txt"),
                                         failure(310, "Cannot write" + notes + "Wine0002.txt")}));
    EXPECT_EQ(store->path(), copy);
    EXPECT_EQ(LoadFile(copy).count, 2);
}
