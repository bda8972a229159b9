/*
 * Moves fixed byte ranges between wine entries, cellar records and the reference record types.
 * Each function is a plain copy at constant offsets, with no checks and no conversion. The
 * static_asserts tie the entry layout to the cellar record layout, so changing an offset in either
 * header fails the build instead of shifting the data.
 */
#include "WineEntry.h"

#include "ZozazeRecord.h"

#include <algorithm>

// Returns a copy; changing the result does not change the entry until setRefWine writes it back.
RefWine WineEntry::refWine() const {
    RefWine w;
    std::copy_n(bytes.begin() + WineEntryRefWineOffset, RefWineSize, w.bytes.begin());
    return w;
}

void WineEntry::setRefWine(const RefWine& wine) {
    std::copy(wine.bytes.begin(), wine.bytes.end(), bytes.begin() + WineEntryRefWineOffset);
}

RefVintage WineEntry::refVintage() const {
    RefVintage v;
    std::copy_n(bytes.begin() + WineEntryRefVintageOffset, RefVintageSize, v.bytes.begin());
    return v;
}

void WineEntry::setRefVintage(const RefVintage& vintage) {
    std::copy(vintage.bytes.begin(), vintage.bytes.end(), bytes.begin() + WineEntryRefVintageOffset);
}

RefWinery WineEntry::refWinery() const {
    RefWinery w;
    std::copy_n(bytes.begin() + WineEntryRefWineryOffset, RefWinerySize, w.bytes.begin());
    return w;
}

void WineEntry::setRefWinery(const RefWinery& winery) {
    std::copy(winery.bytes.begin(), winery.bytes.end(), bytes.begin() + WineEntryRefWineryOffset);
}

// Copies 232 bytes: the record's bytes 2..233 land on the entry's bytes 0..231.
void CopyRecordToWineEntry(const ZozazeRecord& record, WineEntry& entry) {
    std::copy_n(record.bytes.begin() + ZozazeSharedOffset, WineEntrySharedSize, entry.bytes.begin());
}

void CopyWineEntryToRecord(const WineEntry& entry, ZozazeRecord& record) {
    std::copy_n(entry.bytes.begin(), WineEntrySharedSize, record.bytes.begin() + ZozazeSharedOffset);
}

// The shared bytes hold the reference wine and vintage at the same place in both layouts.
static_assert(ZozazeRefWineOffset == WineEntryRefWineOffset + ZozazeSharedOffset);
static_assert(ZozazeRefVintageOffset == WineEntryRefVintageOffset + ZozazeSharedOffset);
// The shared block ends exactly where section 5 begins: 2 + 232 = 234 = 226 + RefVintageSize.
static_assert(ZozazeSharedOffset + WineEntrySharedSize == ZozazeRefVintageOffset + RefVintageSize);

void CopyNames(const WineEntry& from, WineEntry& to) {
    std::copy_n(from.bytes.begin(), WineEntryNamesSize, to.bytes.begin());
}

void CopyNames(const WineEntry& from, ZozazeRecord& to) {
    std::copy_n(from.bytes.begin(), WineEntryNamesSize, to.bytes.begin() + ZozazeSharedOffset);
}

// Copies everything before offset 224: the four names and the reference wine block at 192..223.
void CopyNamesAndWine(const WineEntry& from, WineEntry& to) {
    std::copy_n(from.bytes.begin(), WineEntryRefVintageOffset, to.bytes.begin());
}

// The vintage bytes move from entry offset 224 to record offset 226; names and wine are untouched.
void CopyVintage(const WineEntry& from, ZozazeRecord& to) {
    std::copy_n(from.bytes.begin() + WineEntryRefVintageOffset, RefVintageSize,
                to.bytes.begin() + ZozazeRefVintageOffset);
}
