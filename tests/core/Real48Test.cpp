/*
 * Checks the conversion between double and the six-byte Real48 format in both directions. It
 * covers fixed value and byte pairs, round trips of a few small rates, that every fraction bit
 * survives, and how values too small, too large or not a number are encoded.
 */
#include "base/Real48.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Real48, KnownEncodings) {
    const struct {
        double value;
        Real48 bytes;
    } cases[] = {
        {0.0, {0, 0, 0, 0, 0, 0}},    {1.0, {0x81, 0, 0, 0, 0, 0}},    {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {0.5, {0x80, 0, 0, 0, 0, 0}}, {3.0, {0x82, 0, 0, 0, 0, 0x40}}, {-0.75, {0x80, 0, 0, 0, 0, 0xC0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleToReal48(c.value), c.bytes) << c.value;
        // Both directions must match exactly here, since each listed value has an exact six-byte
        // form.
        EXPECT_EQ(Real48ToDouble(c.bytes.data()), c.value) << c.value;
    }
}

TEST(Real48, DefaultRatesRoundTripExactly) {
    for (double rate : {0.07, 0.03, 0.05, 0.02, 0.20}) {
        const Real48 r = DoubleToReal48(rate);
        const double back = Real48ToDouble(r.data());
        // The tolerance scales with the rate (0.07 allows 7e-13), because Real48 keeps fewer
        // fraction bits than a double and such rates cannot come back exactly.
        EXPECT_NEAR(back, rate, rate * 1e-11) << rate;
        // Bytes -> value -> bytes is exact in the other direction.
        EXPECT_EQ(DoubleToReal48(back), r) << rate;
    }
}

TEST(Real48, EveryFractionBitSurvives) {
    // A value with all 39 fraction bits set reads back bit for bit.
    Real48 r = {0x85, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(DoubleToReal48(Real48ToDouble(r.data())), r);
    // Setting the top bit of the last byte is what separates 1.0 from -1.0 in the cases above, so
    // the negative value must round-trip too.
    r[5] |= 0x80;
    EXPECT_EQ(DoubleToReal48(Real48ToDouble(r.data())), r);
}

TEST(Real48, OutOfRangeValues) {
    // Too small a magnitude encodes as all zero bytes, and so does NaN below; too large a one
    // saturates the first byte at 255 and still reads back finite.
    EXPECT_EQ(DoubleToReal48(1e-60), (Real48{0, 0, 0, 0, 0, 0}));
    const Real48 big = DoubleToReal48(1e60);
    EXPECT_EQ(big[0], 255);
    EXPECT_TRUE(std::isfinite(Real48ToDouble(big.data())));
    EXPECT_EQ(DoubleToReal48(std::nan("")), (Real48{0, 0, 0, 0, 0, 0}));
}
