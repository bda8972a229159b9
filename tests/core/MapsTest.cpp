#include "reference/Maps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A fixed font for the arithmetic: 7 pixels a character (8 in bold), 13 high.
MapTextSize fixedMeasure(std::string_view text, MapLabelStyle style) {
    return MapTextSize{static_cast<int>(text.size()) * (style.bold ? 8 : 7), 13};
}

int indexOf(const Maps& maps, std::string_view map, std::string_view text) {
    const auto& table = maps.MapTable();
    for (int i = 0; i < MapTableSize; ++i)
        if (table[static_cast<size_t>(i)].Map == map && table[static_cast<size_t>(i)].Text == text) return i;
    ADD_FAILURE() << "no label " << text << " on map " << map;
    return 0;
}

const MapEntry& entry(const Maps& maps, int index) {
    return maps.MapTable()[static_cast<size_t>(index)];
}

// A point well inside a label's last rectangle.
std::pair<int, int> centreOf(const MapEntry& e) {
    return {(e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2};
}

// Clicks a point as the window does: the cursor is the hand when the pointer is over a link.
MapClick click(Maps& maps, int x, int y) {
    return maps.FollowLink(x, y, maps.PointerOverLink(x, y));
}

// Draws the current map on an 800 x 400 layer and opens the map a click on `text` leads to.
void open(Maps& maps, std::string_view text) {
    maps.LayoutMap(800, 400, fixedMeasure);
    const int i = indexOf(maps, entry(maps, maps.CurrentMapIndex()).Map, text);
    const auto [x, y] = centreOf(entry(maps, i));
    const MapClick c = click(maps, x, y);
    ASSERT_EQ(c.kind, MapClick::OpenMap) << text;
    maps.setCurrentMapIndex(c.mapIndex);
}

TEST(MapTableTest, TenMapsEachWithTitlePictureAndWayBack) {
    const auto& table = InitialMapTable();
    const MapEntry& last = table[MapTableSize - 1];
    EXPECT_TRUE(last.Map.empty() && last.Text.empty() && last.Picture.empty());

    Maps maps;
    const std::vector<std::pair<std::string_view, std::string_view>> pictures = {
        {"a", "MapAus"},   {"WA", "MapWA"},   {"NT", "MapNT"},   {"QLD", "MapQld"}, {"SA", "MapSA"},
        {"NSW", "MapNSW"}, {"ACT", "MapACT"}, {"VIC", "MapVic"}, {"TAS", "MapTas"}, {"burnett", "Burnet"},
    };
    std::set<std::string_view> keys;
    for (int i = 0; i < MapTableSize - 1; i = maps.mapEnd(i)) {
        const MapEntry& first = table[static_cast<size_t>(i)];
        keys.insert(first.Map);
        EXPECT_EQ(first.X, 0);
        EXPECT_EQ(first.Y, 0);
        EXPECT_FALSE(first.Picture.empty()) << first.Map;
        // Every map but the top one leads back to it from the line under its title.
        if (first.Map != TopMapKey) {
            EXPECT_EQ(table[static_cast<size_t>(i) + 1].Link, TopMapKey) << first.Map;
        }
        for (int j = i + 1; j < maps.mapEnd(i); ++j)
            EXPECT_TRUE(table[static_cast<size_t>(j)].Picture.empty()) << j;
    }
    EXPECT_EQ(keys.size(), pictures.size());
    for (const auto& [key, picture] : pictures) {
        const int first = maps.mapIndexOf(key);
        ASSERT_GE(first, 0) << key;
        EXPECT_EQ(table[static_cast<size_t>(first)].Picture, picture);
    }
    for (const MapEntry& e : table)
        if (!e.Link.empty()) {
            EXPECT_GE(maps.mapIndexOf(e.Link), 0) << e.Text;
        }
    EXPECT_EQ(maps.mapIndexOf("burnett"), 82);
    EXPECT_EQ(maps.mapIndexOf("VIC"), 54);
    EXPECT_EQ(maps.mapIndexOf("nowhere"), -1);
    EXPECT_EQ(maps.CurrentMapIndex(), 0);
}

TEST(MapLayoutTest, PlacesLabelsFromTheirPercentPositions) {
    Maps maps;
    const std::vector<MapLabel> labels = maps.LayoutMap(800, 400, fixedMeasure);
    ASSERT_EQ(labels.size(), 10u);

    struct Case {
        std::string_view text;
        int left, top, right, bottom;
        MapLabelStyle style;
    };
    const Case cases[] = {
        // The title: bold, at the corner.
        {"Wine Regions of Australia", 0, 0, 200, 13, {true, false}},
        // 19 % of 800 = 152, less half of 17 x 7 = 59.5: 92.5 rounds to the even 92.
        {"Western Australia", 92, 186, 211, 199, {false, true}},
        // 48 % of 800 - 28 = 356; the second line sits directly under the first.
        {"Northern", 356, 90, 412, 103, {false, true}},
        {"Territory", 352, 103, 415, 116, {false, true}}, // 352.5 rounds to the even 352
        // No link: plain. 85 % of 800 - 10.5 = 669.5 rounds to the even 670.
        {"ACT", 670, 282, 691, 295, {false, false}},
        // 94 % of 400 - 6.5 = 369.5: 370.
        {"Tasmania", 604, 370, 660, 383, {false, true}},
    };
    for (const Case& c : cases) {
        const MapEntry& e = entry(maps, indexOf(maps, "a", c.text));
        EXPECT_EQ(e.Left, c.left) << c.text;
        EXPECT_EQ(e.Top, c.top) << c.text;
        EXPECT_EQ(e.Right, c.right) << c.text;
        EXPECT_EQ(e.Bottom, c.bottom) << c.text;
        EXPECT_EQ(maps.labelStyle(indexOf(maps, "a", c.text)), c.style) << c.text;
    }
    EXPECT_EQ(labels[3].text, "Territory");
    EXPECT_EQ(labels[3].top, 103);
}

TEST(MapLayoutTest, RoundsHalfToEven) {
    const std::pair<int64_t, int64_t> cases[] = {
        {0, 0},   {49, 0},    {50, 0},    {51, 1},    {150, 2},   {250, 2},     {350, 4},
        {-50, 0}, {-150, -2}, {-151, -2}, {-149, -1}, {9250, 92}, {66950, 670},
    };
    for (const auto& [n, rounded] : cases)
        EXPECT_EQ(RoundHundredthsHalfEven(n), rounded) << n;
}

TEST(MapLayoutTest, LabelsNearTheLeftOrTopEdgeArePushedInTheFarEdgeMayRunOver) {
    Maps maps;
    open(maps, "Victoria");
    ASSERT_EQ(maps.CurrentMapIndex(), 54);
    // A narrow layer: "North West" (12 %, 14 %) would start left of and above the layer.
    maps.LayoutMap(100, 50, fixedMeasure);
    const MapEntry& northWest = entry(maps, indexOf(maps, "VIC", "North West"));
    EXPECT_EQ(northWest.Left, 0);
    EXPECT_EQ(northWest.Top, 0);
    // Its second line still goes under it.
    EXPECT_EQ(entry(maps, indexOf(maps, "VIC", "North West") + 1).Top, 13);
    // The return line goes under the title, both at the corner.
    EXPECT_EQ(entry(maps, 55).Left, 0);
    EXPECT_EQ(entry(maps, 55).Top, 13);
    // "North East" (79 %) runs past the right edge of the narrow layer.
    EXPECT_GT(entry(maps, indexOf(maps, "VIC", "North East")).Right, 100);
}

TEST(MapLayoutTest, TheCreditCentredOnTheCornerIsDrawnInsideTheLayer) {
    Maps maps;
    open(maps, "Queensland");
    open(maps, "South Burnett");
    const std::vector<MapLabel> labels = maps.LayoutMap(800, 400, fixedMeasure);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2].text, MapAttribution);
    const MapEntry& credit = entry(maps, 84);
    EXPECT_EQ(credit.Right, 800);
    EXPECT_EQ(credit.Bottom, 400);
    EXPECT_EQ(credit.Left, 800 - static_cast<int>(MapAttribution.size()) * 7);
    EXPECT_FALSE(maps.keepShape());
}

