#pragma once
// A grid that keeps its cell texts, so the command-line tool can print a list as the window's grid
// would show it. Colours are not kept. The cells lie row after row in one vector, and a cell that
// is written again keeps its storage: a list of a thousand rows costs no allocation per row.

#include "services/GridRows.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class TextGrid final : public GridRows {
public:
    int rowCount() const override { return m_rows; }
    void setRowCount(int rows) override {
        m_rows = rows < 0 ? 0 : rows;
        m_cells.resize(static_cast<size_t>(m_rows) * m_columns);
    }
    void setColumnCount(int columns) override {
        const size_t old = m_columns;
        m_columns = static_cast<size_t>(columns < 0 ? 0 : columns);
        if (old == m_columns) return;
        std::vector<std::string> cells(static_cast<size_t>(m_rows) * m_columns);
        for (size_t r = 0; r < static_cast<size_t>(m_rows); ++r)
            for (size_t c = 0; c < std::min(old, m_columns); ++c)
                cells[r * m_columns + c] = std::move(m_cells[r * old + c]);
        m_cells = std::move(cells);
    }
    void setCellText(int column, int row, std::string_view text) override {
        if (row >= 0 && row < m_rows && column >= 0 && static_cast<size_t>(column) < m_columns)
            m_cells[static_cast<size_t>(row) * m_columns + static_cast<size_t>(column)].assign(text);
    }
    void setCellColours(int, int, Rgb, Rgb) override {}
    void clearRow(int row) override {
        if (row >= 0 && row < m_rows)
            for (size_t c = 0; c < m_columns; ++c)
                m_cells[static_cast<size_t>(row) * m_columns + c].clear();
    }

    size_t columnCount() const { return m_columns; }
    // The text of a cell; rows 0..rowCount() - 1, columns 0..columnCount() - 1.
    const std::string& cell(int row, size_t column) const {
        return m_cells[static_cast<size_t>(row) * m_columns + column];
    }

private:
    int m_rows = 0;
    size_t m_columns = 0;
    std::vector<std::string> m_cells;
};
