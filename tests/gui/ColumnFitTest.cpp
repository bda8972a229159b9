// How a wine list shares the room of its grid: the name columns take it in proportion to their
// widths, and a width the user drags is stored so that the next fit shows it where it was dropped.

#include "window/ColumnFit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Vintage, Peak, Merit, $, Winery, Label, Variety, Region, Gold, Silver, Bronze, Stock.
const std::vector<int> kCellar = {48, 40, 40, 52, 96, 96, 96, 96, 40, 44, 50, 44};

int sum(const std::vector<int>& v) {
    return std::accumulate(v.begin(), v.end(), 0);
}

} // namespace

TEST(ColumnFit, TheRoomGoesToTheNameColumnsInProportion) {
    std::vector<int> unequal = kCellar;
    unequal[4] = 192; // the user made Winery twice as wide
    const struct {
        const char* name;
        std::vector<int> wanted;
        int available;
        std::vector<int> shown;
    } cases[] = {
        {"no room", kCellar, 600, kCellar},
        {"exactly full", kCellar, sum(kCellar), kCellar},
        {"equal names share alike", kCellar, sum(kCellar) + 400, {48, 40, 40, 52, 196, 196, 196, 196, 40, 44, 50, 44}},
        {"in proportion to their widths",
         unequal,
         sum(unequal) + 480,
         {48, 40, 40, 52, 384, 192, 192, 192, 40, 44, 50, 44}},
        {"rounding left to the last name column",
         kCellar,
         sum(kCellar) + 3,
         {48, 40, 40, 52, 96, 96, 96, 99, 40, 44, 50, 44}},
        {"no name columns: the last column", {48, 40, 40}, 200, {48, 40, 112}},
        {"a grid of six columns", {48, 40, 40, 52, 96, 96}, 472, {48, 40, 40, 52, 146, 146}},
        {"empty", {}, 500, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnFit fit;
        const std::vector<int> shown = fit.fit(c.wanted, c.available);
        EXPECT_EQ(shown, c.shown);
        if (!c.wanted.empty() && sum(c.wanted) < c.available) {
            EXPECT_EQ(sum(shown), c.available);
        }
        // Widths shown as fitted are stored as they were wanted: the room is never stored.
        for (size_t col = 0; col < shown.size(); ++col)
            EXPECT_EQ(fit.storedWidth(static_cast<int>(col), shown[col]), c.wanted[col]) << "column " << col;
    }
}

TEST(ColumnFit, ADraggedNameColumnStaysWhereItWasDropped) {
    const int available = sum(kCellar) + 400;
    for (const int dropped : {120, 260, 500}) {
        SCOPED_TRACE(dropped);
        ColumnFit fit;
        fit.fit(kCellar, available);
        std::vector<int> stored = kCellar;
        stored[5] = fit.storedWidth(5, dropped);
        EXPECT_EQ(fit.storedWidth(4, 196), 96) << "the others keep their stored widths";
        const std::vector<int> again = fit.fit(stored, available);
        EXPECT_NEAR(again[5], dropped, 1);
        // The list fills its grid, or goes past it (and scrolls) when the names want more.
        EXPECT_GE(sum(again), available);
        if (dropped < 400) {
            EXPECT_EQ(sum(again), available);
        }
    }
    // Dragged wider than the others can give way, or to nothing: stored as shown, never below 1.
    ColumnFit fit;
    fit.fit(kCellar, available);
    EXPECT_EQ(fit.storedWidth(4, 2000), 2000);
    EXPECT_EQ(fit.storedWidth(4, 1), 1);
}
