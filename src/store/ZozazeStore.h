#pragma once
// The open cellar: its header, its record slots, the shared record buffers and the modified flag,
// with the file operations (open, create, save, save as, close) and the stock operations (add,
// update, history, notes files) that change them.
//
// The whole cellar lives in memory while it is open; the file is read once when the cellar is
// opened and written whole, through a temporary file that is renamed over it, at every save. An
// advisory lock (CellarLock) keeps a second copy of the program from opening the same cellar.
//
// The store talks to the window only through ZozazeView, which tests replace with a recording fake,
// and to undo only through ZozazeUndoHook, which the owner connects.

#include "CellarLock.h"
#include "CellarSnapshot.h"
#include "WineIdentity.h"
#include "ZozazeImage.h"
#include "ZozazeTableMemory.h"
#include "base/FileIo.h"
#include "base/NewFileBatch.h"
#include "records/StockHistoryEntry.h"
#include "records/WineEntry.h"
#include "records/ZozazeHeader.h"
#include "records/ZozazeRecord.h"
#include "startup/Contexts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Clock;
class ErrorService;
class ReferenceDatabase;

// What the cellar store needs of the main window.
class ZozazeView {
public:
    virtual ~ZozazeView() = default;
    // The caption of the cellar tab (TabSheetZozaze).
    virtual void setZozazeCaption(const std::string& caption) = 0;
    // The cellar grid back to its heading row and one empty row; the cellar memo emptied.
    virtual void clearZozazeView() = 0;
    // The four sorted drop-down lists of the cellar page: winery, label, variety, region.
    virtual void setZozazeNameLists(const std::array<std::vector<std::string>, 4>& lists) = 0;
    // The Wine Reference page's add-to-cellar button (ButtonAddWineSave).
    virtual void setAddWineSaveEnabled(bool enabled) = 0;
    // A cellar was opened, created or failed to open: the cellar page goes to state 0, its list is
    // marked as not built and the page is refreshed.
    virtual void zozazeReloaded() = 0;
};

// Reads a whole text file (a wine-notes file) the way the details reader does; empty when missing.
class TextFileReader {
public:
    virtual ~TextFileReader() = default;
    virtual std::string readTextFile(const std::string& path) = 0;
};

// The kinds of change to one wine that can be taken back.
enum class StockChange { Add, Details, Uncork, AddToStock };

// What the store tells the undo store. The owner connects them (UndoStore implements it).
class ZozazeUndoHook {
public:
    virtual ~ZozazeUndoHook() = default;
    // The record in `slot` is about to be changed (a details save, an uncork, bottles added to it):
    // the record as it is now becomes the step to undo.
    virtual void wineChanging(StockChange kind, int slot) = 0;
    // AddWine has stored a new record in `slot`: the addition becomes the step to undo.
    virtual void wineAdded(int slot) = 0;
    // UpdateWine has rewritten the record in `slot`, which held `before` (its names may have changed).
    virtual void wineUpdated(int slot, const ZozazeRecord& before) = 0;
    // Another cellar was opened or created: a snapshot from the old one must never be applied.
    virtual void cellarReplaced() = 0;
    // A batch of wines was added (an import): the cellar as it was before becomes the step to undo.
    virtual void winesAdded(CellarSnapshot&& before) { (void)before; }
};

// What a details save of the cellar page changes: every field the page shows. The record's other
// bytes (its reference data, trophies, alcohol, record and notes numbers) stay as they are.
struct WineDetails {
    std::string winery, label, variety, region;
    YearByte vintage = NoYear;
    YearByte peak = NoYear;
    uint8_t merit = 0, gold = 0, silver = 0, bronze = 0;
    uint8_t typeFlags = 0; // 0 keeps the record's type
    float value = 0.0f;
    uint16_t quantity = 0;
    uint16_t bottlesPerCase = 12;
    std::string location, bottleSize, purchased;
    float price = 0.0f;
    std::string notes;
};

// The texts of the four name lists of the cellar page, in the order winery, label, variety, region.
using ZozazeNameListSet = std::array<std::vector<std::string>, 4>;

// Reads a cellar file into `header` and `records`: the header, then only the records it announces.
// Failures are reported (315 open, 311 read, 313 signature), with `namedAs` after the text (the
// tool names the file there). The one reader of cellar files, for opening and for checking.
bool ReadZozazeFile(const std::string& path, ZozazeHeader& header, ZozazeTable& records, ErrorService& errors,
                    const std::string& namedAs);

