/*
 * Stores a year as a signed byte offset from 2000. Year 0, or an offset outside -127..126, becomes
 * NoYear, and only bytes above -100 get text.
 */
#include "YearByte.h"

#include "Usefull.h"

YearByte YearToByte(int year) {
    if (year == 0)
        return NoYear;
    const int offset = year - 2000;
    if (offset <= -128 || offset >= 127)
        return NoYear;
    return static_cast<YearByte>(offset);
}

std::string YearByteText(YearByte b) {
    return b > -100 ? IntText(b + 2000) : std::string();
}

YearByte TextToYearByte(std::string_view text) {
    return YearToByte(TextToInt(text));
}
