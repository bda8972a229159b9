/*
 * Builds the cellar and reference lists shown in grids, and finds single matching wines. It does
 * this by walking either the cellar's record slots or the reference database's wines and vintages
 * against a filter entry turned into Criteria. zozazeWalk and referenceWalk both serve listing and
 * look-up. With a grid they fill rows and running totals up to a row limit. Without a grid they
 * stop at the first match and leave it in the store's CurrentWine and CurrentRecord. The totals,
 * the row-to-record maps and the reference resume position are member state shared between walks.
 * Status texts therefore describe the last listing, and a reference look-up continues where the
 * previous one stopped. Estimate mode uses referenceWalk only to accumulate averages.
 */
#include "ZozazeLists.h"

#include "ZozazeSort.h"
#include "ZozazeStore.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace {

// Indexed by grid column. addRow writes its cells under the same indices, from 0 for the vintage
// to 11 for the stock.
constexpr const char* kHeadings[ZozazeLists::ZozazeColumns] = {
    "Vintage", "Peak", "Merit", "$", "Winery", "Label", "Variety", "Region", "Gold", "Silver", "Bronze", "Stock"};

// A string[47] name inside a record, without copying it.
std::string_view nameAt(const uint8_t* p, size_t offset) {
    // The first byte is the length and the text follows it. The length is capped at
    // RefNameCapacity, so a damaged length byte cannot reach past the field.
    return {reinterpret_cast<const char*>(p + offset + 1), std::min<size_t>(p[offset], RefNameCapacity)};
}

// A count byte that a damaged or older record holds as a negative signed byte counts as 0.
uint8_t notNegative(uint8_t b) {
    // For example, 0xFE, which is -2 as a signed byte, becomes 0, while 0x7F stays 127.
    return b >= 0x80 ? 0 : b;
}

// Merit, medals and trophies of a vintage, with negative values taken as 0.
void clampVintageCounts(RefVintage& v) {
    v.setMerit(notNegative(v.merit()));
    v.setGold(notNegative(v.gold()));
    v.setSilver(notNegative(v.silver()));
    v.setBronze(notNegative(v.bronze()));
    v.setTrophies(notNegative(v.trophies()));
}

double roundHalfEven(double x) {
    // Exact halves go to the even neighbour. For 2.5, round(1.25) is 1, giving 2.0. For 3.5,
    // round(1.75) is 2, giving 4.0. For -2.5, the result is -2.0.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

// The same length as the typed text but a different text: the refinement drops such a hit.
bool sameLengthButDifferent(std::string_view typed, std::string_view found) {
    return typed.size() == found.size() && !StartsWithText(typed, found);
}

// With both years set to NoYear and all counts zero, this vintage passes vintageMatches only when
// the filter gives no vintage, no peak and no minimum counts.
RefVintage noVintage() {
    RefVintage v;
    v.setVintage(NoYear);
    v.setPeak(NoYear);
    return v;
}

// Fills the name, wine, vintage and winery bytes of a list entry from the reference.
void fillReferenceEntry(WineEntry& e, std::string_view winery, std::string_view label, std::string_view variety,
                        std::string_view region, RefWine wine, const RefVintage& vintage, const RefWinery& wineryRecord,
                        float value) {
    e.setWinery(winery);
    e.setLabel(label);
    e.setVariety(variety);
    e.setRegion(region);
    // wine is taken by value, so the estimate goes only into the copy stored in the entry and not
    // into the reference's own wine.
    wine.setValue(value);
    e.setRefWine(wine);
    e.setRefVintage(vintage);
    e.setRefWinery(wineryRecord);
}

// Counts each walk while it runs.
class BuildingScope {
public:
    // The counter is raised for the whole walk and lowered on every way out, including the early
    // returns of a look-up. Copying is deleted so that a scope can never lower the counter twice.
    explicit BuildingScope(int& counter) : m_counter(counter) { ++m_counter; }
    ~BuildingScope() { --m_counter; }
    BuildingScope(const BuildingScope&) = delete;
    BuildingScope& operator=(const BuildingScope&) = delete;

private:
    int& m_counter;
};

} // namespace