// The history of a record for the cellar page's log memo: the nine newest entries, oldest first.
std::string StockHistoryText(const ZozazeRecord& record);

class ZozazeStore {
public:
    ZozazeStore(const Paths& paths, CellarPathSetting cellarPath, ErrorService& errors, const ReferenceDatabase& ref,
                const Clock& clock);
    ~ZozazeStore();
    ZozazeStore(const ZozazeStore&) = delete;
    ZozazeStore& operator=(const ZozazeStore&) = delete;

    // --- shared buffers (read and written by the lists, the pages, undo and CSV) ---
    ZozazeHeader header;        // the open cellar's header; recordCount() is the count
    ZozazeTablePtr records;     // ZozazeRecords: slots 1..count in use, slot 0 unused
    ZozazeRecord CurrentRecord; // the record being built or changed
    WineEntry CurrentWine;      // the wine being shown or added; the row buffer of lists
    WineEntry ZozazeFilter;     // the match-all selection (type mask 15, no years, stock 1)
    WineEntry EmptyWine;        // all zero
    bool ZozazeModified = false;

    int count() const { return header.recordCount(); }
    ZozazeRecord& slot(int i) { return (*records)[static_cast<size_t>(i)]; }
    const ZozazeRecord& slot(int i) const { return (*records)[static_cast<size_t>(i)]; }
    // Path of the open cellar (the settings' current cellar); empty when none is open.
    std::string path() const;
    bool isOpen() const { return !path().empty(); }
    // Whether this store holds the advisory lock of the open cellar (false when the directory
    // allowed no lock file).
    bool isLocked() const { return m_lock.held(); }
    // The cellar another copy of the program held when this one last asked for it, until a cellar
    // is opened: the settings keep it as the current cellar rather than no cellar at all.
    const std::string& refusedCellar() const { return m_refusedPath; }

    // The undo step names a wine of the cellar as it was; after an import or a reload it is dropped.
    void ForgetUndo() {
        if (m_undo) m_undo->cellarReplaced();
    }

    // --- wiring, set by the owner ---
    void setView(ZozazeView* view) { m_view = view; }
    void setUndoHook(ZozazeUndoHook* hook) { m_undo = hook; }
    // Whether opening a cellar takes its advisory lock. The tool's commands that only read turn it
    // off: a save replaces the file whole by a rename, so a reader always sees a complete cellar,
    // and a look at a cellar leaves no lock file behind and is not refused while the program has
    // it open. Such a store refuses every save.
    bool lockCellars = true;
    // Fault injection for tests: cellar saves, and notes files.
    const WriteFaults* writeFaults = nullptr;
    const WriteFaults* notesWriteFaults = nullptr;
    // Whether notes files are flushed to disk: each one as it is written, or those of an add batch
    // together when it ends. Only tests and timing runs turn it off.
    bool syncNotes = true;
    // Whether a save flushes the cellar to disk before renaming it into place; only timing runs
    // turn it off.
    bool syncSaves = true;

    // --- file operations ---
    // Saves and closes the open cellar, then loads `path`. Success shows in path() == path. A
    // failure is reported once and leaves no cellar open. When the open cellar cannot be saved
    // first, nothing else happens: it stays open with its changes.
    void OpenZozaze(const std::string& path);
    // Saves and closes the open cellar, then makes a new cellar file holding only a header. A
    // failure (the file exists, cannot be made) is reported with 316 and leaves no cellar open.
    void CreateEmptyZozaze(const std::string& path);
    // Writes the whole cellar when it is modified. The old file is replaced only by a complete new
    // one; on failure it stays as it was, the failure is reported and ZozazeModified stays set.
    bool SaveZozaze();
    // SaveZozaze, then the lock is released; path() is kept (the settings remember the cellar).
    // False, with the cellar still open and locked, when the save failed.
    bool CloseZozaze();
    // Writes the open cellar to a new file (which must not exist) and makes it the open cellar,
    // copying the notes files of the records with stock to the new cellar's notes folder. On
    // failure the old cellar stays open. True when path() is now `path`.
    bool SaveZozazeAs(const std::string& path);
    // The cellar's display name ("my wines.clr" gives "My Wines"), also shown as the tab caption,
    // which reads "The Zozaze is Closed" when no cellar is open.
    std::string ShowZozazeCaption();
    void ResetZozazeView();
    // Sends the four name lists of the open cellar to the view.
    void FillZozazeNameLists();
    // The names of records 1..count, trimmed, without empty ones and without exact duplicates,
    // sorted alphabetically without regard to letter case (exact order breaks ties).
    ZozazeNameListSet ZozazeNameLists() const;

