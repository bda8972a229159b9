#pragma once
// The wine lists: one match walk over either the cellar records or the reference wines builds the
// cellar grid, the Wine Reference and Winery Reference grids, finds a single wine for the pages,
// steps the CSV export and the reports through the matching records, and averages the reference
// vintages that resemble a wine into an estimate.
//
// A selection is a WineEntry whose fields hold criteria (see MatchAllFilter). Texts are prefixes
// compared without regard to letter case; an empty text matches everything.
//
// The walk writes the shared buffers of the store (CurrentWine, CurrentRecord) and, for matching
// cellar records, brings old values of the record up to date in place without marking the cellar
// modified: those changes ride along with the next save that happens for another reason.

#include "base/GridRows.h"
#include "base/YearByte.h"
#include "records/WineEntry.h"
#include "startup/Contexts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ReferenceDatabase;
class ZozazeStore;

// The text MoneyText gives (two decimals, "n/a" for 0), built without printf for the amounts a
// list shows; lists write one per row, and printf's float conversion dominated their cost.
std::string MoneyCellText(float money);

// What the walk runs over and what it does with a match.
enum WalkMode : int {
    WalkZozaze = 0,    // cellar records
    WalkReference = 1, // reference wines, for the Wine Reference grid and its look-ups
    WalkWinery = 2,    // reference wines, for the Winery Reference grid and its look-ups
    WalkEstimate = 3,  // reference vintages averaged into an estimate
};

// Where the lists send their status lines: the main window's MainUpdateStatus.
class ListStatus {
public:
    virtual ~ListStatus() = default;
    virtual void MainUpdateStatus(const std::string& text, int page) = 0;
};

// Peak year, merit and value averaged over the reference vintages like a wine.
struct ReferenceEstimate {
    YearByte peak = NoYear;
    int merit = 0;
    double value = 0.0;
    // The smallest of the numbers of vintages that gave a peak span, a merit and a value.
    int count = 0;
};

class ZozazeLists {
public:
    static constexpr int PageFilterCount = 11;
    static constexpr int ZozazePage = 0;
    static constexpr int ReferencePage = 1;
    static constexpr int WineryPage = 2;
    static constexpr int AllVintages = 9999;
    static constexpr int ReferenceRowLimit = 100;
    static constexpr int ZozazeColumns = 12;
    static constexpr int ReferenceColumns = 11;

    ZozazeLists(ZozazeStore& store, const ReferenceDatabase& ref, EstimateContext context);

    // The selection that matches every cellar record with stock: no names, all four types, no
    // vintage or peak, no minimums but a stock of 1.
    static WineEntry MatchAllFilter();
    // A grid back to its heading row and one empty row, with the list headings.
    static void SetUpHeadings(GridRows& grid, int columns);

    // The grids the lists fill (the window's three wine lists) and where status lines go. A list
    // without a grid is still walked and counted, into a grid that keeps nothing.
    void setZozazeGrid(GridRows* grid) { m_zozazeGrid = grid; }
    void setReferenceGrid(GridRows* grid) { m_referenceGrid = grid; }
    void setWineryGrid(GridRows* grid) { m_wineryGrid = grid; }
    void setStatus(ListStatus* status) { m_status = status; }
    // The page whose slot of PageFilters a list build stores its selection in.
    void setCurrentPage(int page) { m_currentPage = page; }
    int currentPage() const { return m_currentPage; }

    // The one walk. With rows it builds a list into them (the caller starts and finishes the list)
    // and returns the index of the last entry visited when anything matched, else 0. Without rows
    // it is a look-up: the first match after `start` is left in CurrentWine and CurrentRecord and
    // its index returned (0 when none). In the reference modes a look-up that starts at the wine it
    // returned last goes on with that wine's next vintage.
    int MatchWalk(GridRows* rows, const WineEntry& filter, int start, int mode, int vintagesPerWine, int rowLimit);

    // The cellar grid: every matching record up to the settings' row limit, then the status line
    // of page 0, which is also returned.
    std::string RefreshZozazeList(const WineEntry& filter);
    // The next matching record after slot `after` (0: from the first), left in CurrentRecord and
    // CurrentWine; 0 when there is none.
    int NextMatchingRecord(int after, const WineEntry& filter);

