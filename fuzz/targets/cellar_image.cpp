// A cellar file as bytes: read, written back, read again. What was read must survive the round
// trip unchanged, and the second image must equal the first written one.

#include "../FuzzSupport.h"
#include "store/ZozazeImage.h"

#include <algorithm>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto slots = std::make_unique<ZozazeTable>();
    static auto again = std::make_unique<ZozazeTable>();
    ZozazeHeader header;
    const ZozazeImageError e = ReadZozazeImage(std::span<const uint8_t>(data, size), header, *slots);
    if (e != ZozazeImageError::None && e != ZozazeImageError::Truncated) return 0;
    FUZZ_CHECK(header.recordCount() <= ZozazeSlotCount - 1);
    const std::vector<uint8_t> image = WriteZozazeImage(header, *slots);
    ZozazeHeader header2;
    FUZZ_CHECK(ReadZozazeImage(image, header2, *again) == ZozazeImageError::None);
    FUZZ_CHECK(header2.recordCount() == header.recordCount());
    for (int s = 1; s <= header.recordCount(); ++s)
        FUZZ_CHECK((*slots)[static_cast<size_t>(s)].bytes == (*again)[static_cast<size_t>(s)].bytes);
    FUZZ_CHECK(WriteZozazeImage(header2, *again) == image);
    return 0;
}
