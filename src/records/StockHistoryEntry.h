#pragma once
// One line of a cellar record's stock history: what happened to the stock, when, and at what price.

#include "base/Bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t StockHistoryEntrySize = 19;
inline constexpr size_t StockHistoryDateCapacity = 12;

// The kind byte as stored. The underlying type is fixed, so any byte a damaged file holds is a
// valid value of the type; it simply matches none of the names.
enum HistoryKind : uint8_t {
    HistoryEmpty = 0,
    HistoryAdded = 1,    // bottles added
    HistoryUncorked = 2, // one bottle uncorked
    HistoryModified = 3, // record modified
};

struct StockHistoryEntry {
    std::array<uint8_t, StockHistoryEntrySize> bytes{};

    // Date of the event in the short date format.
    std::string date() const { return bytes::str(bytes.data(), 0, StockHistoryDateCapacity); }
    void setDate(std::string_view text) { bytes::setStr(bytes.data(), 0, StockHistoryDateCapacity, text); }
    HistoryKind kind() const { return static_cast<HistoryKind>(bytes[13]); }
    void setKind(HistoryKind k) { bytes[13] = static_cast<uint8_t>(k); }
    // Low byte of the bottle count: bottles added, or the stock after the event.
    uint8_t bottles() const { return bytes[14]; }
    void setBottles(uint8_t n) { bytes[14] = n; }
    // Price per bottle for bottles added, value per bottle otherwise.
    float amount() const { return bytes::f32(bytes.data(), 15); }
    void setAmount(float v) { bytes::setF32(bytes.data(), 15, v); }
};

static_assert(sizeof(StockHistoryEntry) == StockHistoryEntrySize);
