#include "ReferenceDatabase.h"

#include "base/ErrorService.h"
#include "base/FileIo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A copy of the record in `slot` when it lies within first..last (base holds slot `first`), else
// an all-zero record.
template <class Record> Record slotRecord(const uint8_t* base, int slot, int first, int last) {
    Record r;
    if (slot >= first && slot <= last)
        std::memcpy(r.bytes.data(), base + static_cast<size_t>(slot - first) * r.bytes.size(), r.bytes.size());
    return r;
}

// Rounds to the nearest integer, ties to the even one, whatever the current rounding mode.
double roundHalfEven(double x) {
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

} // namespace

float GrowthFactor(double base, int years) {
    if (years <= 0) return 1.0f;
    if (base <= 0.0) return 0.0f;
    return static_cast<float>(std::exp(years * std::log(base)));
}

ReferenceDatabase::ReferenceDatabase(const Paths& paths, EstimateContext estimate, ErrorService& errors)
    : m_paths(paths), m_estimate(estimate), m_errors(errors) {}

bool ReferenceDatabase::loadTable(const std::string& path, size_t recordSize, uint8_t* table, int firstSlot,
                                  int maxRecords, int& count, const uint8_t*& base, RefFileMap& map, IoStatus& io) {
    count = 0;
    map.unmap();
    uint8_t* start = table + static_cast<size_t>(firstSlot) * recordSize;
    base = start;
    BinaryFile file;
    IoStatus opened;
    file.openRead(path, opened);
    if (!m_errors.ReportIOError(opened, ErrCannotOpen, "Cannot find " + path)) return false;
    if (mapFiles && map.map(file.fd(), recordSize, maxRecords)) {
        count = map.records();
        if (count > 0) base = map.data();
        return true;
    }
    const size_t capacity = static_cast<size_t>(maxRecords) * recordSize;
    const size_t got = file.read(start, capacity, io);
    count = static_cast<int>(got / recordSize);
    // A short last record is not part of the table; no slot beyond the count is ever read.
    return true;
}

void ReferenceDatabase::LoadReferenceDatabase() {
    m_latestVintageYear = 0;

    const Paths& paths = m_paths;
    auto load = [this](const std::string& path, size_t recordSize, uint8_t* table, int firstSlot, int maxRecords,
                       int& count, const uint8_t*& base, RefFileMap& map, bool vintages) {
        IoStatus io;
        if (!loadTable(path, recordSize, table, firstSlot, maxRecords, count, base, map, io)) return;
        // The first vintage record carries the newest vintage year of the library.
        if (vintages && count > 0) m_latestVintageYear = slotRecord<RefVintage>(base, 0, 0, 0).vintage() + 2000;
        m_errors.ReportIOError(io, ErrRead, "Cannot read " + path);
    };
    load(paths.LabelFile, RefNameSize, m_labels.data(), 1, RefLabelMax, m_labelCount, m_labelBase, m_maps[0], false);
    load(paths.VarietyFile, RefNameSize, m_varieties.data(), 1, RefVarietyMax, m_varietyCount, m_varietyBase, m_maps[1],
         false);
    load(paths.WineryFile, RefWinerySize, m_wineries.data(), 1, RefWineryMax, m_wineryCount, m_wineryBase, m_maps[2],
         false);
    load(paths.RegionFile, RefNameSize, m_regions.data(), 1, RefRegionMax, m_regionCount, m_regionBase, m_maps[3],
         false);
    load(paths.VintageFile, RefVintageSize, m_vintages.data(), 0, RefVintageMax, m_vintageCount, m_vintageBase,
         m_maps[4], true);
    load(paths.WineFile, RefWineSize, m_wines.data(), 1, RefWineMax, m_wineCount, m_wineBase, m_maps[5], false);
}

RefName ReferenceDatabase::label(int slot) const {
    return slotRecord<RefName>(m_labelBase, slot, 1, m_labelCount);
}

RefName ReferenceDatabase::variety(int slot) const {
    return slotRecord<RefName>(m_varietyBase, slot, 1, m_varietyCount);
}

RefName ReferenceDatabase::region(int slot) const {
    return slotRecord<RefName>(m_regionBase, slot, 1, m_regionCount);
}

