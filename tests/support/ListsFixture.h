#pragma once
// A cellar store and the wine lists over a reference library that the test writes, with recording
// grids and a recording status line. The clock reads 15 Jun 1999 (RefFixture), so the current
// year byte is -1 and the default rates apply.

#include "RecordingGrid.h"
#include "RefFixture.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class RecordingStatus : public ListStatus {
public:
    std::vector<std::pair<int, std::string>> lines; // (page, text)
    void MainUpdateStatus(const std::string& text, int page) override { lines.emplace_back(page, text); }
};

// Builds the six reference files from wines described by name. Vintage slot 0 holds the newest
// vintage year of the library (latestYear); each wine's vintages follow in the order given.
class LibraryBuilder {
public:
    struct Vintage {
        int year = 0; // 0: no year
        int peak = 0; // 0: no year
        int merit = 0;
        int gold = 0, silver = 0, bronze = 0, trophies = 0;
    };
    // Returns the wine's slot. The wine is valued for its first vintage (or no vintage), in the
    // current year, with no merit of its own, so its value guide for that vintage is its value.
    int addWine(const std::string& winery, const std::string& label, const std::string& variety,
                const std::string& region, uint8_t type, uint8_t rating, float value,
                const std::vector<Vintage>& vintages);
    // Writes the files into the fixture's Ref directory.
    void write(RefFixture& fixture) const;

    int latestYear = 1999;
    int currentYear = 1999;

private:
    static int slotOf(std::vector<std::string>& names, const std::string& name);

    std::vector<std::string> m_labels, m_varieties, m_regions;
    std::vector<RefWinery> m_wineries;
    std::vector<std::string> m_wineryNames;
    std::vector<RefVintage> m_vintages;
    std::vector<RefWine> m_wines;
};

// A record for the cellar: a red wine of the given vintage valued at `value` for that vintage in
// the current year, so that its value guide is `value` (rounded as the guide rounds).
ZozazeRecord MakeCellarRecord(int number, const std::string& winery, const std::string& label,
                              const std::string& variety, int vintage, float value, uint16_t quantity);

class ListsWorld : public RefFixture {
public:
    ListsWorld();

    // Reads the reference files again after a test wrote new ones.
    void reloadLibrary();
    // Puts records straight into slots 1..n of the cellar.
    void putRecords(const std::vector<ZozazeRecord>& records);
    // A new empty cellar file in the Zozazes directory, open.
    std::string createCellar(const std::string& name);
    // The dialogs shown so far as (code, text) pairs, then forgotten.
    std::vector<std::pair<int, std::string>> takeErrors();

    std::unique_ptr<ReferenceDatabase> ref;
    ZozazeStore store;
    ZozazeLists lists;
    RecordingGrid zozazeGrid, referenceGrid, wineryGrid;
    RecordingStatus status;
};
