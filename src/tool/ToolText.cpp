/*
 * Converts texts between the terminal's UTF-8 and the records' Windows-1252; text for the terminal
 * is kept as it is when it already reads as UTF-8.
 */
#include "ToolText.h"

#include "base/Cp1252.h"

namespace {

bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        // Lead bytes C2–DF, E0–EF and F0–F4 take 1, 2 or 3 continuation bytes; any other byte from
        // 0x80 sets 9, which rejects the text.
        if (b >= 0x80) extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 9;
        if (extra == 9 || i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

std::string ToTerminal(std::string_view text) {
    return validUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

std::string FromTerminal(std::string_view text) {
    return Utf8ToCp1252(text);
}
