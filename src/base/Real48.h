#pragma once
// The six-byte real of the settings file: byte 0 the exponent biased by 129 (0 means the value 0),
// bytes 1..5 a 39-bit fraction, least significant byte first, with the sign in the top bit of byte 5.
// Value = (1 + fraction / 2^39) * 2^(exponent - 129), negated when the sign bit is set.

#include <array>
#include <cstdint>

using Real48 = std::array<uint8_t, 6>;

double Real48ToDouble(const uint8_t* bytes);
// Rounds to the nearest representable value; magnitudes beyond the format's range become its
// largest value, those below its smallest become 0.
Real48 DoubleToReal48(double value);
