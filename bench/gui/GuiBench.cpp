// Timing of the main window's list grids (Google Benchmark, offscreen Qt): the cellar grid filled
// with 999 rows and the Wine Reference grid with its 100 rows, through the window's own list
// refresh, on the full-capacity made-up reference library and a cellar of 999 of its wines.
//
// The world is built once in main, in a temporary program directory removed at the end.

#include "../CountingDialog.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "program/Program.h"
#include "refgen/RefGenerator.h"
#include "store/ZozazeLists.h"
#include "window/BgndInitThread.h"
#include "window/MainForm.h"
#include "window/ReferencePage.h"
#include "window/StringAlignGrid.h"
#include "window/ZozazePage.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int CellarRows = 999;

struct World {
    std::string dir;
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    CountingDialog dialog;
    std::unique_ptr<Program> program;
    std::unique_ptr<TMainForm> form;

    bool build() {
        std::string templ = (std::filesystem::temp_directory_path() / "vintaro-guibench-XXXXXX").string();
        if (!mkdtemp(templ.data())) return false;
        dir = templ + "/";
        std::filesystem::create_directories(dir + "Ref");
        std::string error;
        if (!refbuild::GenerateReferenceLibrary(dir + "Ref/", error)) {
            std::fprintf(stderr, "cannot generate the library: %s\n", error.c_str());
            return false;
        }
        program = std::make_unique<Program>(clock);
        program->errors.setDialog(&dialog);
        program->startUp(dir + "vintaro", {.debugLog = false});
        if (program->reference->wineCount() != RefWineMax) return false;

        // A cellar of the newest vintages of 999 reference wines.
        ZozazeStore& store = *program->store;
        store.CreateEmptyZozaze(dir + "Zozazes/Bench.clr");
        ZozazeLists lookUp(store, *program->reference, program->env.estimate());
        for (int i = 1; i <= CellarRows; ++i) {
            WineEntry f = ZozazeLists::MatchAllFilter();
            char label[32];
            std::snprintf(label, sizeof label, "Label %04d", (i * 37) % RefWineMax + 1);
            f.setLabel(label);
            if (!lookUp.FindReferenceWine(f, WalkReference, 0)) return false;
            if (!store.AddWine(static_cast<uint16_t>(1 + i % 12), 12, "Rack " + std::to_string(i % 40), "750 ml",
                               "07 Mar 2026", 0.0f, ""))
                return false;
        }

        form = std::make_unique<TMainForm>(*program);
        form->resize(TMainForm::DefaultSize);
        form->show();
        QApplication::processEvents();
        return dialog.shown == 0;
    }

    ~World() {
        form.reset();
        if (program) program->store->CloseZozaze();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

// The cellar list rebuilt into the grid: heading, 999 rows with their colours, status line.
void cellarGrid(benchmark::State& state, World& w, bool paint) {
    w.form->ShowPage(TMainForm::PageZozaze);
    TStringAlignGrid* grid = w.form->TabSheetZozaze->StringGridZozazeWines;
    for (auto _ : state) {
        w.form->refreshZozazeList();
        if (paint) grid->viewport()->repaint();
    }
    state.counters["rows"] = grid->rowCount() - 1;
    if (grid->rowCount() - 1 != CellarRows) state.SkipWithError("the grid did not fill");
}

// The Wine Reference page re-listed with nothing typed: 100 rows of 5,000 wines.
void referenceGrid(benchmark::State& state, World& w, bool paint) {
    w.form->ShowPage(TMainForm::PageReference);
    TStringAlignGrid* grid = w.form->TabSheetRef->StringGridAddWineWines;
    for (auto _ : state) {
        w.form->RefreshPageList();
        if (paint) grid->viewport()->repaint();
    }
    state.counters["rows"] = grid->rowCount() - 1;
}

// The program's start with the full-capacity library and the 999-wine cellar as its last cellar:
// start-up, the window created and shown (to its first idle moment), then, with the real 100 ms
// timer running, until the start-up loader has filled the name lists. Each iteration is a fresh
// Program and window; the two figures are reported as counters (milliseconds, mean per iteration).
void startUp(benchmark::State& state, World& w) {
    // The world's own window and cellar make way: a cellar is open in one program at a time.
    w.form.reset();
    w.program->store->CloseZozaze();
    double shownMs = 0, loadedMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto program = std::make_unique<Program>(w.clock);
        program->errors.setDialog(&w.dialog);
        program->startUp(w.dir + "vintaro", {.debugLog = false});
        program->env.settings.setCurrentCellar(w.dir + "Zozazes/Bench.clr");
        auto form = std::make_unique<TMainForm>(*program);
        form->FormCreate();
        form->show();
        QApplication::processEvents(); // the first idle moment: the window is shown
        shownMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        while ((!form->loader() || !form->loader()->isFinished()) && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        loadedMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (!form->loader() || !form->loader()->isFinished()) state.SkipWithError("the loader did not finish");
        form.reset();
        program->store->CloseZozaze();
    }
    state.counters["shown_ms"] = benchmark::Counter(shownMs, benchmark::Counter::kAvgIterations);
    state.counters["lists_ms"] = benchmark::Counter(loadedMs, benchmark::Counter::kAvgIterations);
}

#ifdef VINTARO_SHIPPED_DATA
// The program's start on what it ships: the shipped library, the sample cellar as the last cellar
// (the first run's default), from a fresh Program to the window shown (its first idle moment).
// One start per repetition, so that the median over the repetitions is the median start.
void startUpShipped(benchmark::State& state, World& w) {
    w.form.reset();
    w.program->store->CloseZozaze();
    namespace fs = std::filesystem;
    std::string templ = (fs::temp_directory_path() / "vintaro-guibench-shipped-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = templ + "/";
    std::error_code ec;
    for (const char* sub : {"Ref", "Zozazes", "Text", "Images"})
        fs::copy(fs::path(VINTARO_SHIPPED_DATA) / sub, dir + sub, fs::copy_options::recursive, ec);
    fs::remove(dir + "Ref/Vintaro.reg", ec);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto program = std::make_unique<Program>(w.clock);
        program->errors.setDialog(&w.dialog);
        program->startUp(dir + "vintaro", {.debugLog = false});
        auto form = std::make_unique<TMainForm>(*program);
        form->FormCreate();
        form->show();
        QApplication::processEvents(); // the first idle moment: the window is shown
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (program->store->count() == 0) state.SkipWithError("the sample cellar did not open");
        form.reset();
        program->store->CloseZozaze();
    }
    fs::remove_all(dir, ec);
}
#endif

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    World w;
    if (!w.build()) {
        std::fprintf(stderr, "cannot build the benchmark world (%d errors)\n", w.dialog.shown);
        return 1;
    }
    using benchmark::RegisterBenchmark;
    const auto ms = benchmark::kMillisecond;
    RegisterBenchmark("CellarGrid/999_rows", cellarGrid, std::ref(w), false)->Unit(ms);
    RegisterBenchmark("CellarGrid/999_rows_painted", cellarGrid, std::ref(w), true)->Unit(ms);
    RegisterBenchmark("ReferenceGrid/100_rows", referenceGrid, std::ref(w), false)->Unit(ms);
    RegisterBenchmark("ReferenceGrid/100_rows_painted", referenceGrid, std::ref(w), true)->Unit(ms);
    RegisterBenchmark("StartUp/full_library_999_wines", startUp, std::ref(w))->Unit(ms)->Iterations(5);
#ifdef VINTARO_SHIPPED_DATA
    RegisterBenchmark("StartUp/shipped_library_window_shown", startUpShipped, std::ref(w))
        ->Unit(ms)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
