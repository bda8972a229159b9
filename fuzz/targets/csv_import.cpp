// A whole CSV file imported into an empty cellar, as the Import command does (the file is in
// memory; notes files are not written). The cellar must stay within its slots and load back.

#include "../FuzzSupport.h"
#include "store/ZozazeImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile csv("import.csv");
    Program& p = TheProgram().program;
    ZozazeStore& store = *p.store;
    store.header.InitZozazeHeader();
    csv.set(data, size);
    const ZozazeCsv::ImportResult r = p.csv->ImportCsv(csv.path());
    FUZZ_CHECK(r.added == store.count());
    FUZZ_CHECK(store.count() < ZozazeSlotCount);
    static auto again = std::make_unique<ZozazeTable>();
    const std::vector<uint8_t> image = WriteZozazeImage(store.header, *store.records);
    ZozazeHeader header;
    FUZZ_CHECK(ReadZozazeImage(image, header, *again) == ZozazeImageError::None);
    FUZZ_CHECK(header.recordCount() == store.count());
    return 0;
}
