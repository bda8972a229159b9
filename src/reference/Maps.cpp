/*
 * Keeps a per-object copy of the built-in map table and works out, for the map shown, where each
 * label goes, which labels can be clicked and what a click leads to. LayoutMap writes each label's
 * rectangle into the copied table, and PointerOverLink and FollowLink test points against those
 * rectangles only. So nothing is hit until the current map has been laid out, because a zero
 * rectangle can never strictly contain a point. setReferenceRegions fills the region filters that
 * make plain labels clickable and underlined, so it must run before a layout for the styles to
 * show it. FollowLink only reports a target; setCurrentMapIndex is what switches maps.
 */
#include "Maps.h"

#include <algorithm>
#include <cmath>

namespace {

// clang-format off
constexpr std::array<MapEntry, MapTableSize> BuiltInMapTable{{
    /*  0 */ {"a", {}, 0, 0, 0, 0, 0, 0, 0, "Wine Regions of Australia", "MapAus"},
    /*  1 */ {"a", "WA", 19, 48, 0, 0, 0, 0, 0, "Western Australia", {}},
    /*  2 */ {"a", "NT", 48, 24, 0, 0, 0, 0, 0, "Northern", {}},
    /*  3 */ {"a", "NT", 48, 24, 0, 0, 0, 0, 0, "Territory", {}},
    /*  4 */ {"a", "QLD", 74, 40, 0, 0, 0, 0, 0, "Queensland", {}},
    /*  5 */ {"a", "SA", 51, 57, 0, 0, 0, 0, 0, "South Australia", {}},
    /*  6 */ {"a", "NSW", 80, 61, 0, 0, 0, 0, 0, "New South Wales", {}},
    /*  7 */ {"a", {}, 85, 72, 0, 0, 0, 0, 0, "ACT", {}},
    /*  8 */ {"a", "VIC", 74, 80, 0, 0, 0, 0, 0, "Victoria", {}},
    /*  9 */ {"a", "TAS", 79, 94, 0, 0, 0, 0, 0, "Tasmania", {}},
    /* 10 */ {"WA", {}, 0, 0, 0, 0, 0, 0, 0, "Western Australia", "MapWA"},
    /* 11 */ {"WA", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 12 */ {"WA", {}, 32, 89, 0, 0, 0, 0, 0, "Great Southern", {}},
    /* 13 */ {"WA", {}, 14, 81, 0, 0, 0, 0, 0, "Margaret River", {}},
    /* 14 */ {"WA", {}, 17, 54, 0, 0, 0, 0, 0, "Perth", {}},
    /* 15 */ {"WA", {}, 21, 85, 0, 0, 0, 0, 0, "Pemberton", {}},
    /* 16 */ {"WA", {}, 17, 75, 0, 0, 0, 0, 0, "South West Coastal Plain", {}},
    /* 17 */ {"WA", {}, 21, 49, 0, 0, 0, 0, 0, "Swan Valley", {}},
    /* 18 */ {"NT", {}, 0, 0, 0, 0, 0, 0, 0, "Northern Territory Wine Regions", "MapNT"},
    /* 19 */ {"NT", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 20 */ {"NT", {}, 50, 86, 0, 0, 0, 0, 0, "Alice Springs", {}},
    /* 21 */ {"QLD", {}, 0, 0, 0, 0, 0, 0, 0, "Queensland", "MapQld"},
    /* 22 */ {"QLD", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 23 */ {"QLD", {}, 87, 93, 0, 0, 0, 0, 0, "Granite Belt", {}},
    /* 24 */ {"QLD", "burnett", 86, 71, 0, 0, 0, 0, 0, "South Burnett", {}},
    /* 25 */ {"SA", {}, 0, 0, 0, 0, 0, 0, 0, "South Australia", "MapSA"},
    /* 26 */ {"SA", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 27 */ {"SA", {}, 65, 50, 0, 0, 0, 0, 0, "Adelaide", {}},
    /* 28 */ {"SA", {}, 68, 43, 0, 0, 0, 0, 0, "Barossa Valley", {}},
    /* 29 */ {"SA", {}, 66, 36, 0, 0, 0, 0, 0, "Clare Valley", {}},
    /* 30 */ {"SA", {}, 86, 88, 0, 0, 0, 0, 0, "Coonawarra", {}},
    /* 31 */ {"SA", {}, 74, 47, 0, 0, 0, 0, 0, "Eden Valley", {}},
    /* 32 */ {"SA", {}, 70, 59, 0, 0, 0, 0, 0, "Langhorne Creek", {}},
    /* 33 */ {"SA", {}, 65, 55, 0, 0, 0, 0, 0, "McLaren Vale", {}},
    /* 34 */ {"SA", {}, 87, 95, 0, 0, 0, 0, 0, "Mt Gambier", {}},
    /* 35 */ {"SA", {}, 85, 77, 0, 0, 0, 0, 0, "Padthaway", {}},
    /* 36 */ {"SA", {}, 88, 41, 0, 0, 0, 0, 0, "The Riverland", {}},
    /* 37 */ {"NSW", {}, 0, 0, 0, 0, 0, 0, 0, "New South Wales", "MapNSW"},
    /* 38 */ {"NSW", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 39 */ {"NSW", {}, 84, 43, 0, 0, 0, 0, 0, "Hastings River", {}},
    /* 40 */ {"NSW", {}, 11, 60, 0, 0, 0, 0, 0, "Big Rivers", {}},
    /* 41 */ {"NSW", {}, 55, 57, 0, 0, 0, 0, 0, "Cowra", {}},
    /* 42 */ {"NSW", {}, 37, 60, 0, 0, 0, 0, 0, "Griffith", {}},
    /* 43 */ {"NSW", {}, 45, 63, 0, 0, 0, 0, 0, "Hilltops", {}},
    /* 44 */ {"NSW", {}, 74, 47, 0, 0, 0, 0, 0, "Hunter Valley", {}},
    /* 45 */ {"NSW", {}, 68, 39, 0, 0, 0, 0, 0, "Upper Hunter", {}},
    /* 46 */ {"NSW", {}, 61, 43, 0, 0, 0, 0, 0, "Mudgee", {}},
    /* 47 */ {"NSW", {}, 26, 63, 0, 0, 0, 0, 0, "Murrumbidgee", {}},
    /* 48 */ {"NSW", {}, 42, 73, 0, 0, 0, 0, 0, "Orange", {}},
    /* 49 */ {"NSW", {}, 71, 64, 0, 0, 0, 0, 0, "Southern Highlands", {}},
    /* 50 */ {"NSW", {}, 71, 64, 0, 0, 0, 0, 0, "South Coast", {}},
    /* 51 */ {"NSW", {}, 78, 57, 0, 0, 0, 0, 0, "Sydney", {}},
    /* 52 */ {"ACT", {}, 0, 0, 0, 0, 0, 0, 0, "ACT", "MapACT"},
    /* 53 */ {"ACT", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 54 */ {"VIC", {}, 0, 0, 0, 0, 0, 0, 0, "Victoria Wine Regions", "MapVic"},
    /* 55 */ {"VIC", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 56 */ {"VIC", {}, 38, 68, 0, 0, 0, 0, 0, "Ballarat", {}},
    /* 57 */ {"VIC", {}, 44, 51, 0, 0, 0, 0, 0, "Central Victoria", {}},
    /* 58 */ {"VIC", {}, 37, 77, 0, 0, 0, 0, 0, "Geelong", {}},
    /* 59 */ {"VIC", {}, 65, 83, 0, 0, 0, 0, 0, "Gippsland", {}},
    /* 60 */ {"VIC", {}, 28, 62, 0, 0, 0, 0, 0, "Grampians", {}},
    /* 61 */ {"VIC", {}, 63, 53, 0, 0, 0, 0, 0, "King Valley", {}},
    /* 62 */ {"VIC", {}, 46, 62, 0, 0, 0, 0, 0, "Macedon", {}},
    /* 63 */ {"VIC", {}, 52, 77, 0, 0, 0, 0, 0, "Mornington", {}},
    /* 64 */ {"VIC", {}, 52, 77, 0, 0, 0, 0, 0, "Peninsula", {}},
    /* 65 */ {"VIC", {}, 64, 62, 0, 0, 0, 0, 0, "Mountain Country", {}},
    /* 66 */ {"VIC", {}, 27, 34, 0, 0, 0, 0, 0, "North Central", {}},
    /* 67 */ {"VIC", {}, 27, 34, 0, 0, 0, 0, 0, "Victoria", {}},
    /* 68 */ {"VIC", {}, 79, 53, 0, 0, 0, 0, 0, "North East", {}},
    /* 69 */ {"VIC", {}, 79, 53, 0, 0, 0, 0, 0, "Victoria", {}},
    /* 70 */ {"VIC", {}, 12, 14, 0, 0, 0, 0, 0, "North West", {}},
    /* 71 */ {"VIC", {}, 12, 14, 0, 0, 0, 0, 0, "Victoria", {}},
    /* 72 */ {"VIC", {}, 34, 57, 0, 0, 0, 0, 0, "Pyrenees", {}},
    /* 73 */ {"VIC", {}, 68, 45, 0, 0, 0, 0, 0, "Rutherglen", {}},
    /* 74 */ {"VIC", {}, 15, 75, 0, 0, 0, 0, 0, "South West", {}},
    /* 75 */ {"VIC", {}, 15, 75, 0, 0, 0, 0, 0, "Victoria", {}},
    /* 76 */ {"VIC", {}, 56, 71, 0, 0, 0, 0, 0, "Yarra Valley", {}},
    /* 77 */ {"TAS", {}, 0, 0, 0, 0, 0, 0, 0, "Tasmania Wine Regions", "MapTas"},
    /* 78 */ {"TAS", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 79 */ {"TAS", {}, 33, 29, 0, 0, 0, 0, 0, "Northern Tasmania", {}},
    /* 80 */ {"TAS", {}, 63, 68, 0, 0, 0, 0, 0, "Southern Tasmania", {}},
    /* 81 */ {"TAS", {}, 63, 31, 0, 0, 0, 0, 0, "Tamar Valley", {}},
    /* 82 */ {"burnett", {}, 0, 0, 0, 0, 0, 0, 0, "Burnett", "Burnet"},
    /* 83 */ {"burnett", "a", 0, 0, 0, 0, 0, 0, 0, "Return to map of Australia", {}},
    /* 84 */ {"burnett", {}, 100, 100, 0, 0, 0, 0, 1, MapAttribution, {}},
    /* 85 */ {},
}};
// clang-format on

// The reference library writes a region as country, state and name: "AUS SA Barossa Valley".
struct StateOfMap {
    // The map key as used in the table; several keys may give the same state, as "burnett" gives
    // QLD.
    std::string_view key;
    std::string_view state;
};
// Searched in order by mapState; the top map "a" has no row, so its state is empty and its labels
// never become region labels.
constexpr StateOfMap MapStates[] = {
    {"WA", "WA"},   {"NT", "NT"},   {"QLD", "QLD"}, {"SA", "SA"},       {"NSW", "NSW"},
    {"ACT", "ACT"}, {"VIC", "VIC"}, {"TAS", "TAS"}, {"burnett", "QLD"},
};

// Only ASCII letters change, so sameText ignores case for those and compares every other byte
// exactly.
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameText(std::string_view a, std::string_view b) {
    // The size test comes first so that std::equal never reads past the end of b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

// Only spaces are removed; tabs and other blanks stay part of the text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The next space-separated word of s, removed from s.
std::string_view takeWord(std::string_view& s) {
    // With s = "AUS SA Barossa Valley", the word is "AUS" and s becomes " SA Barossa Valley". The
    // kept leading space is removed by the next call's trim. With no space left, the whole rest is
    // the word and s becomes empty.
    s = trimmed(s);
    const size_t end = s.find(' ');
    const std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view() : s.substr(end);
    return word;
}

} // namespace

const std::array<MapEntry, MapTableSize>& InitialMapTable() {
    // Maps copies this table, so its rectangles stay zero here whatever any Maps object lays out.
    return BuiltInMapTable;
}

bool MapHitTest(int x, int y, const MapEntry& entry) {
    // The comparisons are strict, so a point on the border misses, and an entry never laid out
    // (all zero) never hits.
    return !entry.Link.empty() && entry.Left < x && x < entry.Right && entry.Top < y && y < entry.Bottom;
}

// Example: page 400 x 300, picture 800 x 400, ratio 2.0. 400 / 300 < 2, so the width is 400 and
// the height trunc(200) = 200. That gives left 1 + 0 = 1 and top trunc(50) = 50.
MapPanelPlace FitMapPanel(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight) {
    MapPanelPlace place;
    place.left = 1;
    // The early returns still give left 1 with a zero size.
    if (pageWidth <= 0 || pageHeight <= 0) return place;
    const double W = pageWidth;
    const double H = pageHeight;
    const double ratio = pictureHeight == 0 ? 1.0 : static_cast<double>(pictureWidth) / pictureHeight;
    if (!(ratio > 0.0)) return place; // a nonsense size: no panel rather than a division by zero
    if (W / H < ratio) {
        place.width = pageWidth;
        place.height = static_cast<int>(std::trunc(W / ratio));
    } else {
        place.height = pageHeight;
        place.width = static_cast<int>(std::trunc(H * ratio));
    }
    place.left = 1 + static_cast<int>(std::trunc((pageWidth - place.width) * 0.5));
    place.top = static_cast<int>(std::trunc((pageHeight - place.height) * 0.5));
    return place;
}

// Examples: 150 gives 2, 250 gives 2 (ties go to the even one), and -250 gives q = -3, r = 50,
// then -2.
int64_t RoundHundredthsHalfEven(int64_t n) {
    // Floor division, then the remainder decides: below 50 down, above 50 up, 50 to the even one.
    int64_t q = n / 100;
    int64_t r = n % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && (q % 2 != 0))) ++q;
    return q;
}

// Copied so that each object's layout can write its own rectangles.
Maps::Maps() : m_table(BuiltInMapTable) {}

// A start out of range, or on the empty end entry, gives end = first, so loops from first to end
// do nothing. Example: mapEnd(10) is 18, covering the WA entries 10 to 17.
int Maps::mapEnd(int first) const {
    if (first < 0 || first >= MapTableSize) return first;
    const std::string_view key = m_table[static_cast<size_t>(first)].Map;
    int end = first;
    while (end < MapTableSize && m_table[static_cast<size_t>(end)].Map == key && !key.empty())
        ++end;
    return end;
}

// Maps are contiguous runs, so the first match is the map's first entry.
int Maps::mapIndexOf(std::string_view key) const {
    for (int i = 0; i < MapTableSize; ++i)
        if (m_table[static_cast<size_t>(i)].Map == key) return i;
    return -1;
}

std::string_view Maps::mapState(std::string_view key) {
    for (const StateOfMap& s : MapStates)
        if (s.key == key) return s.state;
    return {};
}

// Every filter is cleared first, so a second call replaces the last one rather than adding to it.
// For each label, the first matching name wins.
void Maps::setReferenceRegions(const std::vector<std::string>& regionNames) {
    for (int i = 0; i < MapTableSize; ++i) {
        const MapEntry& e = m_table[static_cast<size_t>(i)];
        std::string& filter = m_regionFilter[static_cast<size_t>(i)];
        filter.clear();
        const std::string_view state = mapState(e.Map);
        // Titles, the return line and the credit are no regions.
        if (state.empty() || !e.Link.empty() || e.X == 0 || e.X >= 100 || e.Text.empty()) continue;
        for (const std::string& name : regionNames) {
            std::string_view rest = name;
            const std::string_view country = takeWord(rest);
            const std::string_view regionState = takeWord(rest);
            rest = trimmed(rest);
            // Example: label "Barossa Valley" on the SA map and name "aus sa Barossa Valley
            // North". The rest starts with the label's words followed by a space, so the filter is
            // "aus SA Barossa Valley": country and state as written in the name, and the label's
            // own text.
            if (country.empty() || !sameText(regionState, state) || rest.size() < e.Text.size()) continue;
            if (!sameText(rest.substr(0, e.Text.size()), e.Text)) continue;
            // Rejects a longer word that merely starts with the label, such as "Barossa ValleyX".
            if (rest.size() > e.Text.size() && rest[e.Text.size()] != ' ') continue;
            // The filter is a prefix of the region names: it lists every region the label names.
            filter = std::string(country) + " " + std::string(regionState) + " " + std::string(e.Text);
            break;
        }
    }
}

MapLabelStyle Maps::labelStyle(int index) const {
    // Unlike clickable and hit, this uses at(), which throws for an index outside the table.
    const MapEntry& e = m_table.at(static_cast<size_t>(index));
    MapLabelStyle style;
    // Return lines are also at (0, 0), so they come out bold as well as underlined.
    style.bold = e.X == 0 && e.Y == 0;
    style.underline = clickable(index);
    return style;
}

bool Maps::clickable(int index) const {
    return !m_table[static_cast<size_t>(index)].Link.empty() || !m_regionFilter[static_cast<size_t>(index)].empty();
}

// A linked entry is tested by MapHitTest. A region label uses the same strict rectangle test but
// needs a non-empty filter.
bool Maps::hit(int x, int y, int index) const {
    const MapEntry& e = m_table[static_cast<size_t>(index)];
    if (!e.Link.empty()) return MapHitTest(x, y, e);
    return !m_regionFilter[static_cast<size_t>(index)].empty() && e.Left < x && x < e.Right && e.Top < y &&
           y < e.Bottom;
}

bool Maps::PointerOverLink(int x, int y) const {
    const int end = mapEnd(m_current);
    // Only the current map's run of entries is searched.
    for (int i = m_current; i < end; ++i)
        if (hit(x, y, i)) return true;
    return false;
}

MapClick Maps::FollowLink(int x, int y, bool pointingHand) {
    MapClick click;
    // Without the pointing hand the result is Nothing with entry -1.
    if (!pointingHand) return click;
    const int end = mapEnd(m_current);
    // The loop does not stop at the first hit, so where labels overlap, the last one in table
    // order is followed.
    for (int i = m_current; i < end; ++i)
        if (hit(x, y, i)) click.entry = i;
    if (click.entry < 0) return click;
    const MapEntry& e = m_table[static_cast<size_t>(click.entry)];
    if (!e.Link.empty()) {
        const int target = mapIndexOf(e.Link);
        // A link whose key names no map gives a fresh MapClick: Nothing, entry -1.
        if (target < 0) return MapClick{};
        click.kind = MapClick::OpenMap;
        // m_current is not changed here; the caller passes mapIndex to setCurrentMapIndex.
        click.mapIndex = target;
    } else {
        click.kind = MapClick::OpenRegion;
        click.regionFilter = m_regionFilter[static_cast<size_t>(click.entry)];
    }
    return click;
}

void Maps::setCurrentMapIndex(int index) {
    // Bad input is ignored silently and the current map stays.
    if (index < 0 || index >= MapTableSize || m_table[static_cast<size_t>(index)].Map.empty()) return;
    if (index > 0 && m_table[static_cast<size_t>(index - 1)].Map == m_table[static_cast<size_t>(index)].Map)
        return; // not the first entry of a map
    m_current = index;
}

std::vector<MapLabel> Maps::LayoutMap(int layerWidth, int layerHeight, const TextMeasure& measure) {
    std::vector<MapLabel> labels;
    // Negative sizes count as 0, and int64_t keeps X x TW within range for any int width.
    const int64_t TW = std::max(0, layerWidth);
    const int64_t TH = std::max(0, layerHeight);
    // Starting at -1 means the first entry can never count as sharing the position of the one
    // before it.
    int previousX = -1;
    int previousY = -1;
    int previousTop = 0;
    const int end = mapEnd(m_current);
    for (int i = m_current; i < end; ++i) {
        // Written in place, so MapTable() and the hit tests see this layout's rectangles.
        MapEntry& e = m_table[static_cast<size_t>(i)];
        const MapLabelStyle style = labelStyle(i);
        const MapTextSize size = measure(e.Text, style);
        const int64_t tw = std::max(0, size.width);
        const int64_t th = std::max(0, size.height);
        // X x TW x 0.01 - tw x 0.5, in hundredths: X x TW - 50 x tw.
        int64_t left = std::max<int64_t>(0, RoundHundredthsHalfEven(e.X * TW - 50 * tw));
        int64_t top = std::max<int64_t>(0, RoundHundredthsHalfEven(e.Y * TH - 50 * th));
        // Centred on the far edge, half the label would be cut off: it ends at the edge instead.
        if (e.X >= 100) left = std::max<int64_t>(0, TW - tw);
        if (e.Y >= 100) top = std::max<int64_t>(0, TH - th);
        // This overrides both the rounded top and the edge rule. For example, "Peninsula" goes one
        // of its own heights below "Mornington" at (52, 77), and the same holds for "Northern" and
        // "Territory".
        if (e.X == previousX && e.Y == previousY) top = previousTop + th;
        e.Left = static_cast<int32_t>(left);
        e.Top = static_cast<int32_t>(top);
        e.Right = static_cast<int32_t>(left + tw);
        e.Bottom = static_cast<int32_t>(top + th);
        previousX = e.X;
        previousY = e.Y;
        previousTop = e.Top;
        // The text views point into the static table's string literals, so they outlive this
        // object.
        labels.push_back(MapLabel{i, e.Text, style, e.Left, e.Top});
    }
    return labels;
}
