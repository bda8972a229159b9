// Stock operations of the open cellar: adding a wine, uncorking or modifying a record, the stock
// history stamped into each record, and the notes file that belongs to each record.

#include "ZozazeStore.h"
#include "base/Clock.h"
#include "base/ErrorService.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"

#include <algorithm>
#include <vector>

namespace {

// File names carry only the last four digits of a notes number.
constexpr uint32_t kNotesNames = 10000;

// Notes files keep CR LF line ends; a lone CR or LF (as a text widget may hand over) becomes one,
// so that reading the file back line by line gives the same text.
std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The reference estimate of a record's wine and vintage, as a price.
float estimate(const ReferenceDatabase& ref, const ZozazeRecord& r) {
    return static_cast<float>(ref.EstimateValue(r.refWine(), r.refVintage()));
}

} // namespace

std::string StockHistoryText(const ZozazeRecord& record) {
    std::string text;
    // The nine newest entries, the oldest of them first; the tenth is kept but not shown.
    for (int i = StockHistoryLength - 2; i >= 0; --i) {
        const StockHistoryEntry e = record.historyEntry(i);
        if (e.kind() == HistoryEmpty) continue;
        text += "--------" + e.date() + "--------" + LineEnd();
        switch (e.kind()) {
        case HistoryAdded:
            text += IntTextNA(e.bottles()) + " Bottles added at $" + MoneyText(e.amount()) + LineEnd();
            break;
        case HistoryUncorked:
            text += "1 Bottle Uncorked" + LineEnd() + "Stock is " + IntText(e.bottles()) + " at $" +
                    MoneyText(e.amount()) + LineEnd();
            break;
        case HistoryModified:
            text += "Record Modified." + LineEnd() + "Stock is " + IntText(e.bottles()) + " at $" +
                    MoneyText(e.amount()) + LineEnd();
            break;
        default:
            break; // a kind no version wrote: only its date is shown
        }
    }
    return text;
}

std::string ZozazeStore::today() const {
    if (m_addBatch && !m_batchToday.empty()) return m_batchToday;
    return ShortDateText(m_clock.now());
}

int ZozazeStore::thisYear() const {
    return m_addBatch && m_batchYear != 0 ? m_batchYear : YearOfToday(m_clock);
}

void ZozazeStore::PushHistory(HistoryKind kind, uint16_t bottles, const std::string& date, float amount) {
    for (int i = StockHistoryLength - 1; i > 0; --i)
        CurrentRecord.setHistoryEntry(i, CurrentRecord.historyEntry(i - 1));
    StockHistoryEntry e;
    e.setDate(date);
    e.setKind(kind);
    e.setBottles(static_cast<uint8_t>(bottles & 0xFF));
    e.setAmount(amount);
    CurrentRecord.setHistoryEntry(0, e);
}

std::string ZozazeStore::notesPathFor(const std::string& cellarPath, uint32_t number) const {
    const std::string name = FileNameOf(cellarPath);
    const size_t dot = name.find('.');
    const std::string folder = dot == std::string::npos ? std::string() : name.substr(0, dot);
    return m_paths.TextDir + (folder.empty() ? std::string() : folder + "/") + notesNameOf(number);
}

std::string ZozazeStore::notesNameOf(uint32_t number) {
    uint32_t digits = (number & 0xFFFFu) % kNotesNames;
    char four[4];
    for (int i = 3; i >= 0; --i, digits /= 10)
        four[i] = static_cast<char>('0' + digits % 10);
    return std::string(Paths::NotesPrefix) + std::string(four, 4) + Paths::NotesSuffix;
}

std::string ZozazeStore::NotesFilePath(uint32_t number) const {
    return notesPathFor(path(), number);
}

bool ZozazeStore::WriteWineNotes(const std::string& text) {
    return writeNotesFor(CurrentRecord, text);
}

