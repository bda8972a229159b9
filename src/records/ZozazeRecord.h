#pragma once
// One wine of a cellar: a 510-byte record in five sections, stored byte for byte in the cellar file.
//   section 1 (0..1)     record number
//   section 2 (2..193)   winery, label, variety, region names
//   section 3 (194..225) the wine's reference record, some fields changed by the cellar
//   section 4 (226..233) the vintage record of the wine's vintage
//   section 5 (234..509) stock, storage, purchase data and the stock history

#include "StockHistoryEntry.h"
#include "ZozazeHeader.h"
#include "base/Bytes.h"
#include "records/RefRecords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int StockHistoryLength = 10;
inline constexpr size_t ZozazeRefWineOffset = 194;
inline constexpr size_t ZozazeRefVintageOffset = 226;
inline constexpr size_t ZozazeLocationCapacity = 47;
inline constexpr size_t ZozazeShortTextCapacity = 12;

struct ZozazeRecord : RefWineFields<ZozazeRecord, ZozazeRefWineOffset>,
                      RefVintageFields<ZozazeRecord, ZozazeRefVintageOffset> {
    std::array<uint8_t, ZozazeRecordSize> bytes{};

    // Section 1: the number given when the wine was added; never renumbered.
    uint16_t recordNumber() const { return bytes::u16(bytes.data(), 0); }
    void setRecordNumber(uint16_t n) { bytes::setU16(bytes.data(), 0, n); }

    // Section 2. The four names seen in place, 0 winery to 3 region, for lists and sorts that
    // would otherwise copy every name.
    std::string_view nameView(size_t which) const {
        return bytes::strView(bytes.data(), 2 + (RefNameCapacity + 1) * std::min<size_t>(which, 3), RefNameCapacity);
    }
    std::string winery() const { return bytes::str(bytes.data(), 2, RefNameCapacity); }
    void setWinery(std::string_view s) { bytes::setStr(bytes.data(), 2, RefNameCapacity, s); }
    std::string label() const { return bytes::str(bytes.data(), 50, RefNameCapacity); }
    void setLabel(std::string_view s) { bytes::setStr(bytes.data(), 50, RefNameCapacity, s); }
    std::string variety() const { return bytes::str(bytes.data(), 98, RefNameCapacity); }
    void setVariety(std::string_view s) { bytes::setStr(bytes.data(), 98, RefNameCapacity, s); }
    std::string region() const { return bytes::str(bytes.data(), 146, RefNameCapacity); }
    void setRegion(std::string_view s) { bytes::setStr(bytes.data(), 146, RefNameCapacity, s); }

    // Section 3 is the reference wine record (fields from RefWineFields); the cellar reads two of
    // its fields under its own names. The section's merit is kept equal to merit() of section 4.
    RefWine refWine() const;
    void setRefWine(const RefWine& wine);
    YearByte vintageAsAdded() const { return vintageAsValued(); }
    // Number of the wine-notes file; only the low 16 bits are used.
    uint16_t notesNumber() const { return static_cast<uint16_t>(notesOffset() & 0xFFFF); }
    void setNotesNumber(uint32_t n) { setNotesOffset(n); }

    // Section 4 is the vintage record (fields from RefVintageFields).
    RefVintage refVintage() const;
    void setRefVintage(const RefVintage& vintage);

    // Section 5.
    uint16_t quantity() const { return bytes::u16(bytes.data(), 234); }
    void setQuantity(uint16_t n) { bytes::setU16(bytes.data(), 234, n); }
    uint16_t bottlesPerCase() const { return bytes::u16(bytes.data(), 236); }
    void setBottlesPerCase(uint16_t n) { bytes::setU16(bytes.data(), 236, n); }
    // A full year written by an older format; read only to fill a missing reference year.
    uint16_t oldReferenceYear() const { return bytes::u16(bytes.data(), 238); }
    void setOldReferenceYear(uint16_t y) { bytes::setU16(bytes.data(), 238, y); }
    std::string location() const { return bytes::str(bytes.data(), 242, ZozazeLocationCapacity); }
    void setLocation(std::string_view s) { bytes::setStr(bytes.data(), 242, ZozazeLocationCapacity, s); }
    std::string bottleSize() const { return bytes::str(bytes.data(), 290, ZozazeShortTextCapacity); }
    void setBottleSize(std::string_view s) { bytes::setStr(bytes.data(), 290, ZozazeShortTextCapacity, s); }
    std::string purchased() const { return bytes::str(bytes.data(), 303, ZozazeShortTextCapacity); }
    void setPurchased(std::string_view s) { bytes::setStr(bytes.data(), 303, ZozazeShortTextCapacity, s); }
    // Purchase price of one bottle, dollars.
    float price() const { return bytes::f32(bytes.data(), 316); }
    void setPrice(float v) { bytes::setF32(bytes.data(), 316, v); }
    // History entries 0..9, newest first. Other indices read as an empty entry and are not written.
    StockHistoryEntry historyEntry(int i) const;
    void setHistoryEntry(int i, const StockHistoryEntry& entry);

    // Vintage text, winery, label and variety joined by single blanks (a wine without a vintage
    // gives a line that begins with a blank). Used in status texts and confirmations.
    std::string displayLine() const;

    void clear() { bytes.fill(0); }
};

static_assert(sizeof(ZozazeRecord) == ZozazeRecordSize);
