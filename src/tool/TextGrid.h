#pragma once
// A grid that keeps its cell texts, so the command-line tool can print a list as the window's grid
// would show it. Colours are not kept.

#include "base/GridRows.h"

#include <string>
#include <vector>

class TextGrid final : public GridRows {
public:
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    void setRowCount(int rows) override {
        m_rows.resize(static_cast<size_t>(rows < 0 ? 0 : rows), std::vector<std::string>(m_columns));
    }
    void setColumnCount(int columns) override {
        m_columns = static_cast<size_t>(columns < 0 ? 0 : columns);
        for (auto& r : m_rows)
            r.resize(m_columns);
    }
    void setCellText(int column, int row, std::string_view text) override {
        if (row >= 0 && row < rowCount() && column >= 0 && static_cast<size_t>(column) < m_columns)
            m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::string(text);
    }
    void setCellColours(int, int, Rgb, Rgb) override {}
    void clearRow(int row) override {
        if (row >= 0 && row < rowCount())
            for (std::string& text : m_rows[static_cast<size_t>(row)])
                text.clear();
    }

    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }

private:
    size_t m_columns = 0;
    std::vector<std::vector<std::string>> m_rows;
};