bool ZozazeStore::writeNotesFor(const ZozazeRecord& record, const std::string& text) {
    if (m_batchNotes) {
        const uint32_t name = (record.notesNumber() & 0xFFFFu) % kNotesNames;
        if (name < m_batchNamesOnDisk.size() && !m_batchNamesOnDisk[name]) return writeBatchNotes(name, text);
    }
    const std::string notesPath = NotesFilePath(record.notesNumber());
    IoStatus io;
    if (text.empty()) {
        DeleteFile(notesPath); // a missing file is no notes; nothing to report
        return true;
    }
    const std::string folder = DirectoryOf(notesPath);
    if (!DirectoryExists(folder)) CreateDir(folder); // a failure shows in the write below
    const std::string body = withCrLf(text);
    WriteWholeFile(notesPath, body.data(), body.size(), io, notesWriteFaults, syncNotes);
    if (io.pending() == 0) return true;
    return notesWriteFailed(io, notesPath);
}

bool ZozazeStore::writeBatchNotes(uint32_t name, const std::string& text) {
    if (text.empty()) return true; // no file was there, and none is needed
    if (!m_batchFolderReady) {
        const std::string& folder = m_batchNotes->folder();
        if (!DirectoryExists(folder)) CreateDir(folder); // a failure shows in the write below
        m_batchFolderReady = true;
    }
    const std::string body = withCrLf(text);
    IoStatus io;
    if (m_batchNotes->writeNew(notesNameOf(name), body.data(), body.size(), io)) return true;
    const std::string notesPath = m_batchNotes->folder() + notesNameOf(name);
    if (io.pending() == EEXIST) {
        // Made by someone else since the batch began: kept for undo and replaced safely, as any
        // other file that was there.
        io.clear();
        notesNameTaken(name);
        WriteWholeFile(notesPath, body.data(), body.size(), io, notesWriteFaults, syncNotes);
        if (io.pending() == 0) return true;
    }
    return notesWriteFailed(io, notesPath);
}

bool ZozazeStore::notesWriteFailed(IoStatus& io, const std::string& notesPath) {
    if (m_notesBatch) {
        // One report for the whole batch: a full disk or an unwritable folder fails every file.
        if (m_notesBatchFailures++ == 0) m_notesBatchFirstPath = notesPath;
        io.clear();
        return false;
    }
    return m_errors.ReportIOError(io, ErrWrite, "Cannot write" + notesPath);
}

void ZozazeStore::BeginNotesBatch() {
    m_notesBatch = true;
    m_notesBatchFailures = 0;
    m_notesBatchFirstPath.clear();
}

bool ZozazeStore::EndNotesBatch() {
    m_notesBatch = false;
    if (m_notesBatchFailures == 0) return true;
    std::string text = "Cannot write" + m_notesBatchFirstPath;
    if (m_notesBatchFailures > 1) text += " (and " + std::to_string(m_notesBatchFailures - 1) + " more notes files)";
    m_errors.ReportError(ErrWrite, text);
    m_notesBatchFailures = 0;
    return false;
}

uint32_t ZozazeStore::nextNotesNumber() const {
    uint32_t highest = 0;
    for (int s = 1; s <= count(); ++s)
        highest = std::max<uint32_t>(highest, slot(s).notesNumber());
    if (highest + 1 < kNotesNames) return highest + 1;
    // Above 9999 the file name repeats an earlier one; take the lowest name no record uses (with
    // at most 1000 records there always is one).
    std::vector<bool> used(kNotesNames, false);
    for (int s = 1; s <= count(); ++s)
        used[slot(s).notesNumber() % kNotesNames] = true;
    for (uint32_t n = 1; n < kNotesNames; ++n)
        if (!used[n]) return n;
    return highest + 1;
}

void ZozazeStore::compactZozaze() {
    int kept = 0;
    for (int s = 1; s <= count(); ++s) {
        if (slot(s).quantity() == 0) continue; // its notes file stays on disk
        ++kept;
        if (kept != s) slot(kept) = slot(s);
    }
    for (int s = kept + 1; s <= count(); ++s)
        slot(s).clear();
    header.setRecordCount(static_cast<uint16_t>(kept));
}

int ZozazeStore::AddWine(uint16_t quantity, uint16_t bottlesPerCase, const std::string& location,
                         const std::string& bottleSize, const std::string& purchased, float price,
                         const std::string& notes) {
    const WineEntry wine = CurrentWine;
    return AddWine(wine, quantity, bottlesPerCase, location, bottleSize, purchased, price, notes);
}