std::string MoneyCellText(float money) {
    // A zero amount shows as "n/a" rather than "0.00".
    if (money == 0.0f) return "n/a";
    // A float times 100 is exact in a double (24 + 7 bits), so rounding it to the nearest whole
    // number, ties to even, gives the digits printf gives for the float's exact value.
    const double cents = static_cast<double>(money) * 100.0;
    // Written as a negated range test so that a NaN, which fails every comparison, also takes the
    // general path. Below 1e15 the cents fit an unsigned long long and the buffer.
    if (!(cents > 0.0 && cents < 1e15))
        return MoneyText(money); // negative, huge or not a number: the general conversion
    // Worked example: 0.07f times 100 is just above 7, which rounds to n = 7. The two cent digits
    // are written as '7' and then '0', followed by the point, and the loop adds a '0', giving
    // "0.07".
    auto n = static_cast<unsigned long long>(std::nearbyint(cents));
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
    *--p = '.';
    // A do-while always writes at least one whole digit, so amounts under a dollar still get their
    // leading zero.
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    // Number texts are at most 11 characters, as the general conversion makes them.
    return std::string(p, std::min<std::ptrdiff_t>(end - p, NumberTextLimit) + p);
}

// The criteria of a selection, read once per walk.
struct ZozazeLists::Criteria {
    // location is checked only against cellar records; the reference walk ignores it.
    std::string winery, label, variety, region, location;
    uint8_t minRating = 0;
    uint8_t typeMask = WineTypeUnknown;
    float value = 0.0f;
    YearByte vintage = NoYear;
    YearByte peak = NoYear;
    uint8_t merit = 0, gold = 0, silver = 0, bronze = 0, trophies = 0;
    // Taken from the filter's stock. A cellar record with fewer bottles than this is skipped.
    uint16_t minStock = 0;

    explicit Criteria(const WineEntry& f)
        : winery(f.winery()), label(f.label()), variety(f.variety()), region(f.region()), location(f.location()),
          minRating(f.rating()), typeMask(f.typeFlags()), value(f.value()), vintage(f.vintage()), peak(f.peak()),
          merit(f.merit()), gold(f.gold()), silver(f.silver()), bronze(f.bronze()), trophies(f.trophies()),
          minStock(f.stock()) {
        // A value that is not a number would match nothing and hide every wine.
        if (!std::isfinite(value)) value = 0.0f;
    }

    bool namesTyped() const { return !winery.empty() || !label.empty(); }
    // Everything that picks particular vintages, trophies aside.
    void dropVintageLevel() {
        value = 0.0f;
        vintage = NoYear;
        peak = NoYear;
        merit = gold = silver = bronze = 0;
    }
    bool hasVintageLevel() const {
        return vintage != NoYear || peak != NoYear || merit || gold || silver || bronze || value != 0.0f;
    }

    // A wine whose type flags are all zero matches any mask. Otherwise at least one flag must be
    // shared, so a mask with red and white set matches a red.
    bool typeMatches(uint8_t flags) const { return flags == 0 || (flags & typeMask) != 0; }
    // A minimum of 0 accepts every rating; otherwise the rating must be at least the minimum.
    bool ratingMatches(uint8_t rating) const { return minRating == 0 || minRating <= rating; }
    // The winery text matches the winery, or the label when no label text is given.
    bool namesMatch(std::string_view w, std::string_view l, std::string_view v, std::string_view r) const {
        // With no label text, the winery text may match the label instead. A typed winery "Ch"
        // then finds a wine whose label starts with "Ch" even when its winery does not.
        if (!StartsWithText(winery, w) && !(label.empty() && StartsWithText(winery, l))) return false;
        return StartsWithText(label, l) && StartsWithText(variety, v) && StartsWithText(region, r);
    }
    // Vintage (or, without one, peak) equal; each minimum not above the vintage's count.
    bool vintageMatches(const RefVintage& t) const {
        // A vintage year takes precedence: the peak is compared only when no vintage is given.
        if (vintage != NoYear) {
            if (t.vintage() != vintage) return false;
        } else if (peak != NoYear && t.peak() != peak) {
            return false;
        }
        // A zero minimum places no limit on its count.
        return (!merit || merit <= t.merit()) && (!gold || gold <= t.gold()) && (!silver || silver <= t.silver()) &&
               (!bronze || bronze <= t.bronze()) && (!trophies || trophies <= t.trophies());
    }
    // The estimate lies strictly inside value * (1 - tolerance) .. value * (1 + tolerance).
    bool valueMatches(double estimate, double tolerance) const {
        // For example, a value of 20 with tolerance 0.1 accepts estimates strictly between 18 and
        // 22, so exactly 18 fails.
        if (value == 0.0f) return true;
        const double x = value;
        return x - tolerance * x < estimate && estimate < x + tolerance * x;
    }
};

