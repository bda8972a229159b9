#pragma once
// A temporary program directory with its "Ref" folder, an Environment whose reference-file paths
// point into it, and helpers that write small reference files. The clock, the current year and the
// rates are fixed (1999, default rates) so that value estimates are predictable.

#include "TestSupport.h"
#include "base/Clock.h"
#include "base/DebugLog.h"
#include "base/ErrorService.h"
#include "base/Usefull.h"
#include "records/RefRecords.h"
#include "reference/ReferenceDatabase.h"
#include "startup/Environment.h"

#include <memory>
#include <string>
#include <vector>

RefName MakeRefName(const std::string& name);
RefWinery MakeRefWinery(const std::string& name, uint16_t regionIndex, uint32_t detailsOffset = 0);
RefVintage MakeRefVintage(YearByte vintage, YearByte peak, uint8_t merit);

class RefFixture {
public:
    RefFixture();

    // Sets CurrentYear and CurrentYearByte together.
    void setCurrentYear(int year);

    template <class Record> void writeRecords(const std::string& path, const std::vector<Record>& records) {
        std::string out;
        for (const Record& r : records)
            out.append(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
        WriteFileBytes(path, out);
    }
    void writeNames(const std::string& path, const std::vector<std::string>& names);

    // A small consistent library: labels "Gravel", "Hill of Stone", "Bin 312"; varieties "Shiraz",
    // "Cabernet Shiraz"; regions "AUS SA Barossa Valley", "AUS SA Eden Valley"; wineries
    // "Pendarra" (region 1) and "Hollibek" (region 2); vintages 1999 (slot 0), then three of wine 1
    // and two of wine 2; wines "Pendarra Gravel Shiraz" and "Hollibek Hill of Stone Shiraz".
    void writeSmallLibrary();

    // A fresh database, loaded from the files as they are now.
    std::unique_ptr<ReferenceDatabase> load();

    TempDir dir;
    FixedClock clock;
    DebugLog log{clock};
    BusyCursor busy;
    ErrorService errors{log, busy};
    RecordingErrorDialog dialog;
    Environment env{clock, log, errors};
};
