#pragma once
// One wine and vintage in the form that lists, look-ups and selections use (570 bytes). Bytes
// 0..231 hold the same fields, in the same order, as bytes 2..233 of a cellar record, so a cellar
// record and a reference wine are shown through the same row code.
//
// In a selection some fields carry criteria instead: rating() is the minimum rating, typeFlags()
// the type mask, stock() the minimum number of bottles, location() the location prefix.

#include "base/Bytes.h"
#include "records/RefRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ZozazeRecord;

inline constexpr size_t WineEntrySize = 570;
// The four names (winery, label, variety, region) come first, one name field each.
inline constexpr size_t WineEntryNamesSize = 4 * RefNameSize;
inline constexpr size_t WineEntryRefWineOffset = 192;
inline constexpr size_t WineEntryRefVintageOffset = 224;
inline constexpr size_t WineEntryRefWineryOffset = 232;
// Bytes of a wine entry shared with a cellar record, and where they start in the record.
inline constexpr size_t WineEntrySharedSize = 232;
inline constexpr size_t ZozazeSharedOffset = 2;

struct WineEntry : RefWineFields<WineEntry, WineEntryRefWineOffset>,
                   RefVintageFields<WineEntry, WineEntryRefVintageOffset> {
    std::array<uint8_t, WineEntrySize> bytes{};

    std::string winery() const { return bytes::str(bytes.data(), 0, RefNameCapacity); }
    void setWinery(std::string_view s) { bytes::setStr(bytes.data(), 0, RefNameCapacity, s); }
    std::string label() const { return bytes::str(bytes.data(), 48, RefNameCapacity); }
    void setLabel(std::string_view s) { bytes::setStr(bytes.data(), 48, RefNameCapacity, s); }
    std::string variety() const { return bytes::str(bytes.data(), 96, RefNameCapacity); }
    void setVariety(std::string_view s) { bytes::setStr(bytes.data(), 96, RefNameCapacity, s); }
    std::string region() const { return bytes::str(bytes.data(), 144, RefNameCapacity); }
    void setRegion(std::string_view s) { bytes::setStr(bytes.data(), 144, RefNameCapacity, s); }

    RefWine refWine() const;
    void setRefWine(const RefWine& wine);
    RefVintage refVintage() const;
    void setRefVintage(const RefVintage& vintage);
    // The wine's winery record, filled when a list row is built.
    RefWinery refWinery() const;
    void setRefWinery(const RefWinery& winery);

    // Bottles in stock; in a selection, the minimum number of bottles.
    uint16_t stock() const { return bytes::u16(bytes.data(), 294); }
    void setStock(uint16_t n) { bytes::setU16(bytes.data(), 294, n); }
    std::string location() const { return bytes::str(bytes.data(), 302, RefNameCapacity); }
    void setLocation(std::string_view s) { bytes::setStr(bytes.data(), 302, RefNameCapacity, s); }

    void clear() { bytes.fill(0); }
};

static_assert(sizeof(WineEntry) == WineEntrySize);

// Copies a cellar record's bytes 2..233 to the entry's bytes 0..231; the rest of the entry is kept.
void CopyRecordToWineEntry(const ZozazeRecord& record, WineEntry& entry);
// Copies the entry's bytes 0..231 to a cellar record's bytes 2..233; the rest of the record is kept.
void CopyWineEntryToRecord(const WineEntry& entry, ZozazeRecord& record);
// Copies the four names only.
void CopyNames(const WineEntry& from, WineEntry& to);
void CopyNames(const WineEntry& from, ZozazeRecord& to);
// Copies the four names and the reference wine's fields (label id, peak, merit, type...), not the
// vintage.
void CopyNamesAndWine(const WineEntry& from, WineEntry& to);
// Copies the reference vintage's fields (vintage year, value guide, reference year).
void CopyVintage(const WineEntry& from, ZozazeRecord& to);
