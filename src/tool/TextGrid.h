#pragma once
// A grid that keeps its cell texts, so the command-line tool can print a list as the window's grid
// would show it. Colours are not kept. The texts lie one after another in one buffer and each cell
// records where its text is: a list of a thousand rows costs no allocation per cell.

#include "base/GridRows.h"

#include <algorithm>
#include <cstdint>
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
        std::vector<Cell> cells(static_cast<size_t>(m_rows) * m_columns);
        for (size_t r = 0; r < static_cast<size_t>(m_rows); ++r)
            for (size_t c = 0; c < std::min(old, m_columns); ++c)
                cells[r * m_columns + c] = m_cells[r * old + c];
        m_cells = std::move(cells);
    }
    void setCellText(int column, int row, std::string_view text) override {
        if (row < 0 || row >= m_rows || column < 0 || static_cast<size_t>(column) >= m_columns) return;
        Cell& cell = m_cells[static_cast<size_t>(row) * m_columns + static_cast<size_t>(column)];
        // A text that fits where the cell's old one was goes there; any other goes at the end.
        if (text.size() > cell.size) {
            cell.offset = m_text.size();
            m_text.append(text);
        } else {
            std::copy(text.begin(), text.end(), m_text.begin() + static_cast<std::ptrdiff_t>(cell.offset));
        }
        cell.size = text.size();
    }
    void setCellColours(int, int, Rgb, Rgb) override {}
    void clearRow(int row) override {
        if (row >= 0 && row < m_rows)
            for (size_t c = 0; c < m_columns; ++c)
                m_cells[static_cast<size_t>(row) * m_columns + c].size = 0;
    }

    size_t columnCount() const { return m_columns; }
    // The text of a cell; rows 0..rowCount() - 1, columns 0..columnCount() - 1. Valid until the
    // grid changes.
    std::string_view cell(int row, size_t column) const {
        const Cell& c = m_cells[static_cast<size_t>(row) * m_columns + column];
        return std::string_view(m_text).substr(c.offset, c.size);
    }

private:
    struct Cell {
        size_t offset = 0;
        size_t size = 0;
    };
    int m_rows = 0;
    size_t m_columns = 0;
    std::vector<Cell> m_cells;
    std::string m_text;
};
