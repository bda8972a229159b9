/*
 * Converts between Windows-1252 bytes and UTF-8: 0x00..0x7F and 0xA0..0xFF map to the same code
 * points, and 0x80..0x9F go through kHigh in both directions.
 */
#include "Cp1252.h"

#include <cstdint>

namespace {

// Unicode code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, enough for every code point a byte or the table gives.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int toCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size() + in.size() / 4);
    for (unsigned char b : in)
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
    return out;
}

std::string Utf8ToCp1252(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        // extra counts continuation bytes from the lead byte; 0x80..0xC1 and 0xF8..0xFF give 0 and
        // are kept raw below. For the euro sign E2 82 AC: extra 2, c starts at 0x2, becomes 0x82,
        // then 0x20AC, which toCp1252 finds at index 0 and writes as 0x80.
        const size_t extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
        char32_t c = b & (0x3F >> extra);
        // i + extra < size ensures every continuation byte is inside the string before it is read.
        bool ok = b < 0x80 || (extra > 0 && i + extra < in.size());
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(in[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            // A stray or cut-off byte: keep it as the Windows-1252 byte it probably was.
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const int code = toCp1252(b < 0x80 ? char32_t(b) : c);
        // Code points with no Windows-1252 byte, including every four-byte sequence, become '?'.
        out += code < 0 ? '?' : static_cast<char>(code);
        i += extra + 1;
    }
    return out;
}
