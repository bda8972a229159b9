/*
 * Reads and writes the fields of a cellar file's fixed-size header in place, each getter and
 * setter going through the byte helpers at a fixed offset into the header's byte array.
 * InitZozazeHeader fills the identifying fields of a new header, and setCurrentFormat stamps the
 * record layout that a save writes.
 */
#include "ZozazeHeader.h"

#include "Bytes.h"

namespace {
// Byte offsets inside the header. The five 16-bit section sizes start at kSections and fill bytes
// 19 to 28, which ends just before the format mark at 29.
constexpr size_t kSignature = 0, kHeaderSize = 11, kCount = 13, kRecordSize = 15, kSections = 19, kFormat = 29,
                 kNotice = 45;
}

std::string ZozazeHeader::signature() const { return bytes::str(bytes.data(), kSignature, 10); }
uint16_t ZozazeHeader::headerSize() const { return bytes::u16(bytes.data(), kHeaderSize); }
uint16_t ZozazeHeader::recordCount() const { return bytes::u16(bytes.data(), kCount); }
void ZozazeHeader::setRecordCount(uint16_t n) { bytes::setU16(bytes.data(), kCount, n); }
uint16_t ZozazeHeader::recordSize() const { return bytes::u16(bytes.data(), kRecordSize); }
uint16_t ZozazeHeader::sectionSize(int section) const {
    // Each section size is two bytes past the previous one, so section 3 is read at offset 19 + 2
    // * 3 = 25.
    return bytes::u16(bytes.data(), kSections + 2 * static_cast<size_t>(section));
}
uint16_t ZozazeHeader::formatMark() const { return bytes::u16(bytes.data(), kFormat); }
std::string ZozazeHeader::notice() const { return bytes::str(bytes.data(), kNotice, 80); }

void ZozazeHeader::InitZozazeHeader() {
    bytes::setStr(bytes.data(), kSignature, 10, "Zozaze");
    bytes::setU16(bytes.data(), kHeaderSize, ZozazeHeaderSize);
    bytes::setU16(bytes.data(), kCount, 0);
    bytes::setU16(bytes.data(), kRecordSize, ZozazeRecordSize);
    bytes::setStr(bytes.data(), kNotice, 80, ZozazeNoticeText);
}

void ZozazeHeader::setCurrentFormat() {
    bytes::setU16(bytes.data(), kRecordSize, ZozazeRecordSize);
    for (int i = 0; i < 5; ++i)
        bytes::setU16(bytes.data(), kSections + 2 * static_cast<size_t>(i), ZozazeSectionSizes[i]);
    // The format mark is set to 1 together with the section sizes, so a header written here reads
    // back as the current layout.
    bytes::setU16(bytes.data(), kFormat, 1);
}
