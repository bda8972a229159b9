// Timing of the printed reports (Google Benchmark, offscreen Qt): the cellar inventory of 1,000
// wines with their notes written to a PDF file, the wine reference report (3 vintages per wine,
// winery details and notes) of the whole shipped library and of the full-capacity made-up library
// to a PDF file, and the preview window from the command to its first page on screen.
//
// The world is built once in main, in a temporary program directory removed at the end.

#include "../CountingDialog.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "program/Program.h"
#include "refgen/RefGenerator.h"
#include "services/ReportContents.h"
#include "services/qt/ReportRenderer.h"
#include "store/ZozazeLists.h"
#include "window/ReportForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Holds a program, its cellar and the report contents that the benchmarks render. main builds one
// world on the made-up library and one on the shipped library.
struct World {
    std::string dir;
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    CountingDialog dialog;
    std::unique_ptr<Program> program;
    std::unique_ptr<ReportContents> contents;

    // With `shipped`, the program's own library instead of the full-capacity one.
    bool build(bool shipped = false) {
        std::string templ = (std::filesystem::temp_directory_path() / "vintaro-reportbench-XXXXXX").string();
        if (!mkdtemp(templ.data())) return false;
        dir = templ + "/";
        std::string error;
        if (shipped) {
            std::error_code ec;
            // The shipped library is copied whole, and any copy error ends the build.
            std::filesystem::copy(VINTARO_SHIPPED_REF, dir + "Ref", std::filesystem::copy_options::recursive, ec);
            if (ec) return false;
        } else {
            std::filesystem::create_directories(dir + "Ref");
            if (!refbuild::GenerateReferenceLibrary(dir + "Ref/", error)) {
                std::fprintf(stderr, "cannot generate the library: %s\n", error.c_str());
                return false;
            }
        }
        program = std::make_unique<Program>(clock);
        program->errors.setDialog(&dialog);
        program->startUp(dir + "vintaro", {.debugLog = false});
        // A shipped library only needs some wines, but the made-up one must be full.
        if (program->reference->wineCount() == 0 || (!shipped && program->reference->wineCount() != RefWineMax))
            return false;

        // A cellar of the newest vintages of 1,000 reference wines, each with a notes file.
        ZozazeStore& store = *program->store;
        store.syncNotes = false;
        store.CreateEmptyZozaze(dir + "Zozazes/Bench.clr");
        // For the shipped world this loop runs no times, so its cellar stays empty. Only the
        // made-up world gets the 1,000 wines, each one with notes.
        for (int i = 1; i <= (shipped ? 0 : ZozazeCapacity); ++i) {
            WineEntry f = ZozazeLists::MatchAllFilter();
            char label[32];
            std::snprintf(label, sizeof label, "Label %04d", (i * 37) % RefWineMax + 1);
            f.setLabel(label);
            // AddWine adds the wine this find just located, so a wine that is not found ends the
            // build.
            if (!program->lists->FindReferenceWine(f, WalkReference, 0)) return false;
            if (!store.AddWine(static_cast<uint16_t>(1 + i % 12), 12, "Rack " + std::to_string(i % 40), "750 ml",
                               "07 Mar 2026", 0.0f,
                               "Bright cherry and plum, a little spice.\r\nLong finish, fine tannin. Drink with lamb."))
                return false;
        }
        if (!store.SaveZozaze()) return false;
        SettingsRecord& s = program->env.settings;
        // The inventory prints each wine's notes. The reference report prints notes and winery
        // details, and with the count flag at 3 it prints three vintages per wine.
        s.setZozazeReportFlag(FlagWineNotes, 1);
        for (int f : {FlagWineNotes, FlagWineryDetails})
            s.setReferenceReportFlag(f, 1);
        s.setReferenceReportFlag(FlagCount, 3);
        // The contents are made last, from the store, lists, library and settings set up above.
        contents =
            std::make_unique<ReportContents>(store, *program->lists, *program->reference, program->details, s, clock);
        return dialog.shown == 0;
    }

    ~World() {
        // The contents are released before the store they were made from is closed, and the
        // directory is removed last.
        contents.reset();
        if (program) program->store->CloseZozaze();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

void reportToPdf(benchmark::State& state, World& w, int kind) {
    // kind serves as both the settings' report page and the report that is set up: ReportZozaze
    // for the inventory, ReportWineReference for the library report.
    w.program->env.settings.setReportPage(kind);
    // Every page filter is set to match everything, so no filter left from earlier narrows the
    // report.
    w.program->lists->PageFilters.fill(ZozazeLists::MatchAllFilter());
    const std::string out = w.dir + "report.pdf";
    // One renderer serves every iteration, and SetUpReport rebuilds the contents before each PDF.
    // The pages and bytes counters come from the last file written.
    ReportRenderer renderer(*w.contents, w.program->env.paths.ImagesDir);
    for (auto _ : state) {
        w.contents->SetUpReport(kind);
        std::string error;
        if (!WriteReportPdf(renderer, out, w.contents->jobTitle, error)) state.SkipWithError(error.c_str());
    }
    state.counters["pages"] = renderer.pageCount();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}

// From the preview command to the preview window shown with its first page drawn.
void previewFirstPage(benchmark::State& state, World& w) {
    w.program->env.settings.setReportPage(0);
    w.program->lists->PageFilters.fill(ZozazeLists::MatchAllFilter());
    // The form and its parent live for the whole benchmark.
    QWidget parent;
    TReportForm form(*w.program, &parent);
    for (auto _ : state) {
        QElapsedTimer clock;
        double shown = 0;
        // A zero-delay timer fires only once an event loop runs, which here is inside Preview.
        // When the handler finds the dialog, it draws pending events, takes the time and rejects
        // the dialog so Preview returns. If no dialog exists when the timer fires, shown stays 0,
        // and so does the iteration's time.
        QTimer::singleShot(0, [&] {
            if (QPrintPreviewDialog* d = form.previewDialog()) {
                QApplication::processEvents();
                shown = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                d->reject();
            }
        });
        // The clock starts after the timer is queued, so only SetUpReport and Preview are timed.
        clock.start();
        form.contents().SetUpReport(ReportZozaze);
        form.Preview();
        // Manual time records the moment the first page was drawn, not the whole Preview call.
        state.SetIterationTime(shown);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform must be set before QApplication is created, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    World w, shipped;
    // The shipped world is built only if the first one was, and each world has its own temporary
    // directory.
    if (!w.build() || !shipped.build(true)) {
        std::fprintf(stderr, "cannot build the benchmark worlds\n");
        return 1;
    }
    // The lambdas hold w and shipped by reference, and both live until main returns, after the
    // runs.
    benchmark::RegisterBenchmark("ReportPdf/inventory_1000_wines_with_notes", [&](benchmark::State& s) {
        reportToPdf(s, w, ReportZozaze);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReportPdf/reference_shipped_library", [&](benchmark::State& s) {
        reportToPdf(s, shipped, ReportWineReference);
    })->Unit(benchmark::kMillisecond);
    // The full-capacity reference report runs a fixed three iterations.
    benchmark::RegisterBenchmark("ReportPdf/reference_full_capacity_library",
                                 [&](benchmark::State& s) { reportToPdf(s, w, ReportWineReference); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Preview/first_page_inventory_1000",
                                 [&](benchmark::State& s) { previewFirstPage(s, w); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
