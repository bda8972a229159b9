#pragma once
// The data behind TStringAlignGrid: a text and two optional colours per cell, kept row by row in one
// flat vector so that a list of a thousand rows fills without per-cell objects. Rows are counted as
// the grid counts them: row 0 is the heading row (shown by the view's header), data rows start at 1.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <vector>

class TStringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TStringGridModel(QObject* parent = nullptr);

    int gridRowCount() const { return m_rows; }
    int gridColumnCount() const { return m_columns; }
    // At least 1: the heading row always exists. Added rows are empty; cut rows lose their cells.
    void setGridRowCount(int rows);
    void setGridColumnCount(int columns);

    // Cells outside the grid read as empty text and ignore writes.
    QString text(int column, int row) const;
    void setText(int column, int row, const QString& text);
    // Invalid colours mean "as the view draws it".
    QColor background(int column, int row) const;
    QColor textColour(int column, int row) const;
    void setColours(int column, int row, const QColor& background, const QColor& text);
    void clearRow(int row);

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void setFixedColumns(int columns);
    int fixedColumns() const { return m_fixedColumns; }
    void setFixedColour(const QColor& colour) { m_fixedColour = colour; }
    void setEditable(bool editable) { m_editable = editable; }
    bool editable() const { return m_editable; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Cell {
        QString text;
        QRgb background = 0; // alpha 0: not set
        QRgb textColour = 0;
    };
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < m_columns && row < m_rows; }
    Cell& cell(int column, int row) { return m_cells[static_cast<size_t>(row) * m_columns + column]; }
    const Cell& cell(int column, int row) const { return m_cells[static_cast<size_t>(row) * m_columns + column]; }
    void cellChanged(int column, int row);

    int m_rows = 1;
    int m_columns = 0;
    std::vector<Cell> m_cells;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_fixedColumns = 0;
    QColor m_fixedColour;
    bool m_editable = false;
};
