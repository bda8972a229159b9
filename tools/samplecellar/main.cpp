// vintaro_samplecellar PROGRAM_DIR: makes the sample cellar "Sample Zozaze.clr" in PROGRAM_DIR's
// Zozazes directory, with its notes files in Text/Sample Zozaze/, from the reference library
// already compiled into PROGRAM_DIR/Ref.
//
// The cellar is built the way a user builds one: wines from the reference are added with the
// store's own AddWine and later uncorked or modified with UpdateWine, on a fixed clock that is
// stepped from one date to the next, so that the stock histories span a few years and the output
// is the same at every build.

#include "base/Clock.h"
#include "base/ErrorService.h"
#include "base/FileIo.h"
#include "base/YearByte.h"
#include "program/Program.h"
#include "records/WineEntry.h"
#include "reference/ReferenceDatabase.h"
#include "store/CellarLock.h"
#include "store/ZozazeStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Errors end the tool: a sample that is half made is worse than none.
class FailingErrorDialog final : public ErrorDialog {
public:
    int failures = 0;
    int showError(const std::string& text, int helpContext) override {
        std::fprintf(stderr, "vintaro_samplecellar: error %d: %s\n", helpContext, text.c_str());
        ++failures;
        return 1;
    }
    void beep() override {}
};

// Days since 1 Jan 2000 and back, for stepping the clock.
int DayNumber(int year, int month, int day) {
    // Days from civil (proleptic Gregorian), shifted to start the year in March.
    year -= month <= 2;
    const int era = year / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 730425;
}

DateTime DateOf(int dayNumber) {
    const int z = dayNumber + 730425;
    const int era = z / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    DateTime t;
    t.day = doy - (153 * mp + 2) / 5 + 1;
    t.month = mp < 10 ? mp + 3 : mp - 9;
    t.year = yoe + era * 400 + (t.month <= 2);
    t.hour = 18;
    return t;
}

struct Purchase {
    uint8_t type;      // the reference type to take the wine from
    int pick;          // which wine of that type (spread over the table)
    int vintageBack;   // how many vintages back from the newest one before the purchase
    uint16_t quantity; // bottles bought
    uint16_t perCase;
    const char* location;
    const char* bottleSize;
    float priceFactor; // price paid against the reference value; 0 = take the estimate
    const char* notes;
};

// Sixteen purchases, in date order, about three months apart from March 2021.
const Purchase Purchases[] = {
    {WineRed, 0, 3, 12, 12, "Rack A3", "750 ml", 0.92f, "Bought by the dozen at the cellar door.\nOpen one a year."},
    {WineWhite, 0, 1, 6, 6, "Rack B1", "750 ml", 0.95f, "Crisp and citrusy when young; keep a few for later."},
    {WineFortified, 0, 2, 2, 6, "Under the stairs", "750 ml", 1.0f, "A Christmas bottle."},
    {WineRed, 1, 2, 6, 6, "Rack A4", "750 ml", 0.88f, "Mail-order offer. Decant for an hour."},
    {WineSparkling, 0, 1, 6, 6, "Fridge door", "750 ml", 0.9f, "For birthdays."},
    {WineRed, 2, 4, 3, 6, "Rack A1", "1.5 litre", 0.0f, "Magnums: for a long dinner with friends."},
    {WineWhite, 1, 2, 12, 12, "Rack B2", "750 ml", 0.85f, ""},
    {WineRed, 3, 1, 6, 6, "Rack A3", "750 ml", 0.97f, "Tasted at the winery: dark fruit, firm tannins.\nWait."},
    {WineFortified, 1, 3, 1, 1, "Study cabinet", "500 ml", 1.1f, "Gift from Margaret."},
    {WineSparkling, 1, 2, 3, 6, "Fridge door", "750 ml", 0.0f, ""},
    {WineRed, 4, 2, 12, 12, "Cellar, bay 2", "750 ml", 0.9f, "Wedding anniversary wine, one a year until 2040."},
    {WineWhite, 2, 1, 6, 6, "Rack B1", "375 ml", 1.0f, "Half bottles for weeknights."},
    {WineRed, 5, 3, 4, 6, "Rack A2", "750 ml", 0.93f, ""},
    {WineSparkling, 2, 1, 6, 6, "Under the stairs", "750 ml", 0.8f, "Case price from the club."},
    {WineFortified, 2, 1, 2, 6, "Study cabinet", "750 ml", 0.0f, "Rich and nutty; serve slightly cool."},
    {WineWhite, 3, 2, 6, 12, "Rack B3", "750 ml", 0.9f, "Second case of this one."},
};

