/*
 * Puts TStringGridModel behind a QTableView and speaks in grid rows, where row 0 is the heading
 * drawn by the horizontal header and grid row r from 1 up is view row r - 1. Texts and colours go
 * straight to the model; record texts are converted from Windows-1252 on the way in. Mouse
 * releases and double clicks on cells and on the heading are turned into grid cells by cellAt and
 * sent out through the same two signals. Tool tips and the end of an edit are handled here to show
 * cut-off texts and to move editing along.
 */
#include "StringAlignGrid.h"

#include "QtText.h"
#include "StringGridModel.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

namespace {

QColor toQColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

TStringAlignGrid::TStringAlignGrid(QWidget* parent) : QTableView(parent), m_model(new TStringGridModel(this)) {
    // The fixed-column colour is read from the palette once, at construction.
    m_model->setFixedColour(palette().color(QPalette::Button));
    setModel(m_model);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // Starts read-only with single-cell selection; setEditable and callers change this.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);

    QHeaderView* heading = horizontalHeader();
    // Clicking a heading neither sorts nor selects; such clicks still reach mouseUp and dblClick
    // through the event filter.
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setSectionResizeMode(QHeaderView::Interactive);
    heading->setStretchLastSection(false);
    // A minimum of 4 pixels lets columns be dragged very narrow.
    heading->setMinimumSectionSize(4);
    heading->setDefaultSectionSize(64);
    // The filter routes the heading's mouse events to eventFilter below.
    heading->viewport()->installEventFilter(this);

    QHeaderView* rows = verticalHeader();
    // No row numbers are shown; the only heading is the horizontal header.
    rows->hide();
    // Rows cannot be resized by the user.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(4);
}

int TStringAlignGrid::rowCount() const {
    return m_model->gridRowCount();
}

void TStringAlignGrid::setRowCount(int rows) {
    m_model->setGridRowCount(rows);
}

void TStringAlignGrid::setColumnCount(int columns) {
    m_model->setGridColumnCount(columns);
}

void TStringAlignGrid::setCellText(int column, int row, std::string_view text) {
    // Record bytes are Windows-1252 and are converted to QString here.
    m_model->setText(column, row, toQ(text));
}

void TStringAlignGrid::setCellColours(int column, int row, Rgb background, Rgb text) {
    m_model->setColours(column, row, toQColor(background), toQColor(text));
}

void TStringAlignGrid::clearRow(int row) {
    m_model->clearRow(row);
}

int TStringAlignGrid::columnCount() const {
    return m_model->gridColumnCount();
}

QString TStringAlignGrid::cell(int column, int row) const {
    return m_model->text(column, row);
}

void TStringAlignGrid::setCell(int column, int row, const QString& text) {
    m_model->setText(column, row, text);
}

QColor TStringAlignGrid::cellBackground(int column, int row) const {
    return m_model->background(column, row);
}

QColor TStringAlignGrid::cellTextColour(int column, int row) const {
    return m_model->textColour(column, row);
}

void TStringAlignGrid::setCellColours(int column, int row, const QColor& background, const QColor& text) {
    m_model->setColours(column, row, background, text);
}

Qt::Alignment TStringAlignGrid::alignment() const {
    return m_model->alignment();
}

void TStringAlignGrid::setAlignment(Qt::Alignment alignment) {
    m_model->setAlignment(alignment);
    // The heading takes the cells' horizontal alignment but is always centred vertically:
    // AlignRight | AlignBottom gives AlignRight | AlignVCenter.
    horizontalHeader()->setDefaultAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

int TStringAlignGrid::fixedColumns() const {
    return m_model->fixedColumns();
}

void TStringAlignGrid::setFixedColumns(int columns) {
    m_model->setFixedColumns(columns);
}

int TStringAlignGrid::defaultColumnWidth() const {
    return horizontalHeader()->defaultSectionSize();
}

void TStringAlignGrid::setDefaultColumnWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
}

int TStringAlignGrid::defaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void TStringAlignGrid::setDefaultRowHeight(int height) {
    // The minimum is lowered first, when needed, so a height below it is not clamped: 3 makes the
    // minimum 3, while 15 leaves 4.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
}

bool TStringAlignGrid::editable() const {
    return m_model->editable();
}

void TStringAlignGrid::setEditable(bool editable) {
    m_model->setEditable(editable);
    // Editing starts on a double click, the platform's edit key or any typed key.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

GridCell TStringAlignGrid::cellAt(QPoint pos) const {
    const QHeaderView* heading = horizontalHeader();
    // The heading is checked first; subtracting the header's x gives the header's own x for
    // logicalIndexAt, and a hit gives row 0.
    if (heading->isVisible() && heading->geometry().contains(pos)) {
        const int column = heading->logicalIndexAt(pos.x() - heading->x());
        return {column, column >= 0 ? 0 : -1};
    }
    // Outside the cells' viewport, for example over a scroll bar, the result is {-1, -1}.
    if (!viewport()->geometry().contains(pos)) return {};
    const QPoint inView = pos - viewport()->pos();
    const int column = columnAt(inView.x());
    const int row = rowAt(inView.y());
    // View row 0 becomes grid row 1; below the last row both rowAt and the result give -1, and
    // right of the last column the column is -1 while the row may be valid.
    return {column, row >= 0 ? row + 1 : -1};
}

QRect TStringAlignGrid::cellRect(int column, int row) const {
    // Checks against the grid's counts, which include the heading row.
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount()) return {};
    // columnViewportPosition already allows for horizontal scrolling; the viewport's x moves it
    // into grid coordinates.
    const int x = viewport()->x() + columnViewportPosition(column);
    if (row == 0) {
        const QHeaderView* heading = horizontalHeader();
        return QRect(x, heading->y(), columnWidth(column), heading->height());
    }
    return QRect(x, viewport()->y() + rowViewportPosition(row - 1), columnWidth(column), rowHeight(row - 1));
}

void TStringAlignGrid::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first, so the selection is up to date when mouseUp's receivers run.
    QTableView::mouseReleaseEvent(event);
    // The event's position is in viewport coordinates; cellAt expects the grid's own.
    const GridCell c = cellAt(viewport()->mapTo(this, event->position().toPoint()));
    emit mouseUp(c.column, c.row);
}

void TStringAlignGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const GridCell c = cellAt(viewport()->mapTo(this, event->position().toPoint()));
    emit dblClick(c.column, c.row);
}

bool TStringAlignGrid::eventFilter(QObject* watched, QEvent* event) {
    // The heading row is the header view; its mouse events count as the grid's, so that a click on a
    // heading (or the end of a column drag) reaches the same handlers as a click on a cell.
    QWidget* headingView = horizontalHeader()->viewport();
    // Only releases and double clicks are taken; presses and moves stay with the header.
    if (watched == headingView &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const GridCell c = cellAt(headingView->mapTo(this, mouse->position().toPoint()));
        if (event->type() == QEvent::MouseButtonRelease)
            emit mouseUp(c.column, c.row);
        else
            emit dblClick(c.column, c.row);
    }
    // The event is still passed on, so the header finishes a column drag normally.
    return QTableView::eventFilter(watched, event);
}

bool TStringAlignGrid::viewportEvent(QEvent* event) {
    // Tool-tip events are always consumed here, so the base view never shows a tip of its own.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (m_showCellHints && index.isValid()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect rect = visualRect(index);
            // A hint shows when the text plus 6 pixels is wider than the cell: 70 pixels of text
            // in a 72-pixel cell gives 76 > 72.
            if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) + 6 > rect.width()) {
                // Passing the cell rectangle makes the tip close once the pointer leaves the cell.
                QToolTip::showText(help->globalPos(), text, viewport(), rect);
                return true;
            }
        }
        if (!toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), toolTip(), this);
            return true;
        }
        // Where there is nothing to show, any tip still open is closed.
        QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void TStringAlignGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Only an entry confirmed with Enter, which the delegate closes with SubmitModelCache, moves
    // on; Tab, Escape and other hints keep their usual effect.
    const bool next = m_autoEditNextCell && hint == QAbstractItemDelegate::SubmitModelCache;
    // The hint is passed on as NoHint, so the base class only closes the editor and editNextCell
    // decides where editing continues.
    QTableView::closeEditor(editor, next ? QAbstractItemDelegate::NoHint : hint);
    if (next) editNextCell();
}

void TStringAlignGrid::editNextCell() {
    const QModelIndex current = currentIndex();
    // With no current cell there is nowhere to start from, so editing just ends.
    if (!current.isValid()) return;
    const int columns = m_model->columnCount();
    const int rows = m_model->rowCount();
    // The search starts right of the current cell and goes on from column 0 of each following row;
    // if no editable cell follows, editing ends.
    int row = current.row(), column = current.column() + 1;
    for (; row < rows; ++row, column = 0) {
        for (; column < columns; ++column) {
            const QModelIndex candidate = m_model->index(row, column);
            if (candidate.flags() & Qt::ItemIsEditable) {
                setCurrentIndex(candidate);
                edit(candidate);
                return;
            }
        }
    }
}