TEST(MapLinkTest, ClicksFollowLinksOnlyFromInsideALabelAndWithTheHand) {
    Maps maps;
    maps.LayoutMap(800, 400, fixedMeasure);
    const int northern = indexOf(maps, "a", "Northern");
    const MapEntry& n = entry(maps, northern);
    const MapEntry& t = entry(maps, northern + 1);

    // Both lines of the stacked name open the Northern Territory.
    for (const MapEntry* e : {&n, &t}) {
        Maps m;
        m.LayoutMap(800, 400, fixedMeasure);
        const auto [x, y] = centreOf(*e);
        const MapClick c = click(m, x, y);
        EXPECT_EQ(c.kind, MapClick::OpenMap);
        EXPECT_EQ(c.mapIndex, m.mapIndexOf("NT"));
    }

    struct Case {
        const char* what;
        int x, y;
        bool hand;
        bool follows;
    };
    const Case cases[] = {
        {"on the left border", n.Left, n.Top + 5, true, false},
        {"on the right border", n.Right, n.Top + 5, true, false},
        {"on the top border", n.Left + 5, n.Top, true, false},
        {"on the line between the two lines", n.Left + 5, n.Bottom, true, false},
        {"one pixel inside", n.Left + 1, n.Top + 1, true, true},
        {"inside without the hand", n.Left + 5, n.Top + 5, false, false},
        {"off every label with the hand left over", 5, 390, true, false},
        {"on a label without a link", entry(maps, indexOf(maps, "a", "ACT")).Left + 3,
         entry(maps, indexOf(maps, "a", "ACT")).Top + 3, true, false},
    };
    for (const Case& c : cases) {
        Maps m;
        m.LayoutMap(800, 400, fixedMeasure);
        const MapClick result = m.FollowLink(c.x, c.y, c.hand);
        EXPECT_EQ(result.kind == MapClick::OpenMap, c.follows) << c.what;
        EXPECT_EQ(m.CurrentMapIndex(), 0) << c.what; // following is the caller's step
    }
    EXPECT_FALSE(maps.PointerOverLink(n.Left, n.Top + 5));
    EXPECT_TRUE(maps.PointerOverLink(n.Left + 1, n.Top + 5));
    EXPECT_FALSE(MapHitTest(n.Left + 1, n.Top + 1, entry(maps, indexOf(maps, "a", "ACT"))));
}

