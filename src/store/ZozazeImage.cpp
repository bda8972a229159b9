#include "ZozazeImage.h"

#include <algorithm>

void ClearSlotsFrom(ZozazeTable& slots, size_t first) {
    slots[0].clear();
    for (size_t n = first; n < slots.size(); ++n)
        slots[n].clear();
}

ZozazeImageError ReadZozazeImage(std::span<const uint8_t> image, ZozazeHeader& header, ZozazeTable& slots) {
    if (image.size() < ZozazeHeaderSize) return ZozazeImageError::ShortHeader;
    ZozazeHeader read;
    std::copy_n(image.begin(), ZozazeHeaderSize, read.bytes.begin());
    if (!read.acceptable()) return ZozazeImageError::Header;
    const size_t stride = read.storedRecordSize();
    const size_t count = read.recordCount();
    if (count > 0 && stride == 0) return ZozazeImageError::Header;

    const bool current = read.currentFormat();
    const std::span<const uint8_t> body = image.subspan(ZozazeHeaderSize);
    const size_t whole = count == 0 ? 0 : std::min(count, body.size() / stride);
    // Every byte of every slot is written once: a loaded record over its slot, zeros elsewhere.
    for (size_t n = 0; n < whole; ++n) {
        const uint8_t* src = body.data() + n * stride;
        ZozazeRecord& slot = slots[n + 1];
        if (current) {
            std::copy_n(src, ZozazeRecordSize, slot.bytes.begin());
            continue;
        }
        // Older files wrote each section shorter; put every piece at its section's start and
        // leave the rest of the section empty.
        for (size_t s = 0; s < ZozazeSectionSizes.size(); ++s) {
            const size_t size = read.sectionSize(static_cast<int>(s));
            const auto start = slot.bytes.begin() + ZozazeSectionOffsets[s];
            std::copy_n(src, size, start);
            // A byte value, so that the fill is one memset and not a loop over the bytes.
            std::fill(start + size, start + ZozazeSectionSizes[s], uint8_t{0});
            src += size;
        }
    }
    ClearSlotsFrom(slots, whole + 1);
    header = read;
    if (whole < count) {
        header.setRecordCount(static_cast<uint16_t>(whole));
        return ZozazeImageError::Truncated;
    }
    return ZozazeImageError::None;
}

std::vector<uint8_t> WriteZozazeImage(ZozazeHeader& header, const ZozazeTable& slots) {
    header.setCurrentFormat();
    if (header.recordCount() > ZozazeCapacity) header.setRecordCount(ZozazeCapacity);
    const size_t count = header.recordCount();
    std::vector<uint8_t> image;
    image.reserve(ZozazeHeaderSize + count * ZozazeRecordSize);
    image.insert(image.end(), header.bytes.begin(), header.bytes.end());
    for (size_t n = 1; n <= count; ++n)
        image.insert(image.end(), slots[n].bytes.begin(), slots[n].bytes.end());
    return image;
}