ZozazeLists::ZozazeLists(ZozazeStore& store, const ReferenceDatabase& ref, EstimateContext context)
    : m_store(store), m_ref(ref), m_context(context), m_refOrder(RefWineMax + 1) {
    // Every page starts with a filter that matches all wines.
    const WineEntry all = MatchAllFilter();
    PageFilters.fill(all);
    // The identity order, so that position p refers to wine p until the order is changed.
    std::iota(m_refOrder.begin(), m_refOrder.end(), uint16_t{0});
}

WineEntry ZozazeLists::MatchAllFilter() {
    WineEntry f;
    f.setTypeFlags(WineTypeUnknown);
    f.setVintage(NoYear);
    f.setPeak(NoYear);
    // A minimum stock of 1 means the match-all filter still leaves out cellar records with no
    // bottles.
    f.setStock(1);
    return f;
}

void ZozazeLists::SetUpHeadings(GridRows& grid, int columns) {
    // Clamping keeps kHeadings indexed within its ZozazeColumns entries.
    columns = std::clamp(columns, 0, ZozazeColumns);
    grid.setColumnCount(columns);
    // Row 0 holds the headings and row 1 is the empty row that the first addRow takes over.
    grid.setRowCount(2);
    for (int c = 0; c < columns; ++c)
        grid.setCellText(c, 0, kHeadings[c]);
    grid.clearRow(1);
}

double ZozazeLists::tolerance() const {
    const double t = m_context.settings.rate(5);
    // A rate that is not finite counts as no tolerance at all.
    return std::isfinite(t) ? t : 0.0;
}

void ZozazeLists::resetTotals() {
    m_rowsFilled = 0;
    m_matchCount = 0;
    m_bottleTotal = 0;
    m_valueTotal = 0;
}

int ZozazeLists::rowSlot(int row) const {
    // Row 0 is the heading row and has no record, so it maps to slot 0 like any row out of range.
    if (row < 1 || row >= static_cast<int>(m_rowRecords.size())) return 0;
    const uint32_t numbers = m_rowRecords[static_cast<size_t>(row)];
    // The row's record is found again by its record and notes numbers, not by the slot stored in
    // m_rowSlots.
    return m_store.FindRecord(static_cast<uint16_t>(numbers >> 16), static_cast<uint16_t>(numbers & 0xFFFF));
}

int ZozazeLists::rowOfSlot(int slot) const {
    if (slot < 1) return 0;
    // A linear scan that runs a record search for each row.
    for (size_t row = 1; row < m_rowRecords.size(); ++row)
        if (rowSlot(static_cast<int>(row)) == slot) return static_cast<int>(row);
    return 0;
}

int ZozazeLists::MatchWalk(GridRows* rows, const WineEntry& filter, int start, int mode, int vintagesPerWine,
                           int rowLimit) {
    if (mode == WalkZozaze) return zozazeWalk(rows, filter, start, rowLimit);
    // An estimate never builds rows, and a mode not listed here returns 0 without walking.
    if (mode == WalkEstimate)
        rows = nullptr;
    else if (mode != WalkReference && mode != WalkWinery)
        return 0;
    return referenceWalk(rows, filter, start, mode, vintagesPerWine, rowLimit, false, true);
}

