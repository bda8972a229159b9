// The winery and region details file ("AusWine.hxt"): the first four bytes are the offset read
// from, the rest is the file. The winery block there, the details and notes texts, a sentence, and
// the wine notes at the same offset, as the pages ask for them.

#include "../FuzzSupport.h"
#include "base/Bytes.h"
#include "reference/WineryDetails.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static MemoryFile file("AusWine.hxt");
    Program& p = TheProgram().program;
    WineryDetailsReader& details = p.details;
    const uint32_t offset = bytes::u32(data, 0);
    file.set(data + 4, size - 4);
    p.env.paths.DetailsFile = file.path();
    details.CloseDetailsFile();
    details.ForgetWineryDetails();
    (void)details.ShowWineryDetails(offset);
    (void)details.WinerySentence(offset, "Winery", "Region");
    for (int option = 0; option < 3; ++option)
        (void)details.ReadWineNotes(offset, option == 1, option);
    (void)details.ReadNotes(offset, file.path(), true, 0);
    details.CloseDetailsFile();
    return 0;
}