// What happens to a record after it was bought: day offsets from the purchase, and the change.
struct LaterChange {
    int purchase;            // index into Purchases
    int daysAfter;           // from the purchase date
    int bottlesDown;         // 1 = one bottle uncorked; otherwise the stock is set to quantity - bottlesDown
    const char* newLocation; // nullptr = unchanged
    const char* newNotes;    // nullptr = unchanged
};

const LaterChange Changes[] = {
    {0, 120, 1, nullptr, nullptr},
    {0, 400, 1, nullptr, "Bought by the dozen at the cellar door.\nOpen one a year.\nStill tight in 2022."},
    {0, 790, 1, nullptr, nullptr},
    {1, 60, 1, nullptr, nullptr},
    {1, 95, 1, nullptr, nullptr},
    {2, 280, 1, nullptr, nullptr},
    {3, 30, 0, "Rack A5", nullptr},
    {3, 365, 1, nullptr, nullptr},
    {4, 20, 1, nullptr, nullptr},
    {4, 150, 2, nullptr, "For birthdays. Two went to the street party."},
    {6, 45, 1, nullptr, nullptr},
    {6, 300, 4, "Rack B4", "Gave four to the neighbours."},
    {7, 500, 1, nullptr, nullptr},
    {9, 10, 1, nullptr, nullptr},
    {10, 200, 1, nullptr, nullptr},
    {10, 565, 1, nullptr, nullptr},
    {11, 30, 1, nullptr, nullptr},
    {11, 61, 1, nullptr, nullptr},
    {13, 25, 2, nullptr, nullptr},
    {15, 14, 1, nullptr, nullptr},
};

constexpr int FirstPurchaseDay = 0; // day offsets below count from 6 Mar 2021
constexpr int DaysBetweenPurchases = 96;

float Cents(double dollars) {
    return static_cast<float>(std::round(dollars * 100.0) / 100.0);
}

// The wines of a type that have a label picture and vintages, spread over the table.
std::vector<int> WinesOfType(const ReferenceDatabase& ref, uint8_t type) {
    std::vector<int> slots;
    for (int s = 1; s <= ref.wineCount(); ++s) {
        const RefWine w = ref.wine(s);
        if (w.typeFlags() == type && w.labelId() != 0 && !ref.vintageRange(w).empty()) slots.push_back(s);
    }
    return slots;
}

