#include "Undo.h"

#include "store/FileIo.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kCannotUndo = "Can't Undo";
constexpr size_t kNamesOffset = ZozazeSharedOffset; // names start at record byte 2
constexpr size_t kNamesSize = 4 * (RefNameCapacity + 1);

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
    m_kind = kind;
    m_index = slot;
    m_record = m_store.slot(slot);
    m_identity = identityOf(m_record);
    m_lost = false;
    // UndoWine: the names and the vintage details, at their wine-entry places.
    m_wine.clear();
    std::copy_n(m_record.bytes.begin() + kNamesOffset, kNamesSize, m_wine.bytes.begin());
    std::copy_n(m_record.bytes.begin() + ZozazeRefVintageOffset, RefVintageSize,
                m_wine.bytes.begin() + WineEntryRefVintageOffset);
    // ... and its type, which a details save may change.
    m_wine.setTypeFlags(m_record.typeFlags());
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

UndoStore::Identity UndoStore::identityOf(const ZozazeRecord& r) {
    return {r.recordNumber(), r.notesNumber(), r.winery(), r.label(), r.variety(), r.region()};
}

std::vector<int> UndoStore::slotsHolding(const Identity& id) const {
    std::vector<int> found;
    const int count = m_store.count();
    if (m_index >= 1 && m_index <= count && identityOf(m_store.slot(m_index)) == id) found.push_back(m_index);
    for (int s = 1; s <= count; ++s)
        if (s != m_index && identityOf(m_store.slot(s)) == id) found.push_back(s);
    return found;
}

int UndoStore::findSnapshotSlot() const {
    if (m_kind == UndoKind::Empty || m_lost) return 0;
    const std::vector<int> found = slotsHolding(m_identity);
    return found.size() == 1 ? found[0] : 0;
}

void UndoStore::wineUpdated(int slot, const ZozazeRecord& before) {
    if (m_kind == UndoKind::Empty || m_lost || identityOf(before) != m_identity) return;
    // The updated record was our wine, unless another slot holds the same identity: then which of
    // them is ours can no longer be told.
    for (int s = 1; s <= m_store.count(); ++s)
        if (s != slot && identityOf(m_store.slot(s)) == m_identity) {
            m_lost = true;
            return;
        }
    m_identity = identityOf(m_store.slot(slot));
    m_index = slot;
}

void UndoStore::UndoLast() {
    if (m_kind == UndoKind::Empty) {
        UndoClear();
        return;
    }
    const int target = findSnapshotSlot();
    if (target == 0) {
        UndoClear(); // the wine is gone or can no longer be told apart: restore nothing
        return;
    }
    const ZozazeRecord& r = m_record;
    const uint16_t quantity = m_kind == UndoKind::Add ? 0 : r.quantity();
    m_store.UpdateWine(target, m_notes, quantity, r.bottlesPerCase(), r.location(), r.bottleSize(), r.purchased(),
                       r.price(), r.value(), m_wine);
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
    showButton();
}
