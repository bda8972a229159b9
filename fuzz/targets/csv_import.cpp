// A whole CSV file imported into an empty cellar, as the Import command does (the file is in
// memory; notes files are not written). The cellar must hold exactly the wines added, within its
// slots; the cellar image round trip has a target of its own.

#include "../FuzzSupport.h"
#include "store/ZozazeImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile csv("import.csv");
    FUZZ_CHECK(TheProgram().openEmptyCellar());
    Program& p = TheProgram().program;
    ZozazeStore& store = *p.store;
    store.header.InitZozazeHeader();
    csv.set(data, size);
    const ZozazeCsv::ImportResult r = p.csv->ImportCsv(csv.path());
    FUZZ_CHECK(r.added == store.count());
    FUZZ_CHECK(store.count() < ZozazeSlotCount);
    for (int s = 1; s <= store.count(); ++s)
        FUZZ_CHECK(store.slot(s).quantity() >= 1);
    return 0;
}