// The wine as the Wine Reference page hands it to AddWine: names from the tables, the reference
// wine, one of its vintages and its winery.
WineEntry WineFromReference(const ReferenceDatabase& ref, int wineSlot, int maxYear, int vintagesBack) {
    const RefWine wine = ref.wine(wineSlot);
    const VintageRange range = ref.vintageRange(wine);
    std::vector<RefVintage> vintages;
    for (int v = range.first; v < range.end; ++v) {
        const RefVintage t = ref.vintage(v);
        if (t.vintage() != NoYear && 2000 + t.vintage() <= maxYear) vintages.push_back(t);
    }
    std::sort(vintages.begin(), vintages.end(),
              [](const RefVintage& a, const RefVintage& b) { return a.vintage() > b.vintage(); });
    RefVintage vintage = vintages.empty()
                             ? ref.vintage(range.first)
                             : vintages[std::min<size_t>(static_cast<size_t>(vintagesBack), vintages.size() - 1)];
    WineEntry e;
    e.setWinery(ref.wineryName(wine.wineryIndex()));
    e.setLabel(ref.labelName(wine.labelIndex()));
    e.setVariety(ref.varietyName(wine.varietyIndex()));
    e.setRegion(ref.wineryRegionName(wine.wineryIndex()));
    RefWine valued = wine;
    valued.setValue(Cents(ref.EstimateValue(wine, vintage)));
    e.setRefWine(valued);
    e.setRefVintage(vintage);
    e.setRefWinery(ref.winery(wine.wineryIndex()));
    return e;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR\n", argv[0]);
        return 2;
    }
    std::string programDir = argv[1];
    if (!programDir.empty() && programDir.back() != '/') programDir += '/';

    const int firstDay = DayNumber(2021, 3, 6);
    FixedClock clock(DateOf(firstDay + 1720)); // the program's "today" when the sample was made
    FailingErrorDialog dialog;
    Program program(clock);
    program.errors.setDialog(&dialog);
    // As if the program ran from PROGRAM_DIR, leaving its log and settings alone.
    program.startUp(programDir + "vintaro", Program::StartOptions{false});
    const ReferenceDatabase& ref = *program.reference;
    if (dialog.failures > 0 || ref.wineCount() == 0) {
        std::fprintf(stderr, "vintaro_samplecellar: no reference library in %sRef\n", programDir.c_str());
        return 1;
    }

    ZozazeStore& store = *program.store;
    const std::string cellar = program.env.paths.ZozazesDir + "Sample Zozaze.clr";
    std::error_code ec;
    std::filesystem::remove(cellar, ec);
    std::filesystem::remove_all(program.env.paths.TextDir + "Sample Zozaze", ec);
    store.CreateEmptyZozaze(cellar);
    if (store.path() != cellar || dialog.failures > 0) return 1;

    // Every purchase and later change, in date order.
    struct Event {
        int day;
        int purchase; // index into Purchases
        int change;   // index into Changes, or -1 for the purchase itself
    };
    std::vector<Event> events;
    for (int p = 0; p < static_cast<int>(std::size(Purchases)); ++p)
        events.push_back({firstDay + FirstPurchaseDay + p * DaysBetweenPurchases, p, -1});
    for (int c = 0; c < static_cast<int>(std::size(Changes)); ++c) {
        const int p = Changes[c].purchase;
        events.push_back({firstDay + p * DaysBetweenPurchases + Changes[c].daysAfter, p, c});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.day < b.day; });

    std::vector<int> typeCounts(16, 0);
    std::vector<int> slots(std::size(Purchases), 0);
    std::vector<std::string> notes(std::size(Purchases));
    for (const Event& event : events) {
        clock.set(DateOf(event.day));
        const Purchase& purchase = Purchases[static_cast<size_t>(event.purchase)];
        if (event.change < 0) {
            const std::vector<int> wines = WinesOfType(ref, purchase.type);
            if (wines.empty()) continue;
            // Spread the picks of one type over its wines, so the wineries vary.
            const size_t index = (static_cast<size_t>(purchase.pick) * 37 + 5) % wines.size();
            ++typeCounts[purchase.type];
            store.CurrentWine = WineFromReference(ref, wines[index], DateOf(event.day).year - 1, purchase.vintageBack);
            const float price =
                purchase.priceFactor == 0.0f ? 0.0f : Cents(store.CurrentWine.value() * purchase.priceFactor);
            notes[static_cast<size_t>(event.purchase)] = purchase.notes;
            const int slot = store.AddWine(purchase.quantity, purchase.perCase, purchase.location, purchase.bottleSize,
                                           ShortDateText(DateOf(event.day)), price, purchase.notes);
            if (slot == 0) return 1;
            slots[static_cast<size_t>(event.purchase)] = slot;
            continue;
        }
        const int slot = slots[static_cast<size_t>(event.purchase)];
        if (slot == 0) continue;
        const LaterChange& change = Changes[static_cast<size_t>(event.change)];
        const ZozazeRecord record = store.slot(slot);
        WineEntry wine;
        CopyRecordToWineEntry(record, wine);
        const int quantity = std::max(1, record.quantity() - std::max(change.bottlesDown, 0));
        std::string& text = notes[static_cast<size_t>(event.purchase)];
        if (change.newNotes) text = change.newNotes;
        store.UpdateWine(slot, text, static_cast<uint16_t>(quantity), record.bottlesPerCase(),
                         change.newLocation ? change.newLocation : record.location(), record.bottleSize(),
                         record.purchased(), record.price(), record.value(), wine);
    }

    const bool saved = store.CloseZozaze();
    std::filesystem::remove(CellarLock::lockPathFor(cellar), ec);
    if (!saved || dialog.failures > 0) return 1;
    for (uint8_t type : {WineRed, WineWhite, WineSparkling, WineFortified})
        if (typeCounts[type] == 0) {
            std::fprintf(stderr, "vintaro_samplecellar: the reference has no wine of type %d\n", type);
            return 1;
        }
    std::printf("vintaro_samplecellar: %d wines in %s\n", store.count(), cellar.c_str());
    return 0;
}
