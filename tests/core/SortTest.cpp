// Sorting the cellar by a list column: keys, ties, and what moves with a record.

#include "ListsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SortTest : ::testing::Test {
    ListsWorld w;

    std::vector<std::string> wineries() const {
        std::vector<std::string> out;
        for (int s = 1; s <= w.store.count(); ++s)
            out.push_back(w.store.slot(s).winery());
        return out;
    }
};

// Four wines whose keys come in a different order in every column.
std::vector<ZozazeRecord> sortCellar() {
    ZozazeRecord a = MakeCellarRecord(1, "apple", "Zed", "Shiraz", 1996, 40.0f, 300);
    a.setPeak(YearToByte(2010));
    a.setMerit(90);
    a.setGold(200); // a count above 127 reads as a negative signed byte
    a.setSilver(2);
    a.setBronze(1);
    a.setRegion("AUS SA Eden Valley");
    ZozazeRecord b = MakeCellarRecord(2, "Banana", "alpha",
                                      "\xE9"
                                      "clair",
                                      0, 30.0f, 2);
    b.setPeak(YearToByte(2004));
    b.setMerit(85);
    b.setGold(1);
    b.setSilver(0);
    b.setBronze(3);
    b.setRegion("AUS WA Margaret River");
    // Valued for 1996 at 35 dollars: its 1993 vintage is worth more than that, more than apple.
    ZozazeRecord c = MakeCellarRecord(3, "cherry", "Mid", "Zebra", 1993, 35.0f, 12);
    c.setVintageAsValued(YearToByte(1996));
    c.setPeak(NoYear);
    c.setMerit(95);
    c.setGold(3);
    c.setSilver(1);
    c.setBronze(0);
    c.setRegion("AUS NSW Hunter Valley");
    ZozazeRecord d = MakeCellarRecord(4, "Date", "beta", "Merlot", 2001, 10.0f, 7);
    d.setPeak(YearToByte(2008));
    d.setMerit(0);
    d.setGold(0);
    d.setSilver(5);
    d.setBronze(2);
    d.setRegion("AUS SA Barossa Valley");
    return {a, b, c, d};
}

TEST_F(SortTest, EachColumnSortsByItsKeyAscending) {
    const struct {
        int column;
        std::vector<std::string> order;
    } cases[] = {
        {0, {"Banana", "cherry", "apple", "Date"}},  // no vintage first
        {1, {"cherry", "Banana", "Date", "apple"}},  // no peak first
        {2, {"Date", "Banana", "apple", "cherry"}},  // merit
        {3, {"Date", "Banana", "apple", "cherry"}},  // value guide, not the stored value
        {4, {"apple", "Banana", "cherry", "Date"}},  // letter case does not count
        {5, {"Banana", "Date", "cherry", "apple"}},  // label
        {6, {"Date", "apple", "cherry", "Banana"}},  // by character code: Z before the accented E
        {7, {"cherry", "Date", "apple", "Banana"}},  // region
        {8, {"apple", "Date", "Banana", "cherry"}},  // gold as signed bytes: 200 is below 0
        {9, {"Banana", "cherry", "apple", "Date"}},  // silver
        {10, {"cherry", "apple", "Date", "Banana"}}, // bronze
        {11, {"Banana", "Date", "cherry", "apple"}}, // stock as a whole number: 300 last
    };
    for (const auto& c : cases) {
        w.putRecords(sortCellar());
        EXPECT_TRUE(w.lists.SortZozaze(c.column));
        EXPECT_EQ(wineries(), c.order) << "column " << c.column;
    }
}

TEST_F(SortTest, RecordsMoveWholeAndTheCellarIsNotMarkedModified) {
    w.putRecords(sortCellar());
    const ZozazeRecord apple = w.store.slot(1);
    ASSERT_TRUE(w.lists.SortZozaze(5)); // by label: apple's "Zed" goes last
    EXPECT_EQ(w.store.slot(4).bytes, apple.bytes) << "record and notes numbers move with the record";
    EXPECT_FALSE(w.store.ZozazeModified);
}

TEST_F(SortTest, EqualKeysKeepTheirOrder) {
    std::vector<ZozazeRecord> records;
    for (int i = 1; i <= 6; ++i)
        records.push_back(MakeCellarRecord(i, i % 2 ? "Same" : "SAME", "L" + std::to_string(i), "V", 1996, 10, 1));
    w.putRecords(records);
    ASSERT_TRUE(w.lists.SortZozaze(4));
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(w.store.slot(s).recordNumber(), s);
}

TEST_F(SortTest, NothingToSort) {
    w.putRecords({MakeCellarRecord(1, "B", "L", "V", 1996, 10, 1)});
    EXPECT_FALSE(w.lists.SortZozaze(4)) << "a single record";
    w.putRecords(sortCellar());
    for (int column : {-1, 12, 99})
        EXPECT_FALSE(w.lists.SortZozaze(column)) << column;
    EXPECT_EQ(wineries(), (std::vector<std::string>{"apple", "Banana", "cherry", "Date"}));
}

} // namespace
