#pragma once
// A grid that keeps what the lists write into it, cell by cell, so tests can read rows, texts and
// colours back. Writes outside the grid's rows or columns are counted and otherwise ignored, as a
// real grid would not show them.

#include "base/GridRows.h"

#include <string>
#include <vector>

class RecordingGrid : public GridRows {
public:
    struct Cell {
        std::string text;
        Rgb background = GridColour::White;
        Rgb foreground = GridColour::Black;
    };

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    void setRowCount(int rows) override;
    void setColumnCount(int columns) override;
    void setCellText(int column, int row, std::string_view text) override;
    void setCellColours(int column, int row, Rgb background, Rgb text) override;
    void clearRow(int row) override;

    int columnCount() const { return m_columns; }
    const Cell& cell(int column, int row) const;
    const std::string& text(int column, int row) const { return cell(column, row).text; }
    // The texts of one row, column by column.
    std::vector<std::string> row(int row) const;
    // The texts of a column from row 1 to the last row.
    std::vector<std::string> column(int column) const;

    int outOfRange = 0;

private:
    int m_columns = 0;
    std::vector<std::vector<Cell>> m_rows;
};
