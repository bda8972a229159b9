// Stock operations of the open cellar: adding a wine, uncorking or modifying a record, the stock
// history stamped into each record, and the notes file that belongs to each record.

#include "Clock.h"
#include "Usefull.h"
#include "ZozazeStore.h"
#include "reference/ReferenceDatabase.h"
#include "services/ErrorService.h"
#include "startup/Environment.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr size_t kNamesSize = 4 * (RefNameCapacity + 1);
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
    return ShortDateText(m_clock.now());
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
    char file[32];
    std::snprintf(file, sizeof file, "%s%04u%s", Paths::NotesPrefix, (number & 0xFFFFu) % kNotesNames,
                  Paths::NotesSuffix);
    return m_env.paths.TextDir + (folder.empty() ? std::string() : folder + "/") + file;
}

std::string ZozazeStore::NotesFilePath(uint32_t number) const {
    return notesPathFor(path(), number);
}

bool ZozazeStore::WriteWineNotes(const std::string& text) {
    const std::string notesPath = NotesFilePath(CurrentRecord.notesNumber());
    IoStatus& io = m_errors.io();
    io.clear();
    if (text.empty()) {
        DeleteFile(notesPath); // a missing file is no notes; nothing to report
        return true;
    }
    const std::string folder = DirectoryOf(notesPath);
    if (!DirectoryExists(folder)) CreateDir(folder); // a failure shows in the write below
    const std::string body = withCrLf(text);
    WriteWholeFile(notesPath, body.data(), body.size(), io, notesWriteFaults, syncNotes);
    return m_errors.ReportIOError(ErrWrite, "Cannot write" + notesPath);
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
    if (count() > 1) compactZozaze();
    if (count() >= ZozazeCapacity) return 0;
    const int n = count() + 1;
    header.setRecordCount(static_cast<uint16_t>(n));
    CurrentRecord.clear();
    slot(n).clear();

    ZozazeRecord& r = CurrentRecord;
    r.setRecordNumber(static_cast<uint16_t>(n));
    // The reference wine and vintage records, at their places in both layouts.
    std::copy_n(CurrentWine.bytes.begin() + WineEntryRefWineOffset, RefWineSize + RefVintageSize,
                r.bytes.begin() + ZozazeRefWineOffset);
    r.setVintageAsValued(r.vintage());
    r.setWineMerit(r.merit());
    r.setQuantity(quantity);
    r.setBottlesPerCase(bottlesPerCase);
    r.setPrice(price);
    if (price == 0.0f) r.setPrice(estimate(m_ref, r));
    r.setReferenceYear(YearToByte(YearOfToday(m_clock)));
    r.setLocation(location);
    r.setBottleSize(bottleSize);
    r.setPurchased(purchased);
    PushHistory(HistoryAdded, quantity, today(), r.price());

    r.setNotesNumber(nextNotesNumber());
    WriteWineNotes(notes); // a failure is reported; the wine is added all the same
    std::copy_n(CurrentWine.bytes.begin(), kNamesSize, r.bytes.begin() + ZozazeSharedOffset);
    slot(n) = r;
    ZozazeModified = true;
    if (m_undo) m_undo->wineAdded(n);
    return n;
}

bool ZozazeStore::UpdateWine(int slotNumber, const std::string& notes, uint16_t newQuantity, uint16_t bottlesPerCase,
                             const std::string& location, const std::string& bottleSize, const std::string& purchased,
                             float price, float value, const WineEntry& wine) {
    if (slotNumber < 1 || slotNumber > count()) return false;
    const ZozazeRecord before = slot(slotNumber);
    ZozazeRecord& r = CurrentRecord;
    r = before;
    const uint16_t stored = r.quantity();

    std::copy_n(wine.bytes.begin(), kNamesSize, r.bytes.begin() + ZozazeSharedOffset);
    r.setValue(value);
    // The type the user chose is kept too; otherwise a changed type would be reported as saved
    // and lost. An entry without any type (0) leaves the record's type as it is.
    if (wine.typeFlags() != 0) r.setTypeFlags(wine.typeFlags());
    std::copy_n(wine.bytes.begin() + WineEntryRefVintageOffset, RefVintageSize,
                r.bytes.begin() + ZozazeRefVintageOffset);
    r.setWineMerit(r.merit());
    r.setPrice(price);
    if (price == 0.0f) r.setPrice(estimate(m_ref, r));

    const bool uncorked = stored == static_cast<uint32_t>(newQuantity) + 1;
    PushHistory(uncorked ? HistoryUncorked : HistoryModified, newQuantity, today(), value);

    r.setQuantity(newQuantity);
    r.setBottlesPerCase(bottlesPerCase);
    r.setReferenceYear(YearToByte(YearOfToday(m_clock)));
    r.setLocation(location);
    r.setBottleSize(bottleSize);
    r.setPurchased(purchased);

    WriteWineNotes(notes); // a failure is reported; the stock change stands
    slot(slotNumber) = r;
    ZozazeModified = true;
    if (m_undo) m_undo->wineUpdated(slotNumber, before);
    return true;
}