int ZozazeLists::zozazeWalk(GridRows* rows, const WineEntry& filter, int start, int rowLimit) {
    BuildingScope building(m_listBuilding);
    // The filter is remembered for the current page, whose index is clamped into the page table.
    if (rows) PageFilters[static_cast<size_t>(std::clamp(m_currentPage, 0, PageFilterCount - 1))] = filter;
    Criteria c(filter);
    // Typing a name in a listing removes the vintage-level criteria; look-ups keep them.
    if (rows && c.namesTyped()) c.dropVintageLevel();
    // A walk that matches nothing leaves the empty wine as the current one.
    m_store.CurrentWine = m_store.EmptyWine;
    start = std::max(start, 0);
    // Only a listing that starts at 0 clears the totals and row maps. A listing with a later start
    // appends to the rows already built.
    if (rows && start == 0) {
        resetTotals();
        m_zozazeListFilter = filter;
        m_rowSlots.assign(1, 0);
        m_rowRecords.assign(1, 0);
    }
    const double tol = tolerance();
    const int count = std::min<int>(m_store.count(), ZozazeCapacity);
    int visited = 0;
    bool matched = false;
    // The walk starts after start, so passing the slot found last continues with the next one.
    for (int s = start + 1; s <= count; ++s) {
        visited = s;
        ZozazeRecord& r = m_store.slot(s);
        const uint8_t* p = r.bytes.data();
        if (!c.typeMatches(r.typeFlags())) continue;
        if (!c.namesMatch(nameAt(p, 2), nameAt(p, 50), nameAt(p, 98), nameAt(p, 146))) continue;
        if (!c.ratingMatches(r.rating())) continue;
        if (!StartsWithText(c.location, nameAt(p, 242))) continue;
        if (c.minStock > r.quantity()) continue;
        // The negative counts are cleared in the stored record itself, since r refers to the
        // store's slot.
        r.setMerit(notNegative(r.merit()));
        r.setGold(notNegative(r.gold()));
        r.setSilver(notNegative(r.silver()));
        r.setBronze(notNegative(r.bronze()));
        r.setTrophies(notNegative(r.trophies()));
        if (!c.vintageMatches(r.refVintage())) continue;
        // The estimate is computed here only when a value criterion needs it.
        if (c.value != 0.0f && !c.valueMatches(m_ref.EstimateValue(r.refWine(), r.refVintage()), tol)) continue;

        // Values written by older versions of the program, brought up to date in the record.
        if (r.referenceYear() == 0)
            r.setReferenceYear(
                YearToByte(r.oldReferenceYear() != 0 ? r.oldReferenceYear() : m_ref.LatestVintageYear()));
        // A score under 10 is taken as being on the old scale, so 8 becomes 80. Like the year
        // above, the change is written into the stored record, and only for records that matched.
        if (r.wineMerit() < 10) r.setWineMerit(static_cast<uint8_t>(r.wineMerit() * 10));
        if (r.rating() < 10) r.setRating(static_cast<uint8_t>(r.rating() * 10));
        if (r.merit() < 10) r.setMerit(static_cast<uint8_t>(r.merit() * 10));

        const auto estimate = static_cast<float>(m_ref.EstimateValue(r.refWine(), r.refVintage()));
        WineEntry& wine = m_store.CurrentWine;
        CopyRecordToWineEntry(r, wine);
        wine.setValue(estimate);
        wine.setRefWinery(m_ref.winery(r.wineryIndex()));
        // The record's own stored value is kept here, because CurrentRecord carries the estimate
        // in its place.
        m_storedValue = r.value();
        m_store.CurrentRecord = r;
        m_store.CurrentRecord.setValue(estimate);
        matched = true;

        // A look-up stops at the first match and returns its slot.
        if (!rows) return s;
        const uint16_t quantity = r.quantity();
        ++m_matchCount;
        m_bottleTotal += quantity;
        m_valueTotal += static_cast<long double>(quantity) * estimate;
        // Matches beyond the row limit still add to the counts and totals but get no row.
        if (m_rowsFilled < rowLimit) {
            m_rowSlots.push_back(static_cast<uint16_t>(s));
            // The record number goes in the high 16 bits and the notes number in the low 16.
            // Record 3 with notes 7 is stored as 0x00030007.
            m_rowRecords.push_back(static_cast<uint32_t>(r.recordNumber()) << 16 | r.notesNumber());
            addRow(*rows, wine, true, quantity);
        }
    }
    // With rows the loop never stops early, so this is the last slot walked when anything matched,
    // and 0 otherwise.
    return rows && matched ? visited : 0;
}

