#pragma once
// Memory for a table of cellar records. A table is about 510 KB whatever the cellar holds; made
// with make_unique it is zero-filled by the program, every page of it, before the first record is
// read in. The memory calloc hands out for a block this large comes fresh from the system and is
// already zero, so a page is touched only when a record is written to it.

#include "ZozazeImage.h"

#include <memory>

struct ZozazeTableFree {
    void operator()(ZozazeTable* table) const noexcept;
};
using ZozazeTablePtr = std::unique_ptr<ZozazeTable, ZozazeTableFree>;

// A table whose slots are all zero (records are plain bytes, so zeroed memory is such a table).
ZozazeTablePtr NewZozazeTable();