TEST(MapLinkTest, SouthBurnettOpensTheBurnettMapWhoseReturnLineLeadsToTheTop) {
    Maps maps;
    open(maps, "Queensland");
    EXPECT_EQ(maps.CurrentMapIndex(), maps.mapIndexOf("QLD"));
    EXPECT_EQ(maps.pictureName(), "MapQld");
    open(maps, "South Burnett");
    EXPECT_EQ(maps.CurrentMapIndex(), 82);
    EXPECT_EQ(maps.pictureName(), "Burnet");
    open(maps, "Return to map of Australia");
    EXPECT_EQ(maps.CurrentMapIndex(), 0);
    EXPECT_EQ(maps.pictureName(), "MapAus");
}

TEST(MapLinkTest, OnlyTheFirstEntryOfAMapCanBecomeCurrent) {
    Maps maps;
    maps.setCurrentMapIndex(55); // the VIC return line
    EXPECT_EQ(maps.CurrentMapIndex(), 0);
    maps.setCurrentMapIndex(85); // the end of the table
    EXPECT_EQ(maps.CurrentMapIndex(), 0);
    maps.setCurrentMapIndex(-1);
    EXPECT_EQ(maps.CurrentMapIndex(), 0);
    maps.setCurrentMapIndex(54);
    EXPECT_EQ(maps.CurrentMapIndex(), 54);
}

