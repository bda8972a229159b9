#pragma once
// The region maps: the built-in table of maps and their labels, which map is shown, where each label
// goes on the text layer, what a click on a label follows, and how the map panel is fitted into its
// page. Plain arithmetic over the table; the render layer measures and draws the texts and the
// window layer moves the widgets and loads the pictures.
//
// Each map is a run of consecutive table entries with the same Map key. Its first entry carries the
// map's title (drawn at the top-left corner), its picture's file name (without ".png") and whether
// the picture keeps its shape. Label positions are the label's centre in percent of the text layer.
//
// Beyond links between maps, a region label of a state map whose name matches regions of the
// reference library is clickable too: it leads to the Winery Reference page filtered by that region.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct MapEntry {
    std::string_view Map;
    std::string_view Link; // the map a click opens; empty for none
    uint8_t X = 0;         // label centre, percent of the text layer's width
    uint8_t Y = 0;         // label centre, percent of the text layer's height
    // Where the label was last drawn, in text-layer pixels; zero until the map is first drawn.
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    uint8_t KeepShape = 0; // first entry of a map: 1 shows the picture unstretched
    std::string_view Text;
    std::string_view Picture; // first entry of a map only
};

// 85 entries and an empty one that ends the table.
inline constexpr int MapTableSize = 86;
// The map keys of the top map and of the one map reached from a region label.
inline constexpr std::string_view TopMapKey = "a";
// The credit line drawn at the bottom-right corner of the "burnett" map.
inline constexpr std::string_view MapAttribution = "Data: GSHHG, DCW-GMT (LGPL-3+); GeoNames (CC BY 4.0)";

// The table as the program starts with it (all rectangles zero).
const std::array<MapEntry, MapTableSize>& InitialMapTable();

// True when the entry has a link and (x, y) lies strictly inside its last rectangle.
bool MapHitTest(int x, int y, const MapEntry& entry);

// A label's font: titles (X = Y = 0) bold, links underlined.
struct MapLabelStyle {
    bool bold = false;
    bool underline = false;
    bool operator==(const MapLabelStyle&) const = default;
};

struct MapTextSize {
    int width = 0;
    int height = 0;
};

// A label placed on the text layer, for the drawing.
struct MapLabel {
    int index = 0; // table entry
    std::string_view text;
    MapLabelStyle style;
    int left = 0;
    int top = 0;
};

// The map panel's place in the page panel.
struct MapPanelPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const MapPanelPlace&) const = default;
};

// The map panel for a picture of w x h in a page of W x H: as large as the page allows at the
// picture's proportions (a picture without height counts as square), centred; the fractions are cut
// off, and the left edge is one pixel further right. A page without area gives an empty panel.
MapPanelPlace FitMapPanel(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight);

// n / 100 rounded to the nearest whole number, ties to even: the label placement works in whole
// hundredths so that a tie is a tie.
int64_t RoundHundredthsHalfEven(int64_t n);

// What a click on the map does.
struct MapClick {
    enum Kind { Nothing, OpenMap, OpenRegion } kind = Nothing;
    int mapIndex = 0;         // OpenMap: the first entry of the map to show
    std::string regionFilter; // OpenRegion: the region text for the Winery Reference page
    int entry = -1;           // the label clicked
};

class Maps {
public:
    Maps();

    // The table with the rectangles of the last drawing.
    const std::array<MapEntry, MapTableSize>& MapTable() const { return m_table; }
    // The first entry of the map shown: 0 (the top map) at start.
    int CurrentMapIndex() const { return m_current; }
    // One past the last entry of the map starting at `first`.
    int mapEnd(int first) const;
    // The first entry of the map with that key, -1 when there is none.
    int mapIndexOf(std::string_view key) const;
    // The state a map key stands for in the reference library's region names ("AUS SA ..."); empty
    // for the top map.
    static std::string_view mapState(std::string_view key);

    // Joins the labels of the state maps with the reference library's region names: a label is a
    // region label when a region of its map's state has the label's words at the start of its name
    // (after the country and state words), ending there or followed by a space.
    void setReferenceRegions(const std::vector<std::string>& regionNames);
    // The Winery Reference region filter of a region label; empty for other entries.
    const std::string& regionFilter(int index) const { return m_regionFilter.at(static_cast<size_t>(index)); }

    MapLabelStyle labelStyle(int index) const;

    // Mouse move: whether the pointer is over a clickable label of the current map (the cursor then
    // becomes the pointing hand).
    bool PointerOverLink(int x, int y) const;
    // The first step of a drawing after a click at (x, y): only while the cursor is the pointing hand,
    // the last label of the current map hit by the click is followed. A link to a map makes that map
    // current; a region label leaves the map as it is and names its region.
    MapClick FollowLink(int x, int y, bool pointingHand);
    // Makes the map whose first entry is `index` current (a link's target).
    void setCurrentMapIndex(int index);

    // Places the current map's labels on a text layer of TW x TH: each label's left/top from its
    // percent position less half its size, rounded half to even and pushed in to 0; an entry at the
    // same position as the one before it goes on the line under it. A label centred on the layer's
    // far edge (100 %) is drawn inside the layer, ending at that edge. Records each rectangle for the
    // hit tests and returns the labels to draw, in table order.
    using TextMeasure = std::function<MapTextSize(std::string_view text, MapLabelStyle style)>;
    std::vector<MapLabel> LayoutMap(int layerWidth, int layerHeight, const TextMeasure& measure);

    // The current map's picture file name (without extension) and whether it keeps its shape.
    std::string_view pictureName() const { return m_table[static_cast<size_t>(m_current)].Picture; }
    bool keepShape() const { return m_table[static_cast<size_t>(m_current)].KeepShape != 0; }

private:
    bool clickable(int index) const;
    bool hit(int x, int y, int index) const;

    std::array<MapEntry, MapTableSize> m_table;
    std::array<std::string, MapTableSize> m_regionFilter;
    int m_current = 0;
};
