#pragma once
// Which wine of the open cellar an operation acts on. A slot number alone is not enough: adding a
// wine compacts the cellar, sorting reorders it, and an import or an open replaces it, so a slot
// remembered before any of these may hold another wine afterwards. The identity adds what moves
// with a record (its record number, notes number and names), and every change looks the wine up
// again by it just before writing.

#include "records/ZozazeRecord.h"

#include <cstdint>
#include <string>

struct WineIdentity {
    int slot = 0; // where the wine was when the identity was taken; 0 names no wine
    uint16_t recordNumber = 0;
    uint16_t notesNumber = 0;
    std::string winery, label, variety, region;

    // The identity of the record in `slot`.
    static WineIdentity Of(const ZozazeRecord& record, int slot);
    bool empty() const { return slot == 0; }
    // Whether `record` is this wine (slot aside).
    bool sameWine(const ZozazeRecord& record) const;
    bool operator==(const WineIdentity&) const = default;
};
