#pragma once
// A reference file mapped read-only. A short call of vintaro-tool looks at a few records of a
// library of a megabyte: mapped, only the pages it touches are brought in, straight from the
// file cache, where reading copies the whole of every file into fresh memory first.
//
// A mapped file that another program truncates while it is mapped would fault on access, so only
// the short-lived tool maps; the window reads its library once into its tables.

#include <cstddef>
#include <cstdint>

class RefFileMap {
public:
    RefFileMap() = default;
    ~RefFileMap();
    RefFileMap(const RefFileMap&) = delete;
    RefFileMap& operator=(const RefFileMap&) = delete;

    // Maps the whole records of the open file `fd`, at most maxRecords of recordSize bytes. False
    // when the file cannot be mapped (the caller reads it instead); an empty file maps no records.
    bool map(int fd, size_t recordSize, int maxRecords);
    void unmap();
    const uint8_t* data() const { return static_cast<const uint8_t*>(m_address); }
    int records() const { return m_records; }

private:
    void* m_address = nullptr;
    size_t m_length = 0;
    int m_records = 0;
};
