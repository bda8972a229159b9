/*
 * Cells are stored as a vector of rows, each holding m_columns cells. A write aimed outside the
 * rows or columns adds one to outOfRange and changes nothing. A read outside them returns one
 * shared empty cell.
 */
#include "RecordingGrid.h"

// A negative count is recorded as out of range and treated as 0. Added rows get the current column
// count, and shrinking drops the last rows.
void RecordingGrid::setRowCount(int rows) {
    if (rows < 0) {
        ++outOfRange;
        rows = 0;
    }
    m_rows.resize(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(m_columns)));
}

// A negative column count is clamped to 0 without being counted, and every existing row is resized
// to the new width.
void RecordingGrid::setColumnCount(int columns) {
    m_columns = columns < 0 ? 0 : columns;
    for (auto& r : m_rows)
        r.resize(static_cast<size_t>(m_columns));
}

void RecordingGrid::setCellText(int column, int row, std::string_view text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns) {
        ++outOfRange;
        return;
    }
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)].text = std::string(text);
}

void RecordingGrid::setCellColours(int column, int row, Rgb background, Rgb text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns) {
        ++outOfRange;
        return;
    }
    Cell& c = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    c.background = background;
    c.foreground = text;
}

// Only the texts are emptied; the cell colours stay as they were.
void RecordingGrid::clearRow(int row) {
    if (row < 0 || row >= rowCount()) {
        ++outOfRange;
        return;
    }
    for (Cell& c : m_rows[static_cast<size_t>(row)])
        c.text.clear();
}

const RecordingGrid::Cell& RecordingGrid::cell(int column, int row) const {
    // The fallback cell has empty text, a white background and black text, the same as a cell that
    // was never written.
    static const Cell none;
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns) return none;
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

std::vector<std::string> RecordingGrid::row(int r) const {
    std::vector<std::string> out;
    for (int c = 0; c < m_columns; ++c)
        out.push_back(text(c, r));
    return out;
}

std::vector<std::string> RecordingGrid::column(int c) const {
    std::vector<std::string> out;
    // Starts at row 1, so row 0 is left out. A grid of four rows yields the texts of rows 1 to 3.
    for (int r = 1; r < rowCount(); ++r)
        out.push_back(text(c, r));
    return out;
}