int ZozazeLists::referenceWalk(GridRows* rows, const WineEntry& filter, int start, int mode, int vintagesPerWine,
                               int rowLimit, bool exactNames, bool loadRecord) {
    BuildingScope building(m_listBuilding);
    const bool estimating = mode == WalkEstimate;
    // A look-up is a walk with no grid that is not an estimate.
    const bool lookUp = !rows && !estimating;
    if (rows) PageFilters[static_cast<size_t>(std::clamp(m_currentPage, 0, PageFilterCount - 1))] = filter;
    Criteria c(filter);
    // With a wine name typed the vintage no longer selects; a vintage typed with it still means
    // "every vintage" rather than only the newest ones.
    const bool vintageGiven = c.vintage != NoYear;
    if (rows && c.namesTyped()) c.dropVintageLevel();
    m_store.CurrentWine = m_store.EmptyWine;
    // The estimate sums are reset on every reference walk, whatever its mode.
    m_spanCount = m_meritCount = m_valueCount = 0;
    m_spanSum = m_meritSum = m_valueSum = 0;
    if (rows) resetTotals();

    int n = vintagesPerWine;
    const bool vintageLess = !c.hasVintageLevel();
    // A listing without vintage-level criteria shows at most the configured number of newest
    // vintages per wine, and always at least one. With the setting at 3 and AllVintages requested,
    // n becomes 3.
    if (vintageLess && rows) n = std::min(n, std::max(1, static_cast<int>(m_context.settings.vintagesPerWine())));
    n = std::max(n, 1);

    // Where to begin: a look-up that starts at the wine it found last goes on inside that wine.
    int position = 1;
    int resumeVintage = -1;
    if (lookUp && start > 0) {
        // Suppose the last look-up returned wine 5 with vintage 42 still ahead. A call with start
        // 5 resumes at wine 5 from vintage 42, while a call with start 6 begins at wine 7.
        if (start == m_resumePosition && m_resumeVintage >= 0) {
            position = start;
            resumeVintage = m_resumeVintage;
        } else {
            position = start + 1;
        }
    }
    if (lookUp) {
        // Cleared before walking, so a look-up that finds nothing leaves no resume point.
        m_resumePosition = 0;
        m_resumeVintage = -1;
    }

    const double tol = tolerance();
    // Limited by m_refOrder so that the position index stays inside it.
    const int wineCount = std::min(m_ref.wineCount(), static_cast<int>(m_refOrder.size()) - 1);
    int visited = 0;
    bool matched = false;
    // The resume vintage applies only to the first wine walked.
    for (; position <= wineCount; ++position, resumeVintage = -1) {
        visited = position;
        const RefWine wine = m_ref.wine(m_refOrder[static_cast<size_t>(position)]);
        if (!c.typeMatches(wine.typeFlags()) || !c.ratingMatches(wine.rating())) continue;
        const RefWinery winery = m_ref.winery(wine.wineryIndex());
        const RefName label = m_ref.label(wine.labelIndex());
        const RefName variety = m_ref.variety(wine.varietyIndex());
        const RefName region = m_ref.region(winery.regionIndex());
        // A winery record holds its name at offset 2; label, variety and region records hold
        // theirs at offset 0.
        const std::string_view wineryName = nameAt(winery.bytes.data(), 2);
        const std::string_view labelName = nameAt(label.bytes.data(), 0);
        const std::string_view varietyName = nameAt(variety.bytes.data(), 0);
        const std::string_view regionName = nameAt(region.bytes.data(), 0);
        if (!c.namesMatch(wineryName, labelName, varietyName, regionName)) continue;
        if (lookUp && exactNames &&
            (sameLengthButDifferent(c.winery, wineryName) || sameLengthButDifferent(c.label, labelName) ||
             sameLengthButDifferent(c.variety, varietyName) || sameLengthButDifferent(c.region, regionName)))
            continue;

        const VintageRange range = m_ref.vintageRange(wine);
        // A wine without vintages is skipped when vintages are being selected, and listed once
        // otherwise.
        if (range.empty() && !vintageLess) continue;
        int first = range.first;
        // The newest n vintages are kept unless a vintage was typed. A range of 10..20 with n = 3
        // starts at 17 and walks 17, 18 and 19.
        if (range.size() > n && !vintageGiven) first = range.end - n;
        if (resumeVintage >= 0) first = std::max(first, resumeVintage);

        // A wine without vintages is tried once, with an empty vintage; otherwise each vintage.
        const bool single = range.empty();
        const int end = single ? first + 1 : range.end;
        for (int s = first; s < end; ++s) {
            RefVintage vintage = single ? noVintage() : m_ref.vintage(s);
            clampVintageCounts(vintage);
            if (!c.vintageMatches(vintage)) continue;
            // The estimate is worked out only where something uses it: a value criterion, the
            // average of an estimate, a look-up and the rows shown. Rows past the limit are only
            // counted.
            const bool wanted = estimating || lookUp || c.value != 0.0f || m_rowsFilled < rowLimit;
            const double estimate = wanted ? m_ref.EstimateValue(wine, vintage) : 0.0;
            // An estimate left at 0 never filters anything out, because valueMatches accepts
            // everything when no value is given.
            if (!c.valueMatches(estimate, tol)) continue;

            if (estimating) {
                // Only vintages whose peak comes after the vintage add to the average span.
                if (vintage.vintage() != NoYear && vintage.peak() != NoYear && vintage.peak() > vintage.vintage()) {
                    ++m_spanCount;
                    m_spanSum += vintage.peak() - vintage.vintage();
                }
                const int merit = vintage.merit();
                if (merit != 0) {
                    ++m_meritCount;
                    m_meritSum += merit;
                }
                // Zero estimates are left out of the average value.
                if (estimate != 0.0) {
                    ++m_valueCount;
                    m_valueSum += estimate;
                }
                continue;
            }

            matched = true;
            // Rows beyond the limit are counted, not built.
            WineEntry& entry = m_store.CurrentWine;
            if (lookUp || m_rowsFilled < rowLimit)
                fillReferenceEntry(entry, wineryName, labelName, varietyName, regionName, wine, vintage, winery,
                                   static_cast<float>(estimate));
            if (lookUp) {
                if (loadRecord) {
                    // The record is cleared first, so no field of an earlier record survives the
                    // copy. FindReferenceWine passes false here and leaves CurrentRecord as it
                    // was.
                    m_store.CurrentRecord.clear();
                    CopyWineEntryToRecord(entry, m_store.CurrentRecord);
                }
                m_resumePosition = position;
                // When this was the wine's last vintage, or a wine without vintages, the next
                // look-up starts at the following wine.
                m_resumeVintage = !single && s + 1 < end ? s + 1 : -1;
                return position;
            }
            ++m_matchCount;
            // Each reference vintage counts as one bottle in the totals.
            ++m_bottleTotal;
            // The estimate is rounded to float first, the same value the row shows.
            m_valueTotal += static_cast<long double>(static_cast<float>(estimate));
            if (m_rowsFilled < rowLimit) addRow(*rows, entry, false, 0);
        }
    }
    if (lookUp) return 0;
    return rows && matched ? visited : 0;
}

