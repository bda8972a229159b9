// The settings file ("Vintaro.reg") as the start reads it, then every value the program takes
// from it: rates, pages, limits, column widths, user labels, the current cellar; and the lists and
// value estimates of the small reference library, which use the rates and limits.

#include "../FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file("Vintaro.reg");
    Program& p = TheProgram().program;
    Environment& env = p.env;
    static const bool loaded = [&p] {
        TheMiniReference().restore(p);
        p.env.CurrentYear = 2026;
        p.env.CurrentYearByte = YearToByte(2026);
        p.reference->LoadReferenceDatabase();
        return true;
    }();
    (void)loaded;
    file.set(data, size);
    env.paths.SettingsPath = file.path();
    env.LoadSettings();
    const SettingsRecord& s = env.settings;
    volatile double sink = 0;
    for (int r = 1; r <= 5; ++r)
        sink = sink + s.rate(r);
    sink = sink + s.lastPage() + s.reportPage() + s.vintagesPerWine() + s.listLimit() + s.wineNotesOption();
    for (int c = 0; c < ColumnWidthCount; ++c)
        sink = sink + s.columnWidth(c);
    sink = sink + static_cast<double>(s.currentCellar().size() + s.userLabel1Name().size() + s.userLabel2Name().size() +
                                      s.userLabel1Default().size() + s.userLabel2Default().size());
    (void)sink;
    p.lists->setCurrentPage(ZozazeLists::ReferencePage);
    p.lists->RefreshReferenceList(ZozazeLists::MatchAllFilter());
    p.lists->setCurrentPage(ZozazeLists::WineryPage);
    p.lists->RefreshWineryList(ZozazeLists::MatchAllFilter());
    const ReferenceDatabase& ref = *p.reference;
    for (int w = 1; w <= ref.wineCount(); ++w) {
        const VintageRange range = ref.vintageRange(ref.wine(w));
        for (int v = range.first; v < range.end; ++v)
            (void)ref.EstimateValue(ref.wine(w), ref.vintage(v));
    }
    return 0;
}