TEST(MapRegionTest, RegionLabelsOfStateMapsJoinTheReferenceRegions) {
    Maps maps;
    maps.setReferenceRegions({"AUS SA Barossa Valley", "AUS VIC Mornington Peninsula", "AUS WA Perth Hills",
                              "AUS SA Adelaidean Plains", "AUS VIC Adelaide", "AUS QLD South Burnett",
                              "AUS NSW hunter valley", "Unknown", "", "AUS", "AUS SA"});
    struct Case {
        std::string_view map, text, filter;
    };
    const Case cases[] = {
        {"SA", "Barossa Valley", "AUS SA Barossa Valley"},
        {"VIC", "Mornington", "AUS VIC Mornington"}, // the first line of a name names the region
        {"VIC", "Peninsula", ""},
        {"WA", "Perth", "AUS WA Perth"},                   // a label names every region that starts with it
        {"SA", "Adelaide", ""},                            // "Adelaidean" is another word; "AUS VIC" another state
        {"NSW", "Hunter Valley", "AUS NSW Hunter Valley"}, // letter case aside
        {"QLD", "South Burnett", ""},                      // a link to a map stays a link to the map
        {"SA", "South Australia", ""},                     // titles are no regions
        {"a", "Victoria", ""},                             // nor the states on the top map
    };
    for (const Case& c : cases) {
        const int i = indexOf(maps, c.map, c.text);
        EXPECT_EQ(maps.regionFilter(i), c.filter) << c.text;
    }

    // A region label shows the hand and its click names the region; the map stays.
    open(maps, "South Australia");
    maps.LayoutMap(800, 400, fixedMeasure);
    const int barossa = indexOf(maps, "SA", "Barossa Valley");
    EXPECT_EQ(maps.labelStyle(barossa), (MapLabelStyle{false, true}));
    EXPECT_EQ(maps.labelStyle(indexOf(maps, "SA", "Clare Valley")), (MapLabelStyle{false, false}));
    const auto [x, y] = centreOf(entry(maps, barossa));
    EXPECT_TRUE(maps.PointerOverLink(x, y));
    const MapClick c = click(maps, x, y);
    EXPECT_EQ(c.kind, MapClick::OpenRegion);
    EXPECT_EQ(c.regionFilter, "AUS SA Barossa Valley");
    EXPECT_EQ(c.entry, barossa);
    EXPECT_EQ(maps.CurrentMapIndex(), maps.mapIndexOf("SA"));
    const auto [cx, cy] = centreOf(entry(maps, indexOf(maps, "SA", "Clare Valley")));
    EXPECT_FALSE(maps.PointerOverLink(cx, cy));
    EXPECT_EQ(maps.FollowLink(cx, cy, true).kind, MapClick::Nothing);
}

TEST(FitMapPanelTest, FitsThePictureIntoThePage) {
    struct Case {
        int W, H, w, h;
        MapPanelPlace place;
    };
    const Case cases[] = {
        // W / H = 2.30 is not below 1.5: full height, trunc(346 x 1.5) = 519, left 1 + trunc(138.5).
        {796, 346, 600, 400, {139, 0, 519, 346}},
        // A tall page: full width, 400 / 1.5 = 266.67 cut to 266, top trunc(67).
        {400, 400, 600, 400, {1, 67, 400, 266}},
        {600, 400, 600, 400, {1, 0, 600, 400}}, // exactly the picture's shape
        {796, 346, 0, 0, {226, 0, 346, 346}},   // no picture: square
        {796, 346, 500, 0, {226, 0, 346, 346}}, // no height counts as square too
        {0, 346, 600, 400, {1, 0, 0, 0}},       // a page without area
        {796, 0, 600, 400, {1, 0, 0, 0}},
        {797, 346, 3, 1, {1, 40, 797, 265}}, // 797 / 3 = 265.67; (346 - 265) / 2 = 40.5
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitMapPanel(c.W, c.H, c.w, c.h), c.place) << c.W << "x" << c.H << " " << c.w << "x" << c.h;
}

} // namespace
