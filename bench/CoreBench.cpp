// Timing of the wine lists, sorting, cellar open and save, and CSV exchange, on the full-capacity
// made-up reference library (5,000 wines, 30,000 vintages) and a cellar of 1,000 of its wines.
//
// The world is built once in main and handed to each benchmark; files live in a temporary program
// directory that is removed at the end.

#include "CountingDialog.h"
#include "base/Clock.h"
#include "base/DebugLog.h"
#include "base/ErrorService.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"
#include "refgen/RefGenerator.h"
#include "startup/Environment.h"
#include "store/ZozazeCsv.h"
#include "store/ZozazeImage.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds everything the benchmarks share. build must succeed before any benchmark runs. The
// benchmarks that sort, import or turn off the save flush put the records, the open cellar or the
// flag back before they return.
struct World {
    std::string dir;
    // The clock is fixed, so every run gets the same time stamps and the same current year.
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    // Members are built in declaration order. The clock, the log and the busy cursor must
    // therefore stay above the error service and the environment that are built from them.
    DebugLog log{clock};
    BusyCursor busy;
    ErrorService errors{log, busy};
    CountingDialog dialog;
    Environment env{clock, log, errors};
    std::unique_ptr<ReferenceDatabase> ref;
    std::unique_ptr<ZozazeStore> store;
    std::unique_ptr<ZozazeLists> lists;
    std::unique_ptr<ZozazeCsv> csv;
    // cellar is the benchmark cellar file. csvPath is its export with notes, and csvBarePath holds
    // the same rows with the notes field emptied.
    std::string cellar, csvPath, csvBarePath;
    // The first N wines of the bare file, and the same wines in another app's column names.
    std::map<int, std::string> rowsPath, mappedRowsPath;
    // The records of slots 1 to count, in the order they were added. restoreOrder copies them back
    // after a sort.
    std::vector<ZozazeRecord> unsorted;
    // Gives every import its own new cellar file: Import1.clr, Import2.clr and so on. The files
    // stay in the Zozazes folder until the directory is removed.
    int importCount = 0;
    NullGrid zozazeGrid, referenceGrid;

