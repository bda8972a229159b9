#include "YearByte.h"

#include "Usefull.h"

YearByte YearToByte(int year) {
    // Compared before subtracting: a hostile year (INT32_MIN) must not overflow.
    if (year == 0 || year <= 2000 - 128 || year >= 2000 + 127) return NoYear;
    return static_cast<YearByte>(year - 2000);
}

std::string YearByteText(YearByte b) {
    return b > -100 ? IntText(b + 2000) : std::string();
}

YearByte TextToYearByte(std::string_view text) {
    return YearToByte(TextToInt(text));
}
