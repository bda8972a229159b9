#include "base/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(Cp1252ToUtf8("Ros\xE9"), "Ros\xC3\xA9");
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x99"), "\x92");  // right single quote
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");     // no Windows-1252 form
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x8D\xB7"), "?"); // wine glass emoji
    EXPECT_EQ(Utf8ToCp1252("a\xE9z"), "a\xE9z");      // a stray byte is kept as it is
    EXPECT_EQ(Utf8ToCp1252("end\xC3"), "end\xC3");    // cut-off sequence
}
