#pragma once
// The reference library: six fixed-record files read once at start-up into fixed tables, and the
// value-guide estimate for any vintage of a reference wine.
//
// The tables live inside the object (about 1 MB), so the owner keeps it on the heap. Indices come
// from files that may be damaged or foreign, so every access is checked: a slot outside the
// records read gives an empty name or an all-zero record.

#include "records/RefRecords.h"
#include "reference/RefFileMap.h"
#include "startup/Contexts.h"

#include <array>
#include <cstdint>
#include <string>

class ErrorService;
class IoStatus;

inline constexpr int RefLabelMax = 5000;
inline constexpr int RefVarietyMax = 5000;
inline constexpr int RefWineryMax = 2000;
inline constexpr int RefRegionMax = 100;
inline constexpr int RefVintageMax = 30000;
inline constexpr int RefWineMax = 5000;

// The vintage slots of one wine that lie inside the vintage table: first .. end - 1 (empty when
// first == end).
struct VintageRange {
    int first = 0;
    int end = 0;
    int size() const { return end - first; }
    bool empty() const { return end <= first; }
};

// base to the power years, as a single-precision factor: 1 when years <= 0, 0 when base <= 0.
float GrowthFactor(double base, int years);

class ReferenceDatabase {
public:
    ReferenceDatabase(const Paths& paths, EstimateContext estimate, ErrorService& errors);

    // Reads the label, variety, winery, region, vintage and wine files, in that order. A file that
    // cannot be opened is reported (315 "Cannot find " + path) and its table stays empty; a read
    // failure is reported (311 "Cannot read " + path) and keeps the whole records read before it.
    void LoadReferenceDatabase();
    // Set before loading to map the files read-only instead of reading them (vintaro-tool, whose
    // calls are short; see RefFileMap).
    bool mapFiles = false;

    int labelCount() const { return m_labelCount; }
    int varietyCount() const { return m_varietyCount; }
    int wineryCount() const { return m_wineryCount; }
    int regionCount() const { return m_regionCount; }
    int vintageCount() const { return m_vintageCount; }
    int wineCount() const { return m_wineCount; }
    // The newest vintage year of the library (from the first vintage record); 0 when the vintage
    // file gave no record.
    int LatestVintageYear() const { return m_latestVintageYear; }

    // Labels, varieties, wineries, regions and wines: slots 1..count. Vintages: slots 0..count - 1.
    RefName label(int slot) const;
    RefName variety(int slot) const;
    RefName region(int slot) const;
    RefWinery winery(int slot) const;
    RefWine wine(int slot) const;
    RefVintage vintage(int slot) const;

    std::string labelName(int slot) const { return label(slot).name(); }
    std::string varietyName(int slot) const { return variety(slot).name(); }
    std::string regionName(int slot) const { return region(slot).name(); }
    std::string wineryName(int slot) const { return winery(slot).name(); }
    // The region of a winery (a wine's region is its winery's).
    RefName wineryRegion(int winerySlot) const { return region(winery(winerySlot).regionIndex()); }
    std::string wineryRegionName(int winerySlot) const { return wineryRegion(winerySlot).name(); }

    // The wine's vintage slots, clipped to the vintages read.
    VintageRange vintageRange(const RefWine& wine) const;

    // The value guide, in dollars, of vintage t of wine w, from the current rates and years.
    double EstimateValue(const RefWine& w, const RefVintage& t) const;

private:
    // Fills one table; `base` is left pointing at its first record (slot firstSlot), in the table
    // or in the file's mapping.
    bool loadTable(const std::string& path, size_t recordSize, uint8_t* table, int firstSlot, int maxRecords,
                   int& count, const uint8_t*& base, RefFileMap& map, IoStatus& io);

    // Rates 1..4 of the settings as numbers, converted again only when their bytes change (a
    // reference list asks for an estimate per row, the sort per record).
    struct Rates {
        std::array<uint8_t, 4 * 6> bytes{};
        double r[4] = {};
        bool valid = false;
    };
    const Rates& rates() const;

    const Paths& m_paths;
    EstimateContext m_estimate;
    ErrorService& m_errors;
    mutable Rates m_rates;

    // Raw record bytes, slot by slot. Left uninitialised: the files are read straight into them,
    // and only the slots a file filled are ever read (every access checks the count), so the
    // megabyte is neither cleared nor touched beyond what the library holds.
    std::array<uint8_t, (RefLabelMax + 1) * RefNameSize> m_labels;
    std::array<uint8_t, (RefVarietyMax + 1) * RefNameSize> m_varieties;
    std::array<uint8_t, (RefWineryMax + 1) * RefWinerySize> m_wineries;
    std::array<uint8_t, (RefRegionMax + 1) * RefNameSize> m_regions;
    std::array<uint8_t, RefVintageMax * RefVintageSize> m_vintages;
    std::array<uint8_t, (RefWineMax + 1) * RefWineSize> m_wines;
    // Where each table's first record lies (slot 1; the vintages' slot 0), and the mappings.
    const uint8_t* m_labelBase = nullptr;
    const uint8_t* m_varietyBase = nullptr;
    const uint8_t* m_wineryBase = nullptr;
    const uint8_t* m_regionBase = nullptr;
    const uint8_t* m_vintageBase = nullptr;
    const uint8_t* m_wineBase = nullptr;
    std::array<RefFileMap, 6> m_maps;
    int m_labelCount = 0;
    int m_varietyCount = 0;
    int m_wineryCount = 0;
    int m_regionCount = 0;
    int m_vintageCount = 0;
    int m_wineCount = 0;
    int m_latestVintageYear = 0;
};
