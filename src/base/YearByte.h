#pragma once
// Years in one signed byte, as year - 2000; NoYear (0x81, -127) means no year.

#include <cstdint>
#include <string>
#include <string_view>

using YearByte = int8_t;
inline constexpr YearByte NoYear = static_cast<YearByte>(-127);

// 0, and years whose offset from 2000 is <= -128 or >= 127, give NoYear.
YearByte YearToByte(int year);
// Years from 1901 on (byte > -100) as decimal text; anything else, NoYear included, as empty text.
std::string YearByteText(YearByte b);
// Reads the text as a whole number (empty or "n/a" is 0) and encodes it.
YearByte TextToYearByte(std::string_view text);