int ZozazeStore::AddWine(const WineEntry& wine, uint16_t quantity, uint16_t bottlesPerCase, const std::string& location,
                         const std::string& bottleSize, const std::string& purchased, float price,
                         const std::string& notes) {
    if (!m_addBatch && count() > 1) compactZozaze();
    if (m_addBatch && !m_batchCompacted && count() > 1) {
        compactZozaze();
        m_batchCompacted = true;
        m_batchCounted = false; // records may have gone: count the notes numbers again
    }
    if (count() >= ZozazeCapacity) return 0;
    const int n = count() + 1;
    header.setRecordCount(static_cast<uint16_t>(n));
    CurrentRecord.clear();
    slot(n).clear();

    ZozazeRecord& r = CurrentRecord;
    r.setRecordNumber(static_cast<uint16_t>(n));
    // The reference wine and vintage records, at their places in both layouts.
    CopyWineEntryToRecord(wine, r);
    r.setRecordNumber(static_cast<uint16_t>(n));
    r.setVintageAsValued(r.vintage());
    r.setWineMerit(r.merit());
    r.setQuantity(quantity);
    r.setBottlesPerCase(bottlesPerCase);
    r.setPrice(price);
    if (price == 0.0f) r.setPrice(estimate(m_ref, r));
    r.setReferenceYear(YearToByte(thisYear()));
    r.setLocation(location);
    r.setBottleSize(bottleSize);
    r.setPurchased(purchased);
    PushHistory(HistoryAdded, quantity, today(), r.price());

    r.setNotesNumber(m_addBatch ? batchNotesNumber() : nextNotesNumber());
    if (m_addBatch) keepNotesBefore(r.notesNumber());
    writeNotesFor(r, notes); // a failure is reported; the wine is added all the same
    slot(n) = r;
    ZozazeModified = true;
    if (m_addBatch)
        ++m_batchAdded;
    else if (m_undo)
        m_undo->wineAdded(n);
    return n;
}

int ZozazeStore::FindWine(const WineIdentity& wine) const {
    if (wine.empty()) return 0;
    int found = 0;
    for (int s = 1; s <= count(); ++s)
        if (wine.sameWine(slot(s))) {
            if (found) return 0; // two records alike: which one was meant cannot be told
            found = s;
        }
    return found;
}

int ZozazeStore::FindRecord(uint16_t recordNumber, uint16_t notesNumber) const {
    const auto holds = [&](int s) {
        return slot(s).recordNumber() == recordNumber && slot(s).notesNumber() == notesNumber;
    };
    int found = 0;
    for (int s = 1; s <= count(); ++s)
        if (holds(s)) {
            if (found) return 0;
            found = s;
        }
    return found;
}

int ZozazeStore::writeChange(int s, const ZozazeRecord& before, HistoryKind kind, float amount) {
    ZozazeRecord& r = CurrentRecord;
    PushHistory(kind, r.quantity(), today(), amount);
    slot(s) = r;
    ZozazeModified = true;
    if (m_undo) m_undo->wineUpdated(s, before);
    return s;
}

int ZozazeStore::UncorkBottle(const WineIdentity& wine) {
    const int s = FindWine(wine);
    if (s == 0 || slot(s).quantity() == 0) return 0;
    if (m_undo) m_undo->wineChanging(StockChange::Uncork, s);
    const ZozazeRecord before = slot(s);
    ZozazeRecord& r = CurrentRecord;
    r = before;
    // The bottle leaves at the value guide the page shows, which becomes this year's value.
    const float value = estimate(m_ref, r);
    r.setValue(value);
    r.setReferenceYear(YearToByte(thisYear()));
    if (r.price() == 0.0f) r.setPrice(value);
    if (r.bottlesPerCase() == 0) r.setBottlesPerCase(12);
    r.setQuantity(static_cast<uint16_t>(r.quantity() - 1));
    return writeChange(s, before, HistoryUncorked, value);
}

int ZozazeStore::AddToStock(const WineIdentity& wine, uint16_t bottles, const std::string& purchased,
                            const std::string& location, float price) {
    const int s = FindWine(wine);
    if (s == 0) return 0;
    if (m_undo) m_undo->wineChanging(StockChange::AddToStock, s);
    const ZozazeRecord before = slot(s);
    ZozazeRecord& r = CurrentRecord;
    r = before;
    r.setQuantity(static_cast<uint16_t>(std::min<int>(r.quantity() + bottles, 0xFFFF)));
    r.setPurchased(purchased);
    if (!location.empty()) r.setLocation(location);
    r.setPrice(price == 0.0f ? estimate(m_ref, r) : price);
    return writeChange(s, before, HistoryModified, r.value());
}