    bool build() {
        // mkdtemp replaces the trailing XXXXXX in place, so it is given the string's own writable
        // buffer. A null result means no directory was made, and the build stops.
        std::string templ = (std::filesystem::temp_directory_path() / "vintaro-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) return false;
        dir = templ + "/";
        // The counting dialog is attached first, so a report from any later step is counted and
        // printed.
        errors.setDialog(&dialog);
        Paths& p = env.paths;
        p.ProgramDir = dir;
        p.RefDir = dir + "Ref/";
        p.ZozazesDir = dir + "Zozazes/";
        p.TextDir = dir + "Text/";
        for (const std::string& d : {p.RefDir, p.ZozazesDir, p.TextDir})
            CreateDir(d);
        std::string error;
        if (!refbuild::GenerateReferenceLibrary(p.RefDir, error)) {
            std::fprintf(stderr, "cannot generate the library: %s\n", error.c_str());
            return false;
        }
        p.WineFile = p.RefDir + "AUSwine.ref";
        p.VintageFile = p.RefDir + "AUSVint.dat";
        p.LabelFile = p.RefDir + "AUSLabl.dat";
        p.VarietyFile = p.RefDir + "AUSType.dat";
        p.WineryFile = p.RefDir + "AusWiny.dat";
        p.RegionFile = p.RefDir + "AusRegn.dat";
        p.DetailsFile = p.RefDir + "AusWine.hxt";
        // The environment gets default settings and no current cellar. The current year is pinned
        // to match the fixed clock, so estimates do not depend on the day of the run.
        env.DefaultSettings();
        env.settings.setCurrentCellar("");
        env.CurrentYear = 2026;
        env.CurrentYearByte = YearToByte(2026);
        ref = std::make_unique<ReferenceDatabase>(env.paths, env.estimate(), errors);
        ref->LoadReferenceDatabase();
        // The benchmarks are sized for a full library. A library with any other wine count ends
        // the build.
        if (ref->wineCount() != RefWineMax) return false;
        // The store, the lists and the CSV object are built in this order because each one takes
        // those before it.
        store = std::make_unique<ZozazeStore>(env.paths, env.cellarPath(), errors, *ref, clock);
        lists = std::make_unique<ZozazeLists>(*store, *ref, env.estimate());
        csv = std::make_unique<ZozazeCsv>(*store, *lists, errors, busy);
        csv->syncOnCommit = false;
        lists->setZozazeGrid(&zozazeGrid);
        lists->setReferenceGrid(&referenceGrid);

        // A cellar of the newest vintages of 1,000 reference wines, every fourth with notes.
        cellar = p.ZozazesDir + "Bench.clr";
        store->CreateEmptyZozaze(cellar);
        for (int i = 1; i <= ZozazeCapacity; ++i) {
            WineEntry f = ZozazeLists::MatchAllFilter();
            char label[32];
            // The label number steps by 37 modulo RefWineMax. For example, i = 1 gives "Label
            // 0038" and i = 200 gives 7400 % 5000 + 1, which is "Label 2401". Because 37 shares no
            // factor with 5,000, the 1,000 labels are all different.
            std::snprintf(label, sizeof label, "Label %04d", (i * 37) % RefWineMax + 1);
            f.setLabel(label);
            // The find has to come first: AddWine is passed no wine of its own, so the wine it
            // adds comes from this find. A wine that is not found ends the build.
            if (!lists->FindReferenceWine(f, WalkReference, 0)) return false;
            // Every fourth wine (i = 4, 8, ..., 1000) gets two lines of notes, which is 250 of the
            // 1,000.
            const std::string notes = i % 4 ? "" : "Bright cherry and plum.\r\nLong finish, fine tannin.";
            // The first argument cycles through 1 to 12 (i = 12 gives 1), and the rack cycles
            // through "Rack 0" to "Rack 39".
            if (!store->AddWine(static_cast<uint16_t>(1 + i % 12), 12, "Rack " + std::to_string(i % 40), "750 ml",
                                "07 Mar 2026", 0.0f, notes))
                return false;
        }
        // openCellar reopens this saved file, and each import reopens it when it finishes.
        if (!store->SaveZozaze()) return false;
        // Slot 0 is skipped because the records run from index 1 to count, so this copies exactly
        // the wines added.
        unsorted.assign(store->records->begin() + 1, store->records->begin() + 1 + store->count());
        csvPath = dir + "bench.csv";
        // Any error reported so far ends the build, not only a failed export.
        if (csv->ExportCsv(csvPath) != ZozazeCsv::ExportResult::Written || dialog.shown != 0) return false;
        // The same wines without notes: an import that writes no notes files.
        std::vector<uint8_t> bytes;
        IoStatus io;
        // At most 64 << 20 = 67,108,864 bytes are read.
        if (!ReadWholeFile(csvPath, bytes, io, size_t{64} << 20)) return false;
        std::string text(bytes.begin(), bytes.end()), bare;
        for (size_t pos = 0; pos < text.size();) {
            const size_t end = text.find("\r\n", pos);
            std::string line = text.substr(pos, end - pos);
            // Keeps everything up to and including the comma before the last quoted field, then
            // puts an empty quoted field in its place, so a row ending ,"notes" now ends ,"". A
            // line with no ," gets npos from rfind, and npos + 1 wraps to 0, so that line becomes
            // just "".
            line = line.substr(0, line.rfind(",\"") + 1) + "\"\"";
            bare += line + "\r\n";
            pos = end + 2;
        }
        csvBarePath = dir + "bare.csv";
        if (!WriteWholeFile(csvBarePath, bare.data(), bare.size(), io)) return false;
        // The row files are cut from the bare text, so they carry no notes either.
        return writeRowFiles(bare);
    }

    // For 250, 500 and 1,000 rows, writes two files each: the bare rows under the program's own
    // header, and the same wines under another app's column names.
    bool writeRowFiles(const std::string& bare) {
        for (const int n : {250, 500, 1000}) {
            // The header and n lines.
            size_t end = 0;
            // The loop runs n + 1 times, ending just past the header's CRLF and then the n data
            // lines' CRLFs. For n = 250, end lands after the 251st CRLF. A text with fewer lines
            // leaves end at npos, which keeps the whole text.
            for (int line = 0; line <= n && end != std::string::npos; ++line) {
                end = bare.find("\r\n", end);
                if (end != std::string::npos) end += 2;
            }
            // The bare file's header lost its "Notes" name with the notes; the own header keeps the
            // import on the path of the program's own files.
            const std::string lines = bare.substr(0, end == std::string::npos ? bare.size() : end);
            // lines.find("\r\n") is the end of the bare header. Everything from that line break on
            // is kept, and only the header text itself is replaced.
            const std::string part = CsvHeaderLine() + lines.substr(lines.find("\r\n"));
            rowsPath[n] = dir + "rows" + std::to_string(n) + ".csv";
            // Only winery, label and variety are quoted; vintage, quantity, location and price are
            // written as they are.
            std::string mapped = "Producer,Wine,Varietal,Vintage,Quantity,Bin,Cost\r\n";
            for (int s = 1; s <= n; ++s) {
                // Row s is the s-th record added. n is at most 1,000, the size of unsorted.
                const ZozazeRecord& r = unsorted[static_cast<size_t>(s - 1)];
                mapped += "\"" + r.winery() + "\",\"" + r.label() + "\",\"" + r.variety() + "\"," +
                          YearByteText(r.vintage()) + "," + std::to_string(r.quantity()) + "," + r.location() + "," +
                          MoneyText(r.price()) + "\r\n";
            }
            mappedRowsPath[n] = dir + "mapped" + std::to_string(n) + ".csv";
            IoStatus io;
            if (!WriteWholeFile(rowsPath[n], part.data(), part.size(), io) ||
                !WriteWholeFile(mappedRowsPath[n], mapped.data(), mapped.size(), io))
                return false;
        }
        return true;
    }

    // SortZozaze reorders the records in place, so this puts the order saved in build back into
    // slots 1 to count.
    void restoreOrder() { std::copy(unsorted.begin(), unsorted.end(), store->records->begin() + 1); }

    // The cellar is closed before its directory is removed. The error_code form of remove_all
    // reports a failure there instead of throwing from the destructor.
    ~World() {
        if (store) store->CloseZozaze();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

void referenceList(benchmark::State& state, World& w, const char* winery) {
    WineEntry f = ZozazeLists::MatchAllFilter();
    f.setWinery(winery);
    for (auto _ : state)
        benchmark::DoNotOptimize(w.lists->RefreshReferenceList(f));
    // Read once after the loop, so it comes from the last refresh.
    state.counters["matches"] = w.lists->matchCount();
}

void estimate(benchmark::State& state, World& w) {
    // Wine slot 1234 supplies the variety and region, and the vintage two slots after its first
    // supplies the year. The count counter comes from the last result.
    const RefWine wine = w.ref->wine(1234);
    WineEntry e = ZozazeLists::MatchAllFilter();
    e.setVariety(w.ref->varietyName(wine.varietyIndex()));
    e.setRegion(w.ref->wineryRegionName(wine.wineryIndex()));
    e.setVintage(w.ref->vintage(wine.firstVintage() + 2).vintage());
    ReferenceEstimate result;
    for (auto _ : state)
        benchmark::DoNotOptimize(result = w.lists->EstimateFromReference(e));
    state.counters["count"] = result.count;
}

void zozazeList(benchmark::State& state, World& w) {
    const WineEntry f = ZozazeLists::MatchAllFilter();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.lists->RefreshZozazeList(f));
    state.counters["rows"] = w.lists->rowsFilled();
}

void nameLists(benchmark::State& state, World& w) {
    for (auto _ : state)
        benchmark::DoNotOptimize(w.store->ZozazeNameLists());
}

// Column 4 is registered as the winery sort and column 3 as the value sort.
void sortBy(benchmark::State& state, World& w, int column) {
    for (auto _ : state) {
        // Restoring the order is left out of the timing, so every timed sort starts from the same
        // unsorted records.
        state.PauseTiming();
        w.restoreOrder();
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.lists->SortZozaze(column));
    }
    // The order is restored once more after the last sort, so the benchmarks that follow see the
    // records in the order they were added.
    w.restoreOrder();
}

void openCellar(benchmark::State& state, World& w) {
    for (auto _ : state) {
        // The same file is opened on every iteration. Only the count after the last opening is
        // checked.
        w.store->OpenZozaze(w.cellar);
        benchmark::DoNotOptimize(w.store->count());
    }
    if (w.store->count() != ZozazeCapacity) state.SkipWithError("the cellar did not open");
}

void saveCellar(benchmark::State& state, World& w) {
    for (auto _ : state) {
        // The flag is set again before every save, so each iteration saves from the same state as
        // the first.
        w.store->ZozazeModified = true;
        benchmark::DoNotOptimize(w.store->SaveZozaze());
    }
}

// The same save without the final flush to disk.
void saveCellarNoSync(benchmark::State& state, World& w) {
    // The flush is off only for this benchmark and is turned back on after it, so later benchmarks
    // save with the flush.
    w.store->syncSaves = false;
    for (auto _ : state) {
        w.store->ZozazeModified = true;
        if (!w.store->SaveZozaze()) state.SkipWithError("save failed");
    }
    w.store->syncSaves = true;
}

void exportCsv(benchmark::State& state, World& w) {
    const std::string out = w.dir + "export.csv";
    // Every iteration overwrites the same export file.
    for (auto _ : state)
        benchmark::DoNotOptimize(w.csv->ExportCsv(out));
}

void importCsv(benchmark::State& state, World& w, bool withNotes) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each import gets a new, empty cellar, made outside the timing. withNotes picks the file
        // with 250 notes or the bare one.
        w.store->CreateEmptyZozaze(w.env.paths.ZozazesDir + "Import" + std::to_string(++w.importCount) + ".clr");
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.csv->ImportCsv(withNotes ? w.csvPath : w.csvBarePath));
    }
    // Only the cellar of the last iteration is checked. The benchmark cellar is then reopened so
    // the later benchmarks work on it.
    if (w.store->count() != ZozazeCapacity) state.SkipWithError("the import did not add every wine");
    w.store->OpenZozaze(w.cellar);
}

