/*
 * Holds every grid cell, heading row included, in one row-major vector at row * columns + column,
 * and presents it to Qt views as a table of the data rows only. Grid row 0 reaches views through
 * headerData, and grid row r ≥ 1 through data at model row r − 1. Each setter checks bounds
 * through inside, changes the vector, and then signals only the cell, header section or range that
 * changed.
 */
#include "StringGridModel.h"

#include <QBrush>

#include <algorithm>

namespace {

// Alpha marks whether a colour is set. An invalid colour packs to 0, and a valid one gets full
// alpha, so a set colour never reads back as unset.
QRgb packColour(const QColor& colour) {
    return colour.isValid() ? (colour.rgb() | 0xFF000000u) : 0u;
}

QColor unpackColour(QRgb rgb) {
    return qAlpha(rgb) != 0 ? QColor::fromRgb(rgb) : QColor();
}

} // namespace

TStringGridModel::TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TStringGridModel::setGridRowCount(int rows) {
    rows = std::max(rows, 1);
    if (rows == m_rows) return;
    // Model rows are the grid's data rows: grid row r is model row r - 1.
    if (rows > m_rows) {
        // Growing from 1 to 3 grid rows inserts model rows 0 to 1. New rows are the tail of the
        // vector, so resize appends their empty cells in place.
        beginInsertRows(QModelIndex(), m_rows - 1, rows - 2);
        m_cells.resize(static_cast<size_t>(rows) * m_columns);
        m_rows = rows;
        endInsertRows();
    } else {
        // Shrinking from 5 to 2 grid rows removes model rows 1 to 3, and resize drops the trailing
        // cells of grid rows 2 to 4.
        beginRemoveRows(QModelIndex(), rows - 1, m_rows - 2);
        m_cells.resize(static_cast<size_t>(rows) * m_columns);
        m_rows = rows;
        endRemoveRows();
    }
}

void TStringGridModel::setGridColumnCount(int columns) {
    columns = std::max(columns, 0);
    if (columns == m_columns) return;
    // A new column count changes the row stride, so kept cells move into a fresh vector. Going
    // from 3 to 2 columns, the cell at r * 3 + c moves to r * 2 + c for each c < 2.
    std::vector<Cell> cells(static_cast<size_t>(m_rows) * columns);
    const int kept = std::min(columns, m_columns);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[static_cast<size_t>(r) * columns + c] = std::move(cell(c, r));
    if (columns > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        m_cells.swap(cells);
        m_columns = columns;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        m_cells.swap(cells);
        m_columns = columns;
        endRemoveColumns();
    }
}

QString TStringGridModel::text(int column, int row) const {
    return inside(column, row) ? cell(column, row).text : QString();
}

void TStringGridModel::setText(int column, int row, const QString& text) {
    if (!inside(column, row)) return;
    Cell& c = cell(column, row);
    if (c.text == text) return;
    c.text = text;
    cellChanged(column, row);
}

QColor TStringGridModel::background(int column, int row) const {
    return inside(column, row) ? unpackColour(cell(column, row).background) : QColor();
}

QColor TStringGridModel::textColour(int column, int row) const {
    return inside(column, row) ? unpackColour(cell(column, row).textColour) : QColor();
}

void TStringGridModel::setColours(int column, int row, const QColor& background, const QColor& text) {
    if (!inside(column, row)) return;
    Cell& c = cell(column, row);
    const QRgb bg = packColour(background), fg = packColour(text);
    // Passing an invalid colour packs to 0 and clears that colour. An unchanged pair emits
    // nothing.
    if (c.background == bg && c.textColour == fg) return;
    c.background = bg;
    c.textColour = fg;
    cellChanged(column, row);
}

void TStringGridModel::clearRow(int row) {
    if (row < 0 || row >= m_rows || m_columns == 0) return;
    for (int c = 0; c < m_columns; ++c)
        cell(c, row).text.clear();
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    else
        emit dataChanged(index(row - 1, 0), index(row - 1, m_columns - 1), {Qt::DisplayRole, Qt::EditRole});
}

void TStringGridModel::cellChanged(int column, int row) {
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex i = index(row - 1, column);
        emit dataChanged(i, i);
    }
}

void TStringGridModel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    // m_rows − 2 is the last model row. With only the heading row, or with no columns, there is no
    // data range to signal.
    if (m_rows > 1 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 2, m_columns - 1), {Qt::TextAlignmentRole});
    if (m_columns > 0) emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void TStringGridModel::setFixedColumns(int columns) {
    m_fixedColumns = std::max(columns, 0);
    // The signal is sent without a role list because the fixed columns also decide each cell's
    // background.
    if (m_rows > 1 && m_columns > 0) emit dataChanged(index(0, 0), index(m_rows - 2, m_columns - 1));
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    const int column = index.column(), row = index.row() + 1;
    if (!index.isValid() || !inside(column, row)) return {};
    const Cell& c = cell(column, row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::BackgroundRole:
        // A cell's own background wins. The fixed colour applies only to fixed columns without a
        // colour of their own, and only when it is valid.
        if (qAlpha(c.background) != 0) return QBrush(unpackColour(c.background));
        if (column < m_fixedColumns && m_fixedColour.isValid()) return QBrush(m_fixedColour);
        return {};
    case Qt::ForegroundRole:
        return qAlpha(c.textColour) != 0 ? QVariant(QBrush(unpackColour(c.textColour))) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // This returns true for any valid index under EditRole. setText emits dataChanged itself, and
    // emits nothing for unchanged text.
    setText(index.column(), index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() < m_fixedColumns) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable) f |= Qt::ItemIsEditable;
    return f;
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical sections are numbered from 1, which equals the grid row number of model row
    // section.
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_columns) return {};
    if (role == Qt::DisplayRole) return cell(section, 0).text;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(m_alignment | Qt::AlignVCenter);
    return {};
}
