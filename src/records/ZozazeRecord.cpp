/*
 * Copies the reference wine and vintage sections and single stock history entries into and out of
 * a cellar record by value, and builds the record's one-line summary. The history entries are
 * bounds-checked in the same way as the header's declared behaviour.
 */
#include "ZozazeRecord.h"

#include <algorithm>

namespace {
// Ten 19-byte entries run from 320 to 320 + 190 = 510, the end of the record.
constexpr size_t kHistory = 320;
}

RefWine ZozazeRecord::refWine() const {
    RefWine w;
    std::copy_n(bytes.begin() + ZozazeRefWineOffset, RefWineSize, w.bytes.begin());
    return w;
}

void ZozazeRecord::setRefWine(const RefWine& wine) {
    std::copy(wine.bytes.begin(), wine.bytes.end(), bytes.begin() + ZozazeRefWineOffset);
}

RefVintage ZozazeRecord::refVintage() const {
    RefVintage v;
    std::copy_n(bytes.begin() + ZozazeRefVintageOffset, RefVintageSize, v.bytes.begin());
    return v;
}

void ZozazeRecord::setRefVintage(const RefVintage& vintage) {
    std::copy(vintage.bytes.begin(), vintage.bytes.end(), bytes.begin() + ZozazeRefVintageOffset);
}

// An index outside 0..9 returns an all-zero entry, whose kind reads as HistoryEmpty.
StockHistoryEntry ZozazeRecord::historyEntry(int i) const {
    StockHistoryEntry e;
    if (i >= 0 && i < StockHistoryLength)
        std::copy_n(bytes.begin() + kHistory + StockHistoryEntrySize * static_cast<size_t>(i), StockHistoryEntrySize,
                    e.bytes.begin());
    return e;
}

void ZozazeRecord::setHistoryEntry(int i, const StockHistoryEntry& entry) {
    if (i < 0 || i >= StockHistoryLength) return;
    std::copy(entry.bytes.begin(), entry.bytes.end(),
              bytes.begin() + kHistory + StockHistoryEntrySize * static_cast<size_t>(i));
}

// The vintage text comes from YearByteText; the three names come out as stored, with no trimming.
std::string ZozazeRecord::displayLine() const {
    return YearByteText(vintage()) + " " + winery() + " " + label() + " " + variety();
}
