#pragma once
// Little-endian field access on byte buffers, and the length-prefixed 8-bit strings ("string[n]")
// that every record and file of the program uses. Records are plain byte arrays; these helpers are
// the only way fields are read or written, so no struct layout or host byte order is ever assumed.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bytes {

inline uint8_t u8(const uint8_t* p, size_t off) {
    return p[off];
}
inline int8_t i8(const uint8_t* p, size_t off) {
    return static_cast<int8_t>(p[off]);
}
inline uint16_t u16(const uint8_t* p, size_t off) {
    return static_cast<uint16_t>(p[off] | (p[off + 1] << 8));
}
inline uint32_t u32(const uint8_t* p, size_t off) {
    return static_cast<uint32_t>(p[off]) | (static_cast<uint32_t>(p[off + 1]) << 8) |
           (static_cast<uint32_t>(p[off + 2]) << 16) | (static_cast<uint32_t>(p[off + 3]) << 24);
}
inline int32_t i32(const uint8_t* p, size_t off) {
    return static_cast<int32_t>(u32(p, off));
}
inline float f32(const uint8_t* p, size_t off) {
    uint32_t bits = u32(p, off);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

inline void setU8(uint8_t* p, size_t off, uint8_t v) {
    p[off] = v;
}
inline void setI8(uint8_t* p, size_t off, int8_t v) {
    p[off] = static_cast<uint8_t>(v);
}
inline void setU16(uint8_t* p, size_t off, uint16_t v) {
    p[off] = static_cast<uint8_t>(v);
    p[off + 1] = static_cast<uint8_t>(v >> 8);
}
inline void setU32(uint8_t* p, size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[off + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void setI32(uint8_t* p, size_t off, int32_t v) {
    setU32(p, off, static_cast<uint32_t>(v));
}
inline void setF32(uint8_t* p, size_t off, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    setU32(p, off, bits);
}

// string[n]: one length byte, then n bytes of text. Only the first `length` bytes count; a length
// byte larger than n (a damaged file) is read as n, so a reader never runs past the field.
inline std::string_view strView(const uint8_t* p, size_t off, size_t capacity) {
    size_t len = std::min<size_t>(p[off], capacity);
    return std::string_view(reinterpret_cast<const char*>(p + off + 1), len);
}
inline std::string str(const uint8_t* p, size_t off, size_t capacity) {
    return std::string(strView(p, off, capacity));
}

// Writes text into a string[n] field, cut to n characters; the unused tail is zeroed so that
// records the program writes are byte-for-byte reproducible.
inline void setStr(uint8_t* p, size_t off, size_t capacity, std::string_view text) {
    size_t len = std::min(text.size(), capacity);
    p[off] = static_cast<uint8_t>(len);
    std::memcpy(p + off + 1, text.data(), len);
    std::memset(p + off + 1 + len, 0, capacity - len);
}

} // namespace bytes
