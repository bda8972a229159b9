#pragma once
// A whole cellar file as bytes: the header followed by the records. Reading checks the header,
// accepts the current and the older (smaller-section) formats and never reads past the image;
// writing always produces the current format. The file operations around them live elsewhere.

#include "records/ZozazeHeader.h"
#include "records/ZozazeRecord.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The records of the open cellar: slot 0 is unused, slots 1..record count are in use. About 510 KB,
// so its owner keeps it on the heap.
using ZozazeTable = std::array<ZozazeRecord, ZozazeSlotCount>;

enum class ZozazeImageError {
    None,
    ShortHeader, // fewer than 126 bytes: the header cannot be read
    Header,      // the header failed its checks; nothing was loaded
    Truncated,   // the image ends inside the records; the whole records before that were loaded
};

// Reads a cellar image into header and slots.
// - ShortHeader, Header: header and slots are left as they were.
// - None: header is the image's header; all slots are cleared and slots 1..count filled. Records of
//   an older format are read section by section into their places, fields they lack stay zero.
// - Truncated: as None, but only the whole records present are loaded and the header's record
//   count is lowered to their number, so slots 1..count are always valid.
// A header that claims records but gives them no bytes at all (every section size 0) cannot have
// been written by any format and is rejected as Header.
ZozazeImageError ReadZozazeImage(std::span<const uint8_t> image, ZozazeHeader& header, ZozazeTable& slots);

// Empties slot 0 and the slots from `first` on: what a read leaves beside the records it loaded.
void ClearSlotsFrom(ZozazeTable& slots, size_t first);

// Sets the current format in header (record size, section sizes, format mark) and returns the
// header followed by slots 1..record count (at most 1000), 510 bytes each.
std::vector<uint8_t> WriteZozazeImage(ZozazeHeader& header, const ZozazeTable& slots);
