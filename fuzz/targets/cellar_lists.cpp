// A cellar as the program opens it, then what every page does with it: the cellar list with the
// match-all selection and with one made of the record's own names, the name lists, a sort by the
// column the first byte names, and the history text of each record.
//
// An image in an older format can give a thousand records from a few kilobytes (its records may be
// a byte long). Every list works record by record, so the first hundred records are kept and the
// rest dropped: enough for every path, and the list limit is set lower so that its path is reached
// too. Reading a full cellar is the cellar_image target's work.

#include "../FuzzSupport.h"
#include "store/ZozazeImage.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Program& p = TheProgram().program;
    ZozazeStore& store = *p.store;
    const int column = data[0] % (ZozazeLists::ZozazeColumns + 1);
    store.header.InitZozazeHeader();
    const ZozazeImageError e =
        ReadZozazeImage(std::span<const uint8_t>(data + 1, size - 1), store.header, *store.records);
    if (e != ZozazeImageError::None && e != ZozazeImageError::Truncated) return 0;
    constexpr int kKept = 100;
    p.env.settings.setListLimit(kKept / 2);
    for (int s = kKept + 1; s <= store.count(); ++s)
        store.slot(s).clear();
    if (store.count() > kKept) store.header.setRecordCount(kKept);
    p.lists->RefreshZozazeList(ZozazeLists::MatchAllFilter());
    if (store.count() > 0) {
        WineEntry filter = ZozazeLists::MatchAllFilter();
        const ZozazeRecord& r = store.slot(1);
        filter.setWinery(r.winery());
        filter.setLabel(r.label());
        filter.setVintage(r.vintage());
        p.lists->RefreshZozazeList(filter);
    }
    (void)store.ZozazeNameLists();
    p.lists->SortZozaze(column);
    for (int s = 1; s <= store.count(); ++s) {
        (void)StockHistoryText(store.slot(s));
        (void)store.slot(s).displayLine();
    }
    // A record is found again in its own slot, or not at all when another has the same numbers.
    // Finding walks the whole cellar; the first, middle and last records are enough.
    for (const int s : {1, (store.count() + 1) / 2, store.count()}) {
        if (s < 1) continue;
        const int found = store.FindRecord(store.slot(s).recordNumber(), store.slot(s).notesNumber());
        FUZZ_CHECK(found == s || found == 0);
    }
    return 0;
}
