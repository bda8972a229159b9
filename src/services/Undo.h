#pragma once
// One level of undo for the last change to one wine of the open cellar: adding it, saving edited
// details of it, or uncorking a bottle of it. Each change overwrites the single snapshot; undoing
// empties it. The Undo button is enabled exactly while a snapshot is held.
//
// The snapshot follows its wine by identity (record number, notes number and names), not only by
// slot: records move when the cellar is sorted or compacted, and undo must never write one wine's
// snapshot over another wine. When the change being undone renames the wine, the identity follows
// the new names (the store reports every update).

#include "records/WineEntry.h"
#include "records/ZozazeRecord.h"
#include "store/ZozazeStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What undo needs of the main window.
class UndoView {
public:
    virtual ~UndoView() = default;
    // The Undo speed button (UndoButton): enabled state and hint.
    virtual void setUndoButton(bool enabled, const std::string& hint) = 0;
    // The cellar page's stock-history memo (MemoZozazeLog).
    virtual void setZozazeLog(const std::string& text) = 0;
    // The slot of the record shown on the cellar page; 0 when none.
    virtual int zozazeRecordIndex() const = 0;
    // Clears the cellar page's detail fields, as its "Clear all Fields" command does.
    virtual void clearZozazeFields() = 0;
    // Rebuilds the cellar list with the page's current selection.
    virtual void refreshZozazeList() = 0;
};

// AddToStock and Import are the program's own: bottles added to a wine already held ("Yes" when
// adding), and a whole CSV import, undone by putting the cellar back as it was before it.
enum class UndoKind : uint8_t { Empty = 0, Add = 1, Details = 2, Uncork = 3, AddToStock = 4, Import = 5 };

class UndoStore final : public ZozazeUndoHook {
public:
    explicit UndoStore(ZozazeStore& store);

    // Installs the window (and shows the button state at once).
    void setView(UndoView* view);
    // Reads notes files as the details reader does; without one the file's bytes are taken.
    void setTextReader(TextFileReader* reader) { m_reader = reader; }

    // Fills the snapshot from the record in `slot` and arms the button with "Oops..." + description.
    // A slot not in use empties the snapshot instead.
    void UndoSnapshot(UndoKind kind, int slot, const std::string& description);
    // The three entry points: each builds the description from the record's display line.
    void UndoSaveAdd(int slot);
    void UndoSaveDetails(int slot);
    void UndoSaveUncork(int slot);
    void UndoSaveAddToStock(int slot);
    // Puts the wine back as the snapshot holds it, every field but the stock history (an added wine
    // keeps its record with 0 bottles), then empties the snapshot and saves the cellar. When the wine cannot be found
    // in exactly one slot any more, nothing is restored.
    void UndoLast();
    // Empties the snapshot: button disabled, hint "Can't Undo".
    void UndoClear();

    UndoKind kind() const { return m_kind; }
    int index() const { return m_index; }
    const ZozazeRecord& record() const { return m_record; }
    const WineEntry& wine() const { return m_wine; }
    const std::string& notes() const { return m_notes; }
    const std::string& hint() const { return m_hint; }
    bool enabled() const { return m_kind != UndoKind::Empty; }
    // The slot that now holds the snapshot's wine, or 0 when no slot or more than one does.
    int findSnapshotSlot() const;

    // ZozazeUndoHook
    void wineAdded(int slot) override { UndoSaveAdd(slot); }
    void wineChanging(StockChange kind, int slot) override;
    void wineUpdated(int slot, const ZozazeRecord& before) override;
    void cellarReplaced() override { UndoClear(); }
    // The cellar before an import, with the notes files the import replaced: undo puts back every
    // record and those files byte for byte. The hint names the import ("Import wines.csv").
    void winesAdded(CellarSnapshot&& before) override;

private:
    void showButton();
    std::string readNotes(const std::string& path) const;

    ZozazeStore& m_store;
    UndoView* m_view = nullptr;
    TextFileReader* m_reader = nullptr;

    UndoKind m_kind = UndoKind::Empty;        // UndoKind
    int m_index = 0;                          // UndoIndex
    ZozazeRecord m_record;                    // UndoRecord
    WineEntry m_wine;                         // UndoWine
    std::string m_notes;                      // UndoNotes
    std::unique_ptr<CellarSnapshot> m_cellar; // the whole cellar, for an import
    WineIdentity m_identity;                  // the snapshot's wine as it is now
    // Set when an update made the wine impossible to tell apart from another: nothing is restored.
    bool m_lost = false;
    std::string m_hint = "Can't Undo";
};