// Import cost by the number of rows: each row is one AddWine, so the cost should grow linearly.
// `mapped` reads another app's column names, where each wine is looked up in the library.
void importRows(benchmark::State& state, World& w, int rows, bool mapped) {
    // rows is one of 250, 500 or 1,000, the keys writeRowFiles filled. operator[] with any other
    // count would insert and return an empty name.
    const std::string& file = mapped ? w.mappedRowsPath[rows] : w.rowsPath[rows];
    for (auto _ : state) {
        state.PauseTiming();
        w.store->CreateEmptyZozaze(w.env.paths.ZozazesDir + "Import" + std::to_string(++w.importCount) + ".clr");
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.csv->ImportCsv(file));
    }
    if (w.store->count() != rows) state.SkipWithError("the import did not add every wine");
    state.counters["rows"] = rows;
    state.counters["s_per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    w.store->OpenZozaze(w.cellar);
}

} // namespace

int main(int argc, char** argv) {
    // Initialize runs first so Google Benchmark's own command-line flags are taken out of argv.
    benchmark::Initialize(&argc, argv);
    // The world lives until main returns, so its destructor removes the directory on the failure
    // path too.
    World w;
    if (!w.build()) {
        std::fprintf(stderr, "cannot build the benchmark world (%d errors)\n", w.dialog.shown);
        return 1;
    }
    using benchmark::RegisterBenchmark;
    const auto ms = benchmark::kMillisecond;
    // RegisterBenchmark copies its extra arguments, so std::ref makes every benchmark use this one
    // World instead of a copy.
    RegisterBenchmark("RefreshReferenceList/winery_Win", referenceList, std::ref(w), "Win")->Unit(ms);
    RegisterBenchmark("RefreshReferenceList/nothing_typed", referenceList, std::ref(w), "")->Unit(ms);
    RegisterBenchmark("EstimateFromReference/variety_region", estimate, std::ref(w))->Unit(ms);
    RegisterBenchmark("RefreshZozazeList/1000_records", zozazeList, std::ref(w))->Unit(ms);
    RegisterBenchmark("ZozazeNameLists/1000_records", nameLists, std::ref(w))->Unit(ms);
    RegisterBenchmark("SortZozaze/winery", sortBy, std::ref(w), 4)->Unit(ms);
    RegisterBenchmark("SortZozaze/value", sortBy, std::ref(w), 3)->Unit(ms);
    RegisterBenchmark("OpenZozaze/1000_records", openCellar, std::ref(w))->Unit(ms);
    RegisterBenchmark("SaveZozaze/1000_records_with_flush", saveCellar, std::ref(w))->Unit(ms);
    RegisterBenchmark("SaveZozaze/1000_records_no_flush", saveCellarNoSync, std::ref(w))->Unit(ms);
    RegisterBenchmark("ExportCsv/1000_wines", exportCsv, std::ref(w))->Unit(ms);
    // Wall-clock time is used instead of CPU time, so time spent waiting on file writes is
    // counted.
    RegisterBenchmark("ImportCsv/1000_wines_250_with_notes", importCsv, std::ref(w), true)->Unit(ms)->UseRealTime();
    RegisterBenchmark("ImportCsv/1000_wines_no_notes", importCsv, std::ref(w), false)->Unit(ms)->UseRealTime();
    // These row counts must match the keys writeRowFiles made.
    for (const int rows : {250, 500, 1000}) {
        const std::string n = std::to_string(rows);
        RegisterBenchmark(("ImportRows/own_columns/" + n).c_str(), importRows, std::ref(w), rows, false)
            ->Unit(ms)
            ->UseRealTime();
        RegisterBenchmark(("ImportRows/other_app_columns/" + n).c_str(), importRows, std::ref(w), rows, true)
            ->Unit(ms)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
