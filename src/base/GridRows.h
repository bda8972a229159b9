#pragma once
// What the wine lists need of a text grid with one fixed heading row (row 0): counts set at run
// time, cell texts, and a background and text colour per cell that stay with the cell until they
// are changed. The window's grid control implements it; tests record the calls; benchmarks and
// look-ups that need no display use NullGrid.
//
// Cell texts are Windows-1252 bytes, as stored in records; the implementation converts them for
// display.

#include <cstdint>
#include <string_view>

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

namespace GridColour {
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb DarkRed{128, 0, 0};
inline constexpr Rgb Teal{0, 128, 128};
inline constexpr Rgb Purple{128, 0, 128};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb Red{255, 0, 0};
} // namespace GridColour

class GridRows {
public:
    virtual ~GridRows() = default;

    virtual int rowCount() const = 0;
    // Rows added at the end are empty; rows cut off are gone with their texts and colours.
    virtual void setRowCount(int rows) = 0;
    virtual void setColumnCount(int columns) = 0;
    virtual void setCellText(int column, int row, std::string_view text) = 0;
    virtual void setCellColours(int column, int row, Rgb background, Rgb text) = 0;
    // Empties the text of every cell of the row.
    virtual void clearRow(int row) = 0;
    // Drops the last row (the empty row a list keeps at its end while it grows).
    virtual void removeTrailingRow() {
        if (rowCount() > 1) setRowCount(rowCount() - 1);
    }
};

// A grid that keeps only its row count: for look-ups and timing runs that need no display.
class NullGrid final : public GridRows {
public:
    int rowCount() const override { return m_rows; }
    void setRowCount(int rows) override { m_rows = rows; }
    void setColumnCount(int) override {}
    void setCellText(int, int, std::string_view) override {}
    void setCellColours(int, int, Rgb, Rgb) override {}
    void clearRow(int) override {}

private:
    int m_rows = 0;
};
