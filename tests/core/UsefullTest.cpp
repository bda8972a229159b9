#include "TestSupport.h"
#include "store/Usefull.h"

#include <gtest/gtest.h>

TEST(Usefull, IntTexts) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-42), "-42");
    EXPECT_EQ(IntTextNA(0), "n/a");
    EXPECT_EQ(IntTextNA(7), "7");
    EXPECT_EQ(IntTextBlank(0), "");
    EXPECT_EQ(IntTextBlank(-3), "-3");
}