RefWinery ReferenceDatabase::winery(int slot) const {
    return slotRecord<RefWinery>(m_wineryBase, slot, 1, m_wineryCount);
}

RefWine ReferenceDatabase::wine(int slot) const {
    return slotRecord<RefWine>(m_wineBase, slot, 1, m_wineCount);
}

RefVintage ReferenceDatabase::vintage(int slot) const {
    return slotRecord<RefVintage>(m_vintageBase, slot, 0, m_vintageCount - 1);
}

VintageRange ReferenceDatabase::vintageRange(const RefWine& wine) const {
    const int first = std::min<int>(wine.firstVintage(), m_vintageCount);
    const int end = std::min<int>(wine.firstVintage() + wine.vintageCount(), m_vintageCount);
    return {first, end};
}

const ReferenceDatabase::Rates& ReferenceDatabase::rates() const {
    const SettingsRecord& s = m_estimate.settings;
    const uint8_t* now = s.bytes.data() + SettingsRatesOffset;
    static_assert(sizeof(Rates::bytes) == 4 * SettingsRateSize);
    if (!m_rates.valid || !std::equal(m_rates.bytes.begin(), m_rates.bytes.end(), now)) {
        std::copy_n(now, m_rates.bytes.size(), m_rates.bytes.begin());
        for (int n = 1; n <= 4; ++n)
            m_rates.r[n - 1] = s.rate(n);
        m_rates.valid = true;
    }
    return m_rates;
}

double ReferenceDatabase::EstimateValue(const RefWine& w, const RefVintage& t) const {
    const Rates& rates = this->rates();
    const double r1 = rates.r[0], r2 = rates.r[1], r3 = rates.r[2], r4 = rates.r[3];
    const int Y = m_estimate.currentYear;
    const int YB = m_estimate.currentYearByte;
    // Without a vintage file the newest vintage year is unknown; this year stands in for it, as a
    // year of 0 would grow a younger vintage's value over two thousand years.
    const int L = m_latestVintageYear > 1900 ? m_latestVintageYear : Y;
    // A value from a damaged file that is not a number would spread to every total; it counts as 0.
    const double value = std::isfinite(w.value()) ? w.value() : 0.0;

    const int mw = w.wineMerit() != 0 ? w.wineMerit() : w.rating();
    // The vintage merit is a signed byte in the reference files.
    const int tMerit = static_cast<int8_t>(t.merit());
    const int mt = tMerit != 0 ? tMerit : mw;
    const int VA = w.vintageAsValued();
    const int v = t.vintage() != NoYear ? t.vintage() : VA;
    const int p = t.peak() != NoYear ? t.peak() : YB;
    // A value without a reference year was set at an unknown time; treating it as set this year
    // gives no growth, where taking the byte as 1873 would compound more than a century.
    const int R = w.referenceYear() != NoYear ? w.referenceYear() + 2000 : Y;

    const double meritFactor = 1.0 + 0.1 * r1 * (mt - mw);
    double x = value * meritFactor * meritFactor * meritFactor;
    if (p >= YB) {
        x *= GrowthFactor(1.0 + r3, (VA - v) + (Y - R));
    } else {
        // The wine grew until its peak year and has declined every year since. A value set after
        // the peak already holds the decline up to the year it was set: only the years since then
        // count, so that storing an estimate as the new value (as every stock change does) does
        // not take the same years off again.
        const int peakYear = p + 2000;
        x *= GrowthFactor(1.0 + r3, (VA - v) + (peakYear - R));
        x *= GrowthFactor(1.0 - r4, R > peakYear ? Y - R : YB - p - 1);
    }
    if (x < 0) x = 0;
    if (v > VA) x *= GrowthFactor(1.0 + r2, (v - VA) + (Y - L));
    if (x < 0) x = 0;
    if (VA <= -99 || p <= -99 || v >= 99) x = value;

    double result;
    if (x > 100)
        result = roundHalfEven(x / 5.0) * 5.0;
    else if (x > 25)
        result = roundHalfEven(x);
    else
        result = roundHalfEven(x * 2.0) / 2.0;
    return std::isfinite(result) ? result : 0.0;
}
