// vintaro_sqldump: the data side of bench/compare-sqlite.sh, which times vintaro-tool against
// sqlite3 answering the same questions from the same data.
//
//   vintaro_sqldump make-cellar PROGRAM_DIR CELLAR   a cellar of 1,000 wines of the program's library
//                                                    (the newest vintage of every fifth wine, every
//                                                    fourth with a notes file), made with the store
//   vintaro_sqldump dump PROGRAM_DIR OUT_DIR [CELLAR] the reference tables (and the cellar) as CSV
//                                                    files in UTF-8 for sqlite3's .import
//
// The database gets what the program works out when it lists a wine (the value guide of each
// vintage at this year's rates, a cellar wine's values as its list shows them) as stored columns:
// the benchmark compares looking the rows up, not the arithmetic of the estimate.

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "program/Program.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string quoted(const std::string& cp1252) {
    std::string out = "\"";
    for (const char c : Cp1252ToUtf8(cp1252)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A year byte as the year, or an empty field for none.
std::string yearField(YearByte y) {
    return y == NoYear ? std::string() : std::to_string(2000 + y);
}

uint8_t notNegative(uint8_t b) {
    return b >= 0x80 ? 0 : b;
}

class Csv {
public:
    explicit Csv(const std::string& path) : m_file(std::fopen(path.c_str(), "w")) {}
    ~Csv() {
        if (m_file) std::fclose(m_file);
    }
    bool ok() const { return m_file != nullptr; }
    void line(const std::string& text) { std::fprintf(m_file, "%s\n", text.c_str()); }

private:
    std::FILE* m_file;
};

int makeCellar(Program& program, const std::string& cellar) {
    ZozazeStore& store = *program.store;
    ZozazeLists& lists = *program.lists;
    store.CreateEmptyZozaze(cellar);
    if (store.path() != cellar) return 1;
    const int wines = program.reference->wineCount();
    for (int i = 1; i <= ZozazeCapacity; ++i) {
        // Every fifth wine of the full-capacity library; a smaller library goes round again.
        const int slot = (i * 5 - 1) % wines + 1;
        const RefWine wine = program.reference->wine(slot);
        WineEntry f = ZozazeLists::MatchAllFilter();
        f.setWinery(program.reference->wineryName(wine.wineryIndex()));
        f.setLabel(program.reference->labelName(wine.labelIndex()));
        f.setVariety(program.reference->varietyName(wine.varietyIndex()));
        if (!lists.FindReferenceWine(f, WalkReference, 0)) return 1;
        const std::string notes = i % 4 ? "" : "Bright cherry and plum.\r\nLong finish, fine tannin.";
        if (!store.AddWine(static_cast<uint16_t>(1 + i % 12), 12, "Rack " + std::to_string(i % 40), "750 ml",
                           "07 Mar 2026", 0.0f, notes))
            return 1;
    }
    return store.CloseZozaze() ? 0 : 1;
}

int dump(Program& program, const std::string& out, const std::string& cellar) {
    const ReferenceDatabase& ref = *program.reference;
    Csv wines(out + "wine.csv"), vintages(out + "vintage.csv"), wineries(out + "winery.csv"), labels(out + "label.csv"),
        varieties(out + "variety.csv"), regions(out + "region.csv");
    if (!wines.ok() || !vintages.ok() || !wineries.ok() || !labels.ok() || !varieties.ok() || !regions.ok()) return 1;
    for (int w = 1; w <= ref.wineCount(); ++w) {
        const RefWine wine = ref.wine(w);
        const VintageRange range = ref.vintageRange(wine);
        // The slot of the newest vintage, which a list without a vintage typed shows.
        const std::string newest = range.empty() ? std::string() : std::to_string(range.end - 1);
        wines.line(std::to_string(w) + "," + std::to_string(wine.wineryIndex()) + "," +
                   std::to_string(wine.labelIndex()) + "," + std::to_string(wine.varietyIndex()) + "," + newest + "," +
                   std::to_string(wine.typeFlags()) + "," + std::to_string(wine.rating()));
        for (int s = range.first; s < range.end; ++s) {
            RefVintage v = ref.vintage(s);
            v.setMerit(notNegative(v.merit()));
            v.setGold(notNegative(v.gold()));
            v.setSilver(notNegative(v.silver()));
            v.setBronze(notNegative(v.bronze()));
            v.setTrophies(notNegative(v.trophies()));
            char value[32];
            std::snprintf(value, sizeof value, "%.9g",
                          static_cast<double>(static_cast<float>(ref.EstimateValue(wine, v))));
            vintages.line(std::to_string(s) + "," + std::to_string(w) + "," + yearField(v.vintage()) + "," +
                          yearField(v.peak()) + "," + std::to_string(v.merit()) + "," + value + "," +
                          std::to_string(v.gold()) + "," + std::to_string(v.silver()) + "," +
                          std::to_string(v.bronze()));
        }
    }
    for (int i = 1; i <= ref.wineryCount(); ++i) {
        const RefWinery w = ref.winery(i);
        wineries.line(std::to_string(i) + "," + quoted(w.name()) + "," + std::to_string(w.regionIndex()));
    }
    for (int i = 1; i <= ref.labelCount(); ++i)
        labels.line(std::to_string(i) + "," + quoted(ref.labelName(i)));
    for (int i = 1; i <= ref.varietyCount(); ++i)
        varieties.line(std::to_string(i) + "," + quoted(ref.varietyName(i)));
    for (int i = 1; i <= ref.regionCount(); ++i)
        regions.line(std::to_string(i) + "," + quoted(ref.regionName(i)));

    if (cellar.empty()) return 0;
    ZozazeStore& store = *program.store;
    store.lockCellars = false;
    store.OpenZozaze(cellar);
    if (store.path() != cellar) return 1;
    Csv records(out + "cellar.csv");
    if (!records.ok()) return 1;
    // Every record, as the cellar list shows it (the walk brings old values up to date and works
    // out the value guide).
    WineEntry all = ZozazeLists::MatchAllFilter();
    all.setStock(0);
    for (int s = program.lists->NextMatchingRecord(0, all); s; s = program.lists->NextMatchingRecord(s, all)) {
        const WineEntry& w = store.CurrentWine;
        char value[32];
        std::snprintf(value, sizeof value, "%.9g", static_cast<double>(w.value()));
        records.line(std::to_string(s) + "," + quoted(w.winery()) + "," + quoted(w.label()) + "," +
                     quoted(w.variety()) + "," + quoted(w.region()) + "," + yearField(w.vintage()) + "," +
                     yearField(w.peak()) + "," + std::to_string(w.merit()) + "," + value + "," +
                     std::to_string(w.gold()) + "," + std::to_string(w.silver()) + "," + std::to_string(w.bronze()) +
                     "," + std::to_string(store.slot(s).quantity()) + "," + std::to_string(w.typeFlags()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool make = argc == 4 && std::strcmp(argv[1], "make-cellar") == 0;
    const bool dumping = (argc == 4 || argc == 5) && std::strcmp(argv[1], "dump") == 0;
    if (!make && !dumping) {
        std::fprintf(stderr, "usage: %s make-cellar PROGRAM_DIR CELLAR | dump PROGRAM_DIR OUT_DIR [CELLAR]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[2];
    if (dir.back() != '/') dir += '/';
    std::string out = make ? std::string() : std::string(argv[3]);
    if (!out.empty() && out.back() != '/') out += '/';
    SystemClock clock;
    Program program(clock);
    program.startUp(dir + "vintaro", Program::StartOptions{.debugLog = false, .readOnly = dumping});
    program.env.settings.setCurrentCellar("");
    const int status = make ? makeCellar(program, argv[3]) : dump(program, out, argc == 5 ? argv[4] : "");
    if (status) std::fprintf(stderr, "%s: failed\n", argv[0]);
    return status;
}
