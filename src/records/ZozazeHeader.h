#pragma once
// The 126-byte header at the start of every cellar file.

#include <array>
#include <cstdint>
#include <string>

inline constexpr size_t ZozazeHeaderSize = 126;
inline constexpr size_t ZozazeRecordSize = 510;
inline constexpr int ZozazeCapacity = 1000;
// Record slots in memory: slot 0 is unused, slots 1..ZozazeCapacity hold the records.
inline constexpr int ZozazeSlotCount = ZozazeCapacity + 1;
// The sizes of the five record sections of the current format.
inline constexpr std::array<uint16_t, 5> ZozazeSectionSizes = {2, 192, 32, 8, 276};
// Where each section starts inside a record.
inline constexpr std::array<uint16_t, 5> ZozazeSectionOffsets = {0, 2, 194, 226, 234};
// The product's notice, stored in every cellar header and copied into the settings file.
inline constexpr const char* ZozazeNoticeText = "The Vintaro Zozaze wine cellar file.";

struct ZozazeHeader {
    std::array<uint8_t, ZozazeHeaderSize> bytes{};

    std::string signature() const;
    uint16_t headerSize() const;
    uint16_t recordCount() const;
    void setRecordCount(uint16_t n);
    uint16_t recordSize() const;
    uint16_t sectionSize(int section) const; // section 0..4
    uint16_t formatMark() const;
    std::string notice() const;

    void setSignature(const std::string& text); // cut to 10 characters
    void setHeaderSize(uint16_t n);
    void setRecordSize(uint16_t n);
    void setSectionSize(int section, uint16_t n); // section 0..4
    void setFormatMark(uint16_t n);

    // The checks a header must pass before any record is read: record size at most 510, the
    // signature exactly "Zozaze" (length byte included, letter case counts), at most 1000 records
    // and no section larger than its current size. The header size and the notice are not checked.
    bool acceptable() const;
    // Record size and all five section sizes equal the current ones.
    bool currentFormat() const;
    // Bytes one record takes in the file: the sum of the five section sizes.
    size_t storedRecordSize() const;

    // Signature "Zozaze", header size 126, count 0, record size 510 and the notice; other fields kept.
    void InitZozazeHeader();
    // Record size, section sizes and format mark of the current format, as every save writes them.
    void setCurrentFormat();
};
