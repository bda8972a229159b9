/*
 * Gives named access to the 126-byte cellar header and decides whether a file's layout can be
 * read. acceptable() allows sections smaller than the current sizes, so storedRecordSize() can be
 * less than 510 and gives the step between records in the file. currentFormat() tells whether that
 * step equals the in-memory layout. InitZozazeHeader() and setCurrentFormat() together fill a
 * header for a new or saved file.
 */
#include "ZozazeHeader.h"

#include "base/Bytes.h"

namespace {
// The five section sizes are u16 values at 19, 21, 23, 25 and 27, and the format mark follows at
// 29.
constexpr size_t kSignature = 0, kHeaderSize = 11, kCount = 13, kRecordSize = 15, kSections = 19, kFormat = 29,
                 kNotice = 45;
}

std::string ZozazeHeader::signature() const {
    return bytes::str(bytes.data(), kSignature, 10);
}
uint16_t ZozazeHeader::headerSize() const {
    return bytes::u16(bytes.data(), kHeaderSize);
}
uint16_t ZozazeHeader::recordCount() const {
    return bytes::u16(bytes.data(), kCount);
}
void ZozazeHeader::setRecordCount(uint16_t n) {
    bytes::setU16(bytes.data(), kCount, n);
}
uint16_t ZozazeHeader::recordSize() const {
    return bytes::u16(bytes.data(), kRecordSize);
}
// A section number outside 0..4 reads as 0, and its write is dropped.
uint16_t ZozazeHeader::sectionSize(int section) const {
    if (section < 0 || section >= 5) return 0;
    return bytes::u16(bytes.data(), kSections + 2 * static_cast<size_t>(section));
}
uint16_t ZozazeHeader::formatMark() const {
    return bytes::u16(bytes.data(), kFormat);
}
std::string ZozazeHeader::notice() const {
    return bytes::str(bytes.data(), kNotice, 80);
}

void ZozazeHeader::setSignature(const std::string& text) {
    bytes::setStr(bytes.data(), kSignature, 10, text);
}
void ZozazeHeader::setHeaderSize(uint16_t n) {
    bytes::setU16(bytes.data(), kHeaderSize, n);
}
void ZozazeHeader::setRecordSize(uint16_t n) {
    bytes::setU16(bytes.data(), kRecordSize, n);
}
void ZozazeHeader::setSectionSize(int section, uint16_t n) {
    if (section >= 0 && section < 5) bytes::setU16(bytes.data(), kSections + 2 * static_cast<size_t>(section), n);
}
void ZozazeHeader::setFormatMark(uint16_t n) {
    bytes::setU16(bytes.data(), kFormat, n);
}

bool ZozazeHeader::acceptable() const {
    // The signature is compared by its length byte and the characters it counts; bytes::str would
    // clamp a damaged length byte, so the raw byte is checked first.
    if (bytes[kSignature] != 6 || signature() != "Zozaze") return false;
    // Both limits are inclusive: 1000 records or a record size of 510 still pass.
    if (recordSize() > ZozazeRecordSize || recordCount() > ZozazeCapacity) return false;
    for (int i = 0; i < 5; ++i)
        if (sectionSize(i) > ZozazeSectionSizes[static_cast<size_t>(i)]) return false;
    return true;
}

// Compares sizes only; the signature, count and format mark are not looked at.
bool ZozazeHeader::currentFormat() const {
    if (recordSize() != ZozazeRecordSize) return false;
    for (int i = 0; i < 5; ++i)
        if (sectionSize(i) != ZozazeSectionSizes[static_cast<size_t>(i)]) return false;
    return true;
}

// With the current sizes: 2 + 192 + 32 + 8 + 276 = 510.
size_t ZozazeHeader::storedRecordSize() const {
    size_t n = 0;
    for (int i = 0; i < 5; ++i)
        n += sectionSize(i);
    return n;
}

// Section sizes and the format mark are not written here; setCurrentFormat fills them.
void ZozazeHeader::InitZozazeHeader() {
    bytes::setStr(bytes.data(), kSignature, 10, "Zozaze");
    bytes::setU16(bytes.data(), kHeaderSize, ZozazeHeaderSize);
    bytes::setU16(bytes.data(), kCount, 0);
    bytes::setU16(bytes.data(), kRecordSize, ZozazeRecordSize);
    bytes::setStr(bytes.data(), kNotice, 80, ZozazeNoticeText);
}

// The header size, count, signature and notice are left as they are.
void ZozazeHeader::setCurrentFormat() {
    bytes::setU16(bytes.data(), kRecordSize, ZozazeRecordSize);
    for (int i = 0; i < 5; ++i)
        bytes::setU16(bytes.data(), kSections + 2 * static_cast<size_t>(i), ZozazeSectionSizes[i]);
    bytes::setU16(bytes.data(), kFormat, 1);
}
