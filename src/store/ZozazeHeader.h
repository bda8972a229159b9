#pragma once
// The 126-byte header at the start of every cellar file.

#include <array>
#include <cstdint>
#include <string>

inline constexpr size_t ZozazeHeaderSize = 126;
inline constexpr size_t ZozazeRecordSize = 510;
inline constexpr int ZozazeCapacity = 1000;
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

    // Signature "Zozaze", header size 126, count 0, record size 510 and the notice; other fields kept.
    void InitZozazeHeader();
    // Record size, section sizes and format mark of the current format, as every save writes them.
    void setCurrentFormat();
};