    // --- stock operations ---
    // Adds CurrentWine as a new record and returns its slot, or 0 when the cellar is full. Records
    // without stock are dropped first (when there is more than one record). A price of 0 takes the
    // reference estimate. Writes the notes file and arms undo.
    int AddWine(uint16_t quantity, uint16_t bottlesPerCase, const std::string& location, const std::string& bottleSize,
                const std::string& purchased, float price, const std::string& notes);
    // Rewrites the record in `slot` with the given values: one bottle less than stored is an
    // uncork, anything else a modification. False, with nothing changed, for a slot not in use.
    bool UpdateWine(int slot, const std::string& notes, uint16_t newQuantity, uint16_t bottlesPerCase,
                    const std::string& location, const std::string& bottleSize, const std::string& purchased,
                    float price, float value, const WineEntry& wine);
    // The same with the wine given: its names (bytes 0..191), reference data (192..223) and vintage
    // details (224..231). CurrentWine is not read.
    int AddWine(const WineEntry& wine, uint16_t quantity, uint16_t bottlesPerCase, const std::string& location,
                const std::string& bottleSize, const std::string& purchased, float price, const std::string& notes);

    // --- changes to one named wine ---
    // Each checks that `wine` is still where it was (or finds it again when records moved) and
    // changes nothing, returning 0, when the cellar no longer holds exactly that wine; on success it
    // returns the slot it changed, whose record is also left in CurrentRecord. The undo step is
    // taken (through the undo hook) just before the record changes.
    //
    // The slot holding `wine` now (wherever records moved); 0 when no slot or several slots do.
    int FindWine(const WineIdentity& wine) const;
    // The only slot holding the record with these numbers; 0 when none or several do. The lists'
    // rows remember their records this way.
    int FindRecord(uint16_t recordNumber, uint16_t notesNumber) const;
    // One bottle less, stamped as uncorked at the value guide shown for the wine (the reference
    // estimate), which becomes its value for this year. Refused (0) when no bottle is left.
    int UncorkBottle(const WineIdentity& wine);
    // Bottles of a wine bought again: the quantity grows by `bottles`; the purchase date, the
    // location (when not empty) and the price (0 takes the estimate) become the new ones. Names,
    // vintage data, type, value and notes stay.
    int AddToStock(const WineIdentity& wine, uint16_t bottles, const std::string& purchased,
                   const std::string& location, float price);
    // The edited details of a wine, the notes file included.
    int SaveWineDetails(const WineIdentity& wine, const WineDetails& details);
    // Puts back every field of `snapshot` but the stock history, with `quantity` bottles, and the
    // notes text; the history gains the entry of the change. Used by undo.
    int RestoreWine(const WineIdentity& wine, const ZozazeRecord& snapshot, uint16_t quantity,
                    const std::string& notes);

    // A batch of wines added at once (a CSV import). Between BeginAddBatch and EndAddBatch, AddWine
    // compacts the cellar only once (the wines added all have stock, so nothing could be dropped
    // later: the result is that of compacting before each wine), counts the notes numbers on
    // instead of searching the records for each wine, and keeps each notes file it replaces. The
    // batch is one step to undo, described by `description`; the wines are not undone one by one.
    void BeginAddBatch(const std::string& description);
    // Ends the batch; when it added a wine, the undo hook gets the cellar as it was before.
    void EndAddBatch();
    // Puts back a cellar kept by a batch: header, records and the notes files, byte for byte, and
    // marks the cellar modified. False when no cellar is open (nothing changes) or a notes file
    // could not be written back (reported; the records are back).
    bool RestoreCellar(const CellarSnapshot& before);

    // While a batch runs (a CSV import), failures to write notes files are collected and reported
    // once when it ends, instead of one dialog per wine. EndNotesBatch returns false after a failure.
    void BeginNotesBatch();
    bool EndNotesBatch();