void ZozazeLists::addRow(GridRows& grid, const WineEntry& wine, bool withStock, uint16_t quantity) {
    // Row 0 holds the headings, so the n-th row filled sits at row n.
    const int row = m_rowsFilled + 1;
    ++m_rowsFilled;
    const YearByte v = wine.vintage();
    const YearByte p = wine.peak();
    // The vintage, peak, merit and value cells stay blank for a wine without a known vintage.
    if (v != NoYear) {
        grid.setCellText(0, row, YearByteText(v));
        grid.setCellText(1, row, YearByteText(p));
        grid.setCellText(2, row, IntTextBlank(wine.merit()));
        grid.setCellText(3, row, MoneyCellText(wine.value()));
    }
    // A cellar wine without a vintage still shows its own medals, as its details do.
    if (v != NoYear || withStock) {
        grid.setCellText(8, row, IntTextBlank(wine.gold()));
        grid.setCellText(9, row, IntTextBlank(wine.silver()));
        grid.setCellText(10, row, IntTextBlank(wine.bronze()));
    }
    const uint8_t* b = wine.bytes.data();
    // A list entry holds its four names at offsets 0, 48, 96 and 144.
    grid.setCellText(4, row, nameAt(b, 0));
    grid.setCellText(5, row, nameAt(b, 48));
    const std::string_view variety = nameAt(b, 96);
    grid.setCellText(6, row, variety);
    grid.setCellText(7, row, nameAt(b, 144));
    if (withStock) grid.setCellText(11, row, IntText(quantity));

    // The variety cell shows the wine's type.
    const uint8_t type = wine.typeFlags();
    // The checks run in order, so a wine flagged both red and sparkling shows as red.
    if (variety.empty())
        grid.setCellColours(6, row, GridColour::White, GridColour::Black);
    else if (type & WineRed)
        grid.setCellColours(6, row, GridColour::DarkRed, GridColour::White);
    else if (type & WineWhite)
        grid.setCellColours(6, row, GridColour::White, GridColour::Black);
    else if (type & WineSparkling)
        grid.setCellColours(6, row, GridColour::Teal, GridColour::White);
    else
        grid.setCellColours(6, row, GridColour::Purple, GridColour::White);

    // The peak cell shows the wine's age against the span from vintage to peak: green while
    // young, white around the peak, red when well past it.
    Rgb peakColour = GridColour::White;
    if (v != NoYear && p != NoYear) {
        // Worked example with vintage 10 and peak 20, so the span is 10. In year 15 the age is 5,
        // under 6, so the cell is green. In year 22 the age is 12, which is white. In year 28 the
        // age is 18, over 15, so the cell is red.
        const double age = m_context.currentYearByte - v;
        const double span = p - v;
        if (age < 0.6 * span)
            peakColour = GridColour::Green;
        else if (age > 1.5 * span)
            peakColour = GridColour::Red;
    }
    grid.setCellColours(1, row, peakColour, peakColour == GridColour::White ? GridColour::Black : GridColour::White);

    // The new row took the place of the trailing empty row; a new empty row follows it.
    grid.setRowCount(row + 2);
    grid.clearRow(row + 1);
}

