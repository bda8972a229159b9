#include "ZozazeTableMemory.h"

#include <cstdlib>
#include <new>
#include <type_traits>

// The records are bytes and nothing else, so memory that holds zeros is a table of empty records.
static_assert(std::is_trivially_copyable_v<ZozazeRecord> && std::is_trivially_destructible_v<ZozazeTable>);

void ZozazeTableFree::operator()(ZozazeTable* table) const noexcept {
    std::free(table);
}

ZozazeTablePtr NewZozazeTable() {
    void* memory = std::calloc(1, sizeof(ZozazeTable));
    if (!memory) throw std::bad_alloc();
    return ZozazeTablePtr(static_cast<ZozazeTable*>(memory));
}
