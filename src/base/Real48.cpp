/*
 * Converts between doubles and the settings file's six-byte real by splitting a value into biased
 * exponent, 39-bit fraction and sign, and packing or unpacking them as the header lays out.
 */
#include "Real48.h"

#include <cmath>

double Real48ToDouble(const uint8_t* b) {
    if (b[0] == 0) return 0.0;
    uint64_t fraction = 0;
    // Bytes 5 down to 1 are shifted in, so byte 5 lands in bits 32..39 and its top bit becomes bit
    // 39, the sign.
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | b[i];
    const bool negative = (fraction >> 39) & 1;
    fraction &= (uint64_t{1} << 39) - 1;
    const double mantissa = 1.0 + static_cast<double>(fraction) / static_cast<double>(uint64_t{1} << 39);
    const double v = std::ldexp(mantissa, b[0] - 129);
    return negative ? -v : v;
}

Real48 DoubleToReal48(double value) {
    Real48 out{};
    if (value == 0.0 || std::isnan(value)) return out;
    const bool negative = value < 0;
    int e = 0;
    const double f = std::frexp(std::fabs(value), &e); // |value| = f * 2^e, f in [0.5, 1)
    // frexp gives f in [0.5, 1), so 2f - 1 is the fraction below the hidden 1; for 1.0, f = 0.5
    // and e = 1 give exponent 129 and fraction 0.
    int exponent = e - 1 + 129;
    uint64_t fraction = static_cast<uint64_t>(std::llround((2.0 * f - 1.0) * static_cast<double>(uint64_t{1} << 39)));
    if (fraction >> 39) { // rounding carried into the hidden bit
        fraction = 0;
        ++exponent;
    }
    if (exponent < 1) return out;
    if (exponent > 255 || std::isinf(value)) {
        exponent = 255;
        fraction = (uint64_t{1} << 39) - 1;
    }
    if (negative) fraction |= uint64_t{1} << 39;
    out[0] = static_cast<uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    return out;
}