    // The Wine Reference grid (every vintage, at most 100 rows) and the Winery Reference grid (the
    // newest vintage of each wine, at most 100 rows); each returns its status line.
    std::string RefreshReferenceList(const WineEntry& filter);
    std::string RefreshWineryList(const WineEntry& filter);
    // The next reference wine matching `filter` after display position `after` (0: from the
    // start), left in CurrentWine; returns its position, which is its wine slot, or 0. Calling it
    // again with the returned position finds a second match. With exactNames a wine is passed
    // over when one of its names has the length of the typed text but differs from it.
    int FindReferenceWine(const WineEntry& filter, int mode, int after, bool exactNames = true);
    // The library the reference walks go through (its wine slots are their display positions).
    const ReferenceDatabase& reference() const { return m_ref; }
    // Peak, merit and value averaged over the reference vintages matching `entry` (its peak,
    // merit and value are ignored). The merit is the entry's rating when that is not 0.
    ReferenceEstimate EstimateFromReference(const WineEntry& entry);

    // Reorders the cellar records by a grid column (0..11), ascending. Does not mark the cellar
    // modified. False when nothing was reordered (fewer than two records, unknown column).
    bool SortZozaze(int column);

    // The remembered selection of each page; slots 0..2 are the three list pages.
    std::array<WineEntry, PageFilterCount> PageFilters;

    // The cellar record shown in a row of the last cellar list (0 for the heading and other rows).
    // Rows remember their records by record and notes number too, so a row still finds its wine
    // after the records moved (a sort, a compaction); 0 when the wine is no longer in the cellar.
    // Only the cellar list builds this map; the reference lists leave it alone.
    int rowSlot(int row) const;
    // The selection the cellar list was last built with (rebuilding with it shows a change at once).
    const WineEntry& zozazeListFilter() const { return m_zozazeListFilter; }
    // The row showing the record in `slot`, or 0.
    int rowOfSlot(int slot) const;
    const std::vector<uint16_t>& ZozazeRowSlots() const { return m_rowSlots; }

    // Totals of the last list walk.
    int rowsFilled() const { return m_rowsFilled; }
    int matchCount() const { return m_matchCount; }
    long long bottleTotal() const { return m_bottleTotal; }
    // The value total of the cellar list; a reference list adds up only the rows it shows.
    long double valueTotal() const { return m_valueTotal; }
    // The value stored in the cellar record the walk loaded last (CurrentWine carries the estimate).
    float storedValue() const { return m_storedValue; }
    // Above 0 while a walk runs.
    int listBuilding() const { return m_listBuilding; }

    // The status lines of the last walk, as the lists show them.
    std::string ZozazeStatusText() const;
    std::string ReferenceStatusText() const;

private:
    struct Criteria;

    int zozazeWalk(GridRows* rows, const WineEntry& filter, int start, int rowLimit);
    int referenceWalk(GridRows* rows, const WineEntry& filter, int start, int mode, int vintagesPerWine, int rowLimit,
                      bool exactNames, bool loadRecord);
    void resetTotals();
    void addRow(GridRows& grid, const WineEntry& wine, bool withStock, uint16_t quantity);
    std::string refreshReference(GridRows* grid, const WineEntry& filter, int mode, int vintagesPerWine, int page);
    double tolerance() const;

    ZozazeStore& m_store;
    const ReferenceDatabase& m_ref;
    EstimateContext m_context;

    GridRows* m_zozazeGrid = nullptr;
    GridRows* m_referenceGrid = nullptr;
    GridRows* m_wineryGrid = nullptr;
    ListStatus* m_status = nullptr;
    int m_currentPage = ZozazePage;

    std::vector<uint16_t> m_rowSlots;
    // The record and notes number of each row's record, when the row was filled.
    std::vector<uint32_t> m_rowRecords;
    WineEntry m_zozazeListFilter = MatchAllFilter();
    int m_rowsFilled = 0;
    int m_matchCount = 0;
    long long m_bottleTotal = 0;
    long double m_valueTotal = 0;
    float m_storedValue = 0;
    int m_listBuilding = 0;

    // The reference display order: wine slots by position 1..wine count.
    std::vector<uint16_t> m_refOrder;
    // Where the last reference look-up stopped: the position of the wine it found and the next
    // vintage slot of that wine to try (-1: none left).
    int m_resumePosition = 0;
    int m_resumeVintage = -1;

    // Estimate accumulators, cleared at the start of every reference walk.
    int m_spanCount = 0, m_meritCount = 0, m_valueCount = 0;
    double m_spanSum = 0, m_meritSum = 0, m_valueSum = 0;
};
