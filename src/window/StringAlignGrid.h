#pragma once
// The text grid of every table in the main window: a fixed heading row (row 0, drawn as the header),
// data rows from 1, a text and optional background and text colours per cell, one alignment for all
// cells, user-resizable columns (QTableView::columnWidth / setColumnWidth read and set them), fixed
// columns drawn in the button colour, and the cell under a pointer position for the mouse handlers.
//
// It is also the wine lists' GridRows: the lists fill it with record texts (Windows-1252 bytes) and
// colours without knowing about Qt.

#include "base/GridRows.h"

#include <QTableView>

class TStringGridModel;

struct GridCell {
    int column = -1;
    int row = -1; // 0 is the heading row
    bool operator==(const GridCell&) const = default;
};

class TStringAlignGrid : public QTableView, public GridRows {
    Q_OBJECT
public:
    explicit TStringAlignGrid(QWidget* parent = nullptr);

    // GridRows: counts include the heading row; texts are record texts.
    int rowCount() const override;
    void setRowCount(int rows) override;
    void setColumnCount(int columns) override;
    void setCellText(int column, int row, std::string_view text) override;
    void setCellColours(int column, int row, Rgb background, Rgb text) override;
    void clearRow(int row) override;

    int columnCount() const;
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Invalid colours when none was set.
    QColor cellBackground(int column, int row) const;
    QColor cellTextColour(int column, int row) const;
    void setCellColours(int column, int row, const QColor& background, const QColor& text);

    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    int fixedColumns() const;
    void setFixedColumns(int columns);
    int defaultColumnWidth() const;
    void setDefaultColumnWidth(int width);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);
    bool editable() const;
    void setEditable(bool editable);
    // After an entry is confirmed with Enter, edit the next editable cell to the right, then the next row.
    bool autoEditNextCell() const { return m_autoEditNextCell; }
    void setAutoEditNextCell(bool on) { m_autoEditNextCell = on; }
    // Per-cell hints show a cell's whole text when it does not fit; without them (or outside a cut
    // text) the grid's own tool tip shows.
    bool showCellHints() const { return m_showCellHints; }
    void setShowCellHints(bool on) { m_showCellHints = on; }

    // The cell under a position in the grid's own coordinates: row 0 on the heading, column or row -1
    // where there is no cell.
    GridCell cellAt(QPoint pos) const;
    // The rectangle of a cell in the grid's own coordinates (empty when it is not shown).
    QRect cellRect(int column, int row) const;

    TStringGridModel* gridModel() const { return m_model; }

signals:
    // A mouse button was released over the grid (cells or heading), with the cell under the pointer.
    void mouseUp(int column, int row);
    void dblClick(int column, int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void editNextCell();

    TStringGridModel* m_model;
    bool m_autoEditNextCell = false;
    bool m_showCellHints = true;
};
