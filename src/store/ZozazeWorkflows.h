#pragma once
// The user's daily work on the open cellar, written once for the window and the command-line tool:
// adding a wine (new, to the wine already held, or as a separate record), uncorking a bottle,
// saving edited details, sorting, importing and exporting.
//
// Each operation takes everything it needs as values (the wine to add, the identity of the wine to
// change), asks its question (if any) before it reads anything it writes, looks the wine up again
// by identity just before writing, ends with the cellar saved, and returns what happened. Nothing
// here reads the shared buffers (CurrentWine, CurrentRecord) after a question was asked.

#include "WineIdentity.h"
#include "ZozazeCsv.h"
#include "ZozazeStore.h"
#include "records/WineEntry.h"

#include <cstdint>
#include <string>

class ErrorService;
class ReferenceDatabase;
class YesNoCancelDialog;
class ZozazeLists;

// A wine to add, as typed on the Wine Reference page or given to the tool.
struct WineToAdd {
    // Names, vintage and type: what the cellar and the reference are searched for.
    WineEntry typed;
    // With `detailsShown`, the same with the peak, merit, medals and value the page shows, which a
    // new record takes; without, a wine the reference knows keeps the reference's vintage data.
    WineEntry shown;
    bool detailsShown = true;
    // The value typed on the page (the value guide); a separate record of a held wine takes it.
    float typedValue = 0.0f;
    uint16_t labelId = 0;
    uint16_t quantity = 0;
    uint16_t bottlesPerCase = 12;
    std::string location, bottleSize, purchased;
    float price = 0.0f;
    std::string notes;
};

enum class AddResult {
    Added,           // a new record
    AddedToHeld,     // bottles added to the record already holding the wine ("Yes")
    AddedSeparately, // a second record of a wine already held ("No")
    Cancelled,       // "Cancel": nothing added
    Full,            // the cellar is full (reported)
    Gone,            // the held wine changed while the question was open: nothing added (reported)
};

struct WorkflowOutcome {
    int slot = 0;       // the slot changed or added; 0 when nothing was
    WineIdentity wine;  // the wine changed or added, as it is now
    std::string status; // the status line to show ("... added", "One bottle uncorked of ...")
    bool saved = true;  // the cellar file was written (a failure was reported)
    bool changed() const { return slot != 0; }
};

struct AddOutcome : WorkflowOutcome {
    AddResult result = AddResult::Cancelled;
};

class ZozazeWorkflows {
public:
    ZozazeWorkflows(ZozazeStore& store, ZozazeLists& lists, ZozazeCsv& csv, ErrorService& errors,
                    const ReferenceDatabase& ref, const YearByte& currentYearByte);

    // The record holding the same wine with stock: the same four names (letter case aside), the
    // same vintage, a type in common. 0 when none.
    int FindHeldWine(const WineEntry& typed) const;
    // The question asked when the wine is held in `slot`.
    std::string HeldWineQuestion(int slot) const;

    // Adds the wine: a new record when the cellar does not hold it; otherwise asks `ask` and adds
    // to the held record (Yes: quantity, purchase date, location and price change, and it can be
    // undone), as a separate record (No) or nothing (Cancel). The name lists are refilled and the
    // cellar saved in every case.
    AddOutcome AddWineToZozaze(const WineToAdd& wine, YesNoCancelDialog& ask);
    // One bottle of the wine uncorked. A wine without bottles changes nothing; the cellar is saved.
    WorkflowOutcome UncorkWine(const WineIdentity& wine);
    // The edited details of the wine saved.
    WorkflowOutcome SaveDetails(const WineIdentity& wine, const WineDetails& details);
    // The cellar reordered by a list column (not saved: the order rides with the next save, and
    // pages find their wines again by identity). False when nothing was reordered.
    bool SortZozazeBy(int column);

    // One wine per usable line of the file, its columns taken by `mapping` first; refused lines are
    // in the result. The import is one step to undo, and the cellar is saved.
    ZozazeCsv::ImportResult ImportZozaze(const std::string& path, bool& saved, const CsvColumnMap* mapping = nullptr);
    // The wines of a plan read (and shown) before, as one step to undo; the cellar is saved.
    ZozazeCsv::ImportResult ImportPlanned(const ZozazeCsv::ImportPlan& plan, bool& saved);

private:
    // What AddWineToZozaze adds as a new record when the cellar does not hold the wine.
    WineEntry newWineFrom(const WineToAdd& wine);
    int addRecord(const WineEntry& entry, const WineToAdd& wine);
    bool finish();

    ZozazeStore& m_store;
    ZozazeLists& m_lists;
    ZozazeCsv& m_csv;
    ErrorService& m_errors;
    const ReferenceDatabase& m_ref;
    const YearByte& m_currentYearByte;
};
