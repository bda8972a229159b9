/*
 * Maps a file's whole records read-only with mmap, capped at a record count; each map first drops
 * any earlier mapping, and unmap (also run by the destructor) resets pointer, length and count
 * together.
 */
#include "RefFileMap.h"

#include <algorithm>
#include <sys/mman.h>
#include <sys/stat.h>

RefFileMap::~RefFileMap() {
    unmap();
}

void RefFileMap::unmap() {
    if (m_address) ::munmap(m_address, m_length);
    m_address = nullptr;
    m_length = 0;
    m_records = 0;
}

bool RefFileMap::map(int fd, size_t recordSize, int maxRecords) {
    unmap();
    struct stat st {};
    if (recordSize == 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return false;
    // A 1000-byte file of 64-byte records with maxRecords 100 gives 15 records; the trailing 40
    // bytes stay unmapped.
    const size_t records = std::min(static_cast<size_t>(st.st_size) / recordSize, static_cast<size_t>(maxRecords));
    // A zero-length mmap fails, so an empty file succeeds with no records.
    if (records == 0) return true;
    void* address = ::mmap(nullptr, records * recordSize, PROT_READ, MAP_PRIVATE, fd, 0);
    if (address == MAP_FAILED) return false;
    m_address = address;
    m_length = records * recordSize;
    m_records = static_cast<int>(records);
    return true;
}
