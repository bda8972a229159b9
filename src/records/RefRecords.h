#pragma once
// The fixed records of the reference library files, as small byte-array value types. The wine and
// vintage records also live, byte for byte, inside cellar records and wine entries; the field
// mix-ins below give all three the same accessors at their own base offsets, so a field is defined
// in exactly one place.

#include "base/Bytes.h"
#include "base/YearByte.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t RefNameSize = 48;
inline constexpr size_t RefWinerySize = 62;
inline constexpr size_t RefVintageSize = 8;
inline constexpr size_t RefWineSize = 32;
// Capacity of every name field of the reference files and of the records built from them.
inline constexpr size_t RefNameCapacity = 47;

// Type flags of a wine.
enum WineTypeFlag : uint8_t {
    WineRed = 1,
    WineWhite = 2,
    WineSparkling = 4,
    WineFortified = 8,
    WineTypeUnknown = 15,
};

// Fields of a wine record (32 bytes) found at offset Base of Owner::bytes.
template <class Owner, size_t Base> class RefWineFields {
public:
    uint16_t wineryIndex() const { return bytes::u16(p(), Base + 0); }
    void setWineryIndex(uint16_t v) { bytes::setU16(p(), Base + 0, v); }
    uint16_t labelIndex() const { return bytes::u16(p(), Base + 2); }
    void setLabelIndex(uint16_t v) { bytes::setU16(p(), Base + 2, v); }
    uint16_t varietyIndex() const { return bytes::u16(p(), Base + 4); }
    void setVarietyIndex(uint16_t v) { bytes::setU16(p(), Base + 4, v); }
    // Slot of the wine's first vintage; its vintages are firstVintage .. firstVintage + vintageCount - 1.
    uint16_t firstVintage() const { return bytes::u16(p(), Base + 6); }
    void setFirstVintage(uint16_t v) { bytes::setU16(p(), Base + 6, v); }
    uint8_t vintageCount() const { return bytes::u8(p(), Base + 8); }
    void setVintageCount(uint8_t v) { bytes::setU8(p(), Base + 8, v); }
    // The vintage the value refers to (in a cellar record: the vintage the record was added with).
    YearByte vintageAsValued() const { return bytes::i8(p(), Base + 9); }
    void setVintageAsValued(YearByte v) { bytes::setI8(p(), Base + 9, v); }
    uint8_t rating() const { return bytes::u8(p(), Base + 10); }
    void setRating(uint8_t v) { bytes::setU8(p(), Base + 10, v); }
    uint8_t typeFlags() const { return bytes::u8(p(), Base + 11); }
    void setTypeFlags(uint8_t v) { bytes::setU8(p(), Base + 11, v); }
    // Dollars per bottle.
    float value() const { return bytes::f32(p(), Base + 12); }
    void setValue(float v) { bytes::setF32(p(), Base + 12, v); }
    // Offset of the wine's notes in the details file (in a cellar record: its notes number).
    uint32_t notesOffset() const { return bytes::u32(p(), Base + 16); }
    void setNotesOffset(uint32_t v) { bytes::setU32(p(), Base + 16, v); }
    // The wine's merit; 0 means "use the rating".
    uint8_t wineMerit() const { return bytes::u8(p(), Base + 20); }
    void setWineMerit(uint8_t v) { bytes::setU8(p(), Base + 20, v); }
    uint16_t labelId() const { return bytes::u16(p(), Base + 21); }
    void setLabelId(uint16_t v) { bytes::setU16(p(), Base + 21, v); }
    // The year in which the value was set.
    YearByte referenceYear() const { return bytes::i8(p(), Base + 23); }
    void setReferenceYear(YearByte v) { bytes::setI8(p(), Base + 23, v); }

private:
    const uint8_t* p() const { return static_cast<const Owner*>(this)->bytes.data(); }
    uint8_t* p() { return static_cast<Owner*>(this)->bytes.data(); }
};

// Fields of a vintage record (8 bytes) found at offset Base of Owner::bytes.
template <class Owner, size_t Base> class RefVintageFields {
public:
    YearByte vintage() const { return bytes::i8(p(), Base + 0); }
    void setVintage(YearByte v) { bytes::setI8(p(), Base + 0, v); }
    // The year the wine is best.
    YearByte peak() const { return bytes::i8(p(), Base + 1); }
    void setPeak(YearByte v) { bytes::setI8(p(), Base + 1, v); }
    // Merit score; 0 means not rated. The reference files store it as a signed byte, the cellar
    // as an unsigned one; real scores are small, so both read the same.
    uint8_t merit() const { return bytes::u8(p(), Base + 2); }
    void setMerit(uint8_t v) { bytes::setU8(p(), Base + 2, v); }
    uint8_t gold() const { return bytes::u8(p(), Base + 3); }
    void setGold(uint8_t v) { bytes::setU8(p(), Base + 3, v); }
    uint8_t silver() const { return bytes::u8(p(), Base + 4); }
    void setSilver(uint8_t v) { bytes::setU8(p(), Base + 4, v); }
    uint8_t bronze() const { return bytes::u8(p(), Base + 5); }
    void setBronze(uint8_t v) { bytes::setU8(p(), Base + 5, v); }
    uint8_t trophies() const { return bytes::u8(p(), Base + 6); }
    void setTrophies(uint8_t v) { bytes::setU8(p(), Base + 6, v); }
    // Alcohol in tenths of a percent.
    uint8_t alcohol() const { return bytes::u8(p(), Base + 7); }
    void setAlcohol(uint8_t v) { bytes::setU8(p(), Base + 7, v); }

private:
    const uint8_t* p() const { return static_cast<const Owner*>(this)->bytes.data(); }
    uint8_t* p() { return static_cast<Owner*>(this)->bytes.data(); }
};

// A label name, grape variety or region name.
struct RefName {
    std::array<uint8_t, RefNameSize> bytes{};

    std::string name() const { return bytes::str(bytes.data(), 0, RefNameCapacity); }
    void setName(std::string_view text) { bytes::setStr(bytes.data(), 0, RefNameCapacity, text); }
};

struct RefWinery {
    std::array<uint8_t, RefWinerySize> bytes{};

    // Slot of the winery's region.
    uint16_t regionIndex() const { return bytes::u16(bytes.data(), 0); }
    void setRegionIndex(uint16_t v) { bytes::setU16(bytes.data(), 0, v); }
    std::string name() const { return bytes::str(bytes.data(), 2, RefNameCapacity); }
    void setName(std::string_view text) { bytes::setStr(bytes.data(), 2, RefNameCapacity, text); }
    // Byte offset of the winery's block in the details file; checked by the details reader.
    uint32_t detailsOffset() const { return bytes::u32(bytes.data(), 50); }
    void setDetailsOffset(uint32_t v) { bytes::setU32(bytes.data(), 50, v); }
};

// One vintage of one wine.
struct RefVintage : RefVintageFields<RefVintage, 0> {
    std::array<uint8_t, RefVintageSize> bytes{};
};

// One wine: a label of a winery, with its value for one vintage.
struct RefWine : RefWineFields<RefWine, 0> {
    std::array<uint8_t, RefWineSize> bytes{};
};

static_assert(sizeof(RefName) == RefNameSize);
static_assert(sizeof(RefWinery) == RefWinerySize);
static_assert(sizeof(RefVintage) == RefVintageSize);
static_assert(sizeof(RefWine) == RefWineSize);
