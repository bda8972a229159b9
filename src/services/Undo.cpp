#include "Undo.h"

#include "base/FileIo.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kCannotUndo = "Can't Undo";

std::string describe(const char* words, const ZozazeRecord& r) {
    return std::string("Undo \"") + words + r.displayLine() + "\"";
}

} // namespace

UndoStore::UndoStore(ZozazeStore& store) : m_store(store) {}

void UndoStore::setView(UndoView* view) {
    m_view = view;
    showButton();
}

void UndoStore::showButton() {
    if (m_view) m_view->setUndoButton(enabled(), m_hint);
}

std::string UndoStore::readNotes(const std::string& path) const {
    if (!FileExists(path)) return {};
    std::string text = m_reader ? m_reader->readTextFile(path) : std::string();
    if (text.empty()) {
        // Without a reader, or when it gave nothing for a file that has text, take the bytes as
        // they are: undo writes these notes back, and empty notes would delete the file.
        IoStatus io;
        std::vector<uint8_t> bytes;
        if (ReadWholeFile(path, bytes, io, 64u << 20)) text.assign(bytes.begin(), bytes.end());
    }
    return text;
}

void UndoStore::UndoSnapshot(UndoKind kind, int slot, const std::string& description) {
    if (kind == UndoKind::Empty || slot < 1 || slot > m_store.count()) {
        UndoClear();
        return;
    }
    m_hint = "Oops..." + description;
    m_cellar.reset();
    m_kind = kind;
    m_index = slot;
    m_record = m_store.slot(slot);
    m_identity = WineIdentity::Of(m_record, slot);
    m_lost = false;
    // UndoWine: the names and the vintage details, at their wine-entry places.
    m_wine.clear();
    CopyRecordToWineEntry(m_record, m_wine);
    m_notes = readNotes(m_store.NotesFilePath(m_record.notesNumber()));
    showButton();
}

void UndoStore::UndoSaveAdd(int slot) {
    if (slot >= 1 && slot <= m_store.count()) UndoSnapshot(UndoKind::Add, slot, describe("Add ", m_store.slot(slot)));
}

void UndoStore::UndoSaveDetails(int slot) {
    if (slot >= 1 && slot <= m_store.count())
        UndoSnapshot(UndoKind::Details, slot, describe("Save Wine details of ", m_store.slot(slot)));
}

void UndoStore::UndoSaveUncork(int slot) {
    if (slot >= 1 && slot <= m_store.count())
        UndoSnapshot(UndoKind::Uncork, slot, describe("Uncork a bottle of ", m_store.slot(slot)));
}

void UndoStore::UndoSaveAddToStock(int slot) {
    if (slot >= 1 && slot <= m_store.count())
        UndoSnapshot(UndoKind::AddToStock, slot, describe("Add bottles to ", m_store.slot(slot)));
}

void UndoStore::wineChanging(StockChange kind, int slot) {
    switch (kind) {
    case StockChange::Details:
        UndoSaveDetails(slot);
        break;
    case StockChange::Uncork:
        UndoSaveUncork(slot);
        break;
    case StockChange::AddToStock:
        UndoSaveAddToStock(slot);
        break;
    case StockChange::Add:
        break; // an addition is taken after the record exists (wineAdded)
    }
}

int UndoStore::findSnapshotSlot() const {
    if (m_kind == UndoKind::Empty || m_lost) return 0;
    return m_store.FindWine(m_identity);
}

void UndoStore::winesAdded(CellarSnapshot&& before) {
    m_cellar = std::make_unique<CellarSnapshot>(std::move(before));
    m_kind = UndoKind::Import;
    m_index = 0;
    m_identity = WineIdentity();
    m_lost = false;
    m_notes.clear();
    m_hint = "Oops...Undo \"" + m_cellar->description + "\"";
    showButton();
}

void UndoStore::wineUpdated(int slot, const ZozazeRecord& before) {
    if (m_kind == UndoKind::Empty || m_kind == UndoKind::Import || m_lost || !m_identity.sameWine(before)) return;
    // The updated record was our wine, unless another slot holds the same identity: then which of
    // them is ours can no longer be told.
    for (int s = 1; s <= m_store.count(); ++s)
        if (s != slot && m_identity.sameWine(m_store.slot(s))) {
            m_lost = true;
            return;
        }
    m_identity = WineIdentity::Of(m_store.slot(slot), slot);
    m_index = slot;
}

void UndoStore::UndoLast() {
    if (m_kind == UndoKind::Empty) {
        UndoClear();
        return;
    }
    if (m_kind == UndoKind::Import) {
        if (m_cellar) m_store.RestoreCellar(*m_cellar);
        m_store.FillZozazeNameLists();
        if (m_view) {
            // Every record may have moved or gone: what the cellar page showed belongs to no wine.
            m_view->clearZozazeFields();
            m_view->refreshZozazeList();
        }
        UndoClear();
        m_store.SaveZozaze();
        return;
    }
    const int target = findSnapshotSlot();
    if (target == 0) {
        UndoClear(); // the wine is gone or can no longer be told apart: restore nothing
        return;
    }
    const uint16_t quantity = m_kind == UndoKind::Add ? 0 : m_record.quantity();
    WineIdentity wine = m_identity;
    wine.slot = target;
    m_store.RestoreWine(wine, m_record, quantity, m_notes);
    if (m_view) {
        if (m_kind != UndoKind::Add) m_view->setZozazeLog(m_store.HistoryText());
        if (m_view->zozazeRecordIndex() == target)
            m_view->clearZozazeFields();
        else
            m_view->refreshZozazeList();
    }
    UndoClear();
    m_store.SaveZozaze();
}

void UndoStore::UndoClear() {
    m_hint = kCannotUndo;
    m_kind = UndoKind::Empty;
    m_cellar.reset();
    showButton();
}