int ZozazeStore::SaveWineDetails(const WineIdentity& wine, const WineDetails& d) {
    const int s = FindWine(wine);
    if (s == 0) return 0;
    if (m_undo) m_undo->wineChanging(StockChange::Details, s);
    const ZozazeRecord before = slot(s);
    ZozazeRecord& r = CurrentRecord;
    r = before;
    r.setWinery(d.winery);
    r.setLabel(d.label);
    r.setVariety(d.variety);
    r.setRegion(d.region);
    // What the page shows of the vintage; the trophies and the alcohol, which it does not show,
    // stay the record's own.
    r.setVintage(d.vintage);
    r.setPeak(d.peak);
    r.setMerit(d.merit);
    r.setWineMerit(d.merit);
    r.setGold(d.gold);
    r.setSilver(d.silver);
    r.setBronze(d.bronze);
    if (d.typeFlags != 0) r.setTypeFlags(d.typeFlags);
    r.setValue(d.value);
    r.setReferenceYear(YearToByte(thisYear()));
    r.setPrice(d.price);
    if (d.price == 0.0f) r.setPrice(estimate(m_ref, r));
    const bool uncorked = before.quantity() == static_cast<uint32_t>(d.quantity) + 1;
    r.setQuantity(d.quantity);
    r.setBottlesPerCase(d.bottlesPerCase);
    r.setLocation(d.location);
    r.setBottleSize(d.bottleSize);
    r.setPurchased(d.purchased);
    writeNotesFor(r, d.notes); // a failure is reported; the change stands
    return writeChange(s, before, uncorked ? HistoryUncorked : HistoryModified, d.value);
}

int ZozazeStore::RestoreWine(const WineIdentity& wine, const ZozazeRecord& snapshot, uint16_t quantity,
                             const std::string& notes) {
    const int s = FindWine(wine);
    if (s == 0) return 0;
    const ZozazeRecord before = slot(s);
    ZozazeRecord& r = CurrentRecord;
    r = snapshot;
    for (int i = 0; i < StockHistoryLength; ++i)
        r.setHistoryEntry(i, before.historyEntry(i));
    r.setQuantity(quantity);
    writeNotesFor(r, notes);
    const bool uncorked = before.quantity() == static_cast<uint32_t>(quantity) + 1;
    return writeChange(s, before, uncorked ? HistoryUncorked : HistoryModified, r.value());
}

bool ZozazeStore::UpdateWine(int slotNumber, const std::string& notes, uint16_t newQuantity, uint16_t bottlesPerCase,
                             const std::string& location, const std::string& bottleSize, const std::string& purchased,
                             float price, float value, const WineEntry& wine) {
    if (slotNumber < 1 || slotNumber > count()) return false;
    const ZozazeRecord before = slot(slotNumber);
    ZozazeRecord& r = CurrentRecord;
    r = before;
    const uint16_t stored = r.quantity();

    CopyNames(wine, r);
    r.setValue(value);
    // The type the user chose is kept too; otherwise a changed type would be reported as saved
    // and lost. An entry without any type (0) leaves the record's type as it is.
    if (wine.typeFlags() != 0) r.setTypeFlags(wine.typeFlags());
    CopyVintage(wine, r);
    r.setWineMerit(r.merit());
    r.setPrice(price);
    if (price == 0.0f) r.setPrice(estimate(m_ref, r));

    const bool uncorked = stored == static_cast<uint32_t>(newQuantity) + 1;
    PushHistory(uncorked ? HistoryUncorked : HistoryModified, newQuantity, today(), value);

    r.setQuantity(newQuantity);
    r.setBottlesPerCase(bottlesPerCase);
    r.setReferenceYear(YearToByte(thisYear()));
    r.setLocation(location);
    r.setBottleSize(bottleSize);
    r.setPurchased(purchased);

    WriteWineNotes(notes); // a failure is reported; the stock change stands
    slot(slotNumber) = r;
    ZozazeModified = true;
    if (m_undo) m_undo->wineUpdated(slotNumber, before);
    return true;
}