std::string ZozazeLists::ReferenceStatusText() const {
    std::string text = IntText(m_rowsFilled);
    // When the row limit cut the list, this reads, for example, "12 of 40 matching wines
    // displayed".
    if (m_rowsFilled != m_matchCount) text += " of " + IntText(m_matchCount);
    return text + " matching wines displayed";
}

std::string ZozazeLists::ZozazeStatusText() const {
    char money[64];
    std::snprintf(money, sizeof money, "%8.2f", static_cast<double>(m_valueTotal));
    money[NumberTextLimit] = '\0'; // number texts are at most 11 characters
    return ReferenceStatusText() + "  (" + std::to_string(m_bottleTotal) + " bottles valued at $" + money + ")";
}

std::string ZozazeLists::RefreshZozazeList(const WineEntry& filter) {
    NullGrid nowhere;
    // Without an attached grid the walk still runs against a grid that keeps nothing, so the
    // totals and status are still produced.
    GridRows& grid = m_zozazeGrid ? *m_zozazeGrid : nowhere;
    SetUpHeadings(grid, ZozazeColumns);
    // The row limit is at least 1.
    zozazeWalk(&grid, filter, 0, std::max(1, static_cast<int>(m_context.settings.listLimit())));
    // After at least one row has been added, the trailing empty row is dropped.
    if (m_rowsFilled > 0) grid.removeTrailingRow();
    std::string status = ZozazeStatusText();
    if (m_status) m_status->MainUpdateStatus(status, ZozazePage);
    return status;
}

