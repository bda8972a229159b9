#pragma once
// Texts inside records and data files are Windows-1252 bytes. These two routines are the only
// conversion between them and UTF-8; the window layer wraps them for QString.

#include <string>
#include <string_view>

// Windows-1252 bytes to UTF-8. The five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control characters of the same value, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252. A character that has no Windows-1252 form becomes "?"; malformed UTF-8
// bytes are taken as Windows-1252 bytes themselves, so nothing typed is silently dropped.
std::string Utf8ToCp1252(std::string_view utf8);
