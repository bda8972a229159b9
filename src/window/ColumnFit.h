#pragma once
// How a wine list fills the width of its grid. The room the columns leave goes to the Winery,
// Label, Variety and Region columns, in proportion to their widths, so that names are cut as
// little as the window allows; the figures beside them keep the widths they need. The widths
// the user chose (the settings' column widths) stay the user's: the share of the room is taken
// back out before a shown width is stored.

#include <vector>

class ColumnFit {
public:
    // The columns that share the room, Winery to Region.
    static constexpr int FirstNameColumn = 4;
    static constexpr int LastNameColumn = 7;

    // The widths to show for columns that want `wanted` pixels in a grid `available` pixels wide.
    // Columns that fill the grid or more are shown as they want; a grid without name columns
    // gives the room to its last column.
    std::vector<int> fit(const std::vector<int>& wanted, int available);
    // The width to store for `column` when it is shown `shown` pixels wide: a name column loses its
    // share of the room, so that the next fit in the same grid shows a column the user dragged at
    // the width it was dragged to (as far as the other name columns can give way); any other column
    // is stored as shown.
    int storedWidth(int column, int shown) const;

private:
    std::vector<int> m_wanted;
    std::vector<int> m_shown;
    long long m_wantedNames = 0; // the name columns' wanted widths, summed
    long long m_shownNames = 0;  // their shown widths, summed
};