int ZozazeLists::NextMatchingRecord(int after, const WineEntry& filter) {
    // A look-up that returns the slot of the next match after after, or 0 when none follows.
    return zozazeWalk(nullptr, filter, std::max(after, 0), 0);
}

std::string ZozazeLists::refreshReference(GridRows* target, const WineEntry& filter, int mode, int vintagesPerWine,
                                          int page) {
    NullGrid nowhere;
    GridRows& grid = target ? *target : nowhere;
    SetUpHeadings(grid, ReferenceColumns);
    // exactNames acts only on look-ups, so it has no effect in a listing.
    referenceWalk(&grid, filter, 0, mode, vintagesPerWine, ReferenceRowLimit, true, false);
    if (m_rowsFilled > 0) grid.removeTrailingRow();
    std::string status = ReferenceStatusText();
    if (m_status) m_status->MainUpdateStatus(status, page);
    return status;
}

std::string ZozazeLists::RefreshReferenceList(const WineEntry& filter) {
    return refreshReference(m_referenceGrid, filter, WalkReference, AllVintages, ReferencePage);
}

std::string ZozazeLists::RefreshWineryList(const WineEntry& filter) {
    // The winery list shows one vintage per wine.
    return refreshReference(m_wineryGrid, filter, WalkWinery, 1, WineryPage);
}

int ZozazeLists::FindReferenceWine(const WineEntry& filter, int mode, int after, bool exactNames) {
    if (mode != WalkReference && mode != WalkWinery) return 0;
    // Modes other than reference and winery return 0. In winery mode only the newest vintage of
    // each wine is considered.
    return referenceWalk(nullptr, filter, std::max(after, 0), mode, mode == WalkWinery ? 1 : AllVintages, 0, exactNames,
                         false);
}

ReferenceEstimate ZozazeLists::EstimateFromReference(const WineEntry& entry) {
    WineEntry e = entry;
    // The peak, merit and value are cleared so that they do not select vintages. The averages then
    // cover every reference vintage that matches the entry's names, type, rating, vintage year and
    // minimum medals.
    e.setPeak(NoYear);
    e.setMerit(0);
    e.setValue(0.0f);
    referenceWalk(nullptr, e, 0, WalkEstimate, AllVintages, 0, false, false);

    // Quantities that rest on a single vintage are not estimates; they keep their start values.
    if (m_valueCount > 1) e.setValue(static_cast<float>(roundHalfEven(m_valueSum / m_valueCount)));
    if (m_meritCount > 1)
        e.setMerit(static_cast<uint8_t>(std::clamp(roundHalfEven(m_meritSum / m_meritCount), 0.0, 127.0)));
    if (m_spanCount > 1 && e.vintage() != NoYear) {
        // Vintage 15 with spans 8 and 11 averages 9.5, which rounds to 10, giving a peak of 25.
        const double peak = e.vintage() + roundHalfEven(m_spanSum / m_spanCount);
        // A peak beyond the years a byte can hold stays unknown.
        if (peak > -128 && peak < 127) e.setPeak(static_cast<YearByte>(peak));
    }
    ReferenceEstimate result;
    result.peak = e.peak();
    // The entry's own rating, when it has one, takes the place of the averaged merit.
    result.merit = entry.rating() != 0 ? entry.rating() : e.merit();
    result.value = e.value();
    // The count is the smallest of the three sample counts.
    result.count = std::min({m_spanCount, m_meritCount, m_valueCount});
    return result;
}

bool ZozazeLists::SortZozaze(int column) {
    // The global qualifier calls the free sort function rather than this member of the same name.
    return ::SortZozaze(m_store, m_ref, column);
}
