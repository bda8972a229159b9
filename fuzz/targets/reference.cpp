// One file of the reference library (which one: REFERENCE_FILE, 0 labels, 1 varieties, 2 wineries,
// 3 regions, 4 vintages, 5 wines), the others valid: loaded as at start, then the Wine and Winery
// Reference lists, a look-up of each listed wine, its value estimate and its winery sentence.

#include "../FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Program& p = TheProgram().program;
    MiniReference& mini = TheMiniReference();
    // The other files are put in place once and stay valid; only this one changes per input.
    static const bool restored = (mini.restore(p), true);
    (void)restored;
    mini.file(REFERENCE_FILE).set(data, size);
    p.env.CurrentYear = 2026;
    p.env.CurrentYearByte = YearToByte(2026);
    p.reference->LoadReferenceDatabase();
    const ReferenceDatabase& ref = *p.reference;
    p.lists->setCurrentPage(ZozazeLists::ReferencePage);
    p.lists->RefreshReferenceList(ZozazeLists::MatchAllFilter());
    p.lists->setCurrentPage(ZozazeLists::WineryPage);
    p.lists->RefreshWineryList(ZozazeLists::MatchAllFilter());
    for (int w = 1; w <= ref.wineCount(); ++w) {
        const RefWine wine = ref.wine(w);
        const VintageRange range = ref.vintageRange(wine);
        for (int v = range.first; v < range.end; ++v)
            (void)ref.EstimateValue(wine, ref.vintage(v));
        (void)ref.wineryName(wine.wineryIndex());
        (void)ref.wineryRegionName(wine.wineryIndex());
        (void)ref.labelName(wine.labelIndex());
        (void)ref.varietyName(wine.varietyIndex());
    }
    int at = 0;
    for (int n = 0; n < 2 && (at = p.lists->FindReferenceWine(ZozazeLists::MatchAllFilter(), WalkReference, at)); ++n)
        (void)p.lists->EstimateFromReference(p.store->CurrentWine);
    return 0;
}