    // Inserts a history entry as the newest of CurrentRecord; the oldest of ten is lost.
    void PushHistory(HistoryKind kind, uint16_t bottles, const std::string& date, float amount);
    // StockHistoryText of CurrentRecord.
    std::string HistoryText() const { return StockHistoryText(CurrentRecord); }
    // The notes file of a notes number in the open cellar: the Text directory, the cellar's file
    // name up to its first dot, "/", "Wine", the number's last four digits, ".txt".
    std::string NotesFilePath(uint32_t number) const;
    // Writes CurrentRecord's notes file (line ends made CR LF), or deletes it when text is empty.
    // A failure is reported (310 "Cannot write" + path) and returns false.
    bool WriteWineNotes(const std::string& text);

private:
    std::string notesPathFor(const std::string& cellarPath, uint32_t number) const;
    // The notes file's name of a number: "Wine", its last four digits, ".txt".
    static std::string notesNameOf(uint32_t number);
    // The notes number for a new record: one above the highest in use, unless that would give a
    // file name that another record's number already gives.
    uint32_t nextNotesNumber() const;
    // The same, counted on during an add batch.
    uint32_t batchNotesNumber();
    // The notes file of `number` as it is before a batch first writes it.
    void keepNotesBefore(uint32_t number);
    // A notes name the batch took for free that a file has after all: from now on it is one that was there.
    void notesNameTaken(uint32_t name);
    void compactZozaze();
    // The common end of every change to one wine: history, the fields every change sets, notes,
    // the slot written, the cellar marked modified, undo told.
    int writeChange(int slot, const ZozazeRecord& before, HistoryKind kind, float amount);
    bool writeNotesFor(const ZozazeRecord& record, const std::string& text);
    // The notes of a wine an add batch adds, under a name no file had when the batch began: a new
    // file, flushed with the others when the batch ends. False after a failure (collected or
    // reported as writeNotesFor's are).
    bool writeBatchNotes(uint32_t name, const std::string& text);
    // A notes file that could not be written or flushed: counted for the batch's one report, or
    // reported now outside a batch. Returns false.
    bool notesWriteFailed(IoStatus& io, const std::string& notesPath);
    // Today's date and year; during an add batch, those of the day it began.
    std::string today() const;
    int thisYear() const;
    // Takes the advisory lock for cellarPath; reports and returns false when another copy has it.
    bool lockCellar(CellarLock& lock, const std::string& cellarPath);
    // Writes the whole cellar to `target` through SaveFile, reporting failures with openCode/openText
    // when the temporary file cannot be made and 310 "Cannot write Zozaze record" otherwise.
    // A new file (save as) is never written over one that appeared meanwhile.
    bool writeCellar(const std::string& target, int openCode, const std::string& openText, bool newFile = false);
    // Removes what killed saves of the cellar at `cellarPath` and of its notes left behind: only
    // SaveFile's temporary files, found under the cellar's lock.
    void removeLeftovers(const std::string& cellarPath);
    bool loadCellar(const std::string& path);
    void copyNotesTo(const std::string& newCellarPath);
    void setCellarPath(const std::string& path);

    const Paths& m_paths;
    CellarPathSetting m_cellarPath;
    ErrorService& m_errors;
    const ReferenceDatabase& m_ref;
    const Clock& m_clock;
    ZozazeView* m_view = nullptr;
    ZozazeUndoHook* m_undo = nullptr;
    CellarLock m_lock;
    bool m_notesBatch = false;
    int m_notesBatchFailures = 0;
    std::string m_notesBatchFirstPath;
    std::string m_refusedPath;

    // The add batch (ZozazeAddBatch.cpp).
    bool m_addBatch = false;
    bool m_batchCompacted = false;
    int m_batchAdded = 0;
    uint32_t m_batchHighest = 0; // the highest notes number in use; 0 until counted
    bool m_batchCounted = false;
    std::vector<bool> m_batchNamesUsed; // notes file names in use, once numbers wrap around
    uint32_t m_batchLowestFree = 1;
    std::vector<bool> m_batchNotesKept;
    std::unique_ptr<CellarSnapshot> m_batchBefore;
    // The notes files an add batch writes new, and the names the notes folder held when it began
    // (looked up once instead of trying every name).
    std::unique_ptr<NewFileBatch> m_batchNotes;
    std::vector<bool> m_batchNamesOnDisk;
    bool m_batchFolderReady = false;
    // Today's date and year, taken once for the batch: every wine of one import is added the same day.
    std::string m_batchToday;
    int m_batchYear = 0;
};
