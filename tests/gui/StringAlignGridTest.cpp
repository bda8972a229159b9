/*
 * Tests TStringAlignGrid, a grid whose row 0 is the heading row drawn by the horizontal header,
 * while grid rows 1 and up are model rows 0 and up. The fixture shows a 4 by 4 grid so that cell
 * geometry exists. Tests then reach it three ways: through its own cell calls, through its base
 * GridRows as the lists fill it, and through mouse, key and tool tip events sent to its header or
 * cell viewport. Each test checks that grid, model and header agree, including out-of-range cells,
 * cut and regrown rows, fixed columns and editing.
 */
#include "window/StringAlignGrid.h"
#include "GuiPrinters.h"
#include "window/StringGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// A shown grid of 4 columns: the heading row and three data rows, each cell "column,row".
class GridTest : public ::testing::Test {
protected:
    // The grid is shown and events are processed before any test runs, because cellRect, cellAt
    // and the header's geometry come from the laid-out view, which does not exist before then.
    GridTest() {
        grid.setColumnCount(4);
        grid.setRowCount(4);
        grid.setDefaultRowHeight(18);
        grid.setDefaultColumnWidth(60);
        grid.resize(400, 200);
        for (int c = 0; c < 4; ++c) {
            grid.setCell(c, 0, QStringLiteral("H%1").arg(c));
            for (int r = 1; r < 4; ++r)
                grid.setCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        }
        grid.show();
        QApplication::processEvents();
    }

    // Gives the point in the grid widget's own coordinates, which is what cellAt takes; inWidget
    // maps it on for event delivery.
    QPoint centre(int column, int row) const { return grid.cellRect(column, row).center(); }
    // Heading cells live in the header's viewport, not the cells' viewport, so a mouse event for
    // row 0 must go to the header to reach it.
    QWidget* widgetAt(int row) { return row == 0 ? grid.horizontalHeader()->viewport() : grid.viewport(); }
    // A point of the grid in the coordinates of the view part (heading or cells) that holds it.
    QPoint inWidget(int column, int row) { return widgetAt(row)->mapFrom(&grid, centre(column, row)); }

    TStringAlignGrid grid;
};

// Model row is grid row minus one: grid cell (1,2) is model index (1,1). Reads the brush the view
// would paint, not the grid's own record of it.
QColor shownBackground(const TStringAlignGrid& grid, int column, int row) {
    return grid.model()->index(row - 1, column).data(Qt::BackgroundRole).value<QBrush>().color();
}

} // namespace

// Four grid rows are three model rows plus the heading, whose texts are only reachable as header
// data.
TEST_F(GridTest, RowZeroIsTheHeadingAndDataRowsFollowIt) {
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("H2"));
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("1,1"));
    EXPECT_EQ(grid.cell(3, 3), QStringLiteral("3,3"));
    grid.setCell(0, 0, QStringLiteral("Vintage"));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Vintage"));
    // Cells outside the grid read empty and ignore writes.
    for (const QPoint outside : {QPoint(4, 1), QPoint(0, 4), QPoint(-1, 0), QPoint(0, -1)}) {
        // These four points fall just outside the grid: column 4 and row 4 equal the counts, and
        // the others are negative. Neither a text nor a colour may land, and the row count must
        // not grow.
        grid.setCell(outside.x(), outside.y(), QStringLiteral("x"));
        grid.setCellColours(outside.x(), outside.y(), Qt::red, Qt::white);
        EXPECT_TRUE(grid.cell(outside.x(), outside.y()).isEmpty());
        EXPECT_FALSE(grid.cellBackground(outside.x(), outside.y()).isValid());
    }
    EXPECT_EQ(grid.rowCount(), 4);
}

// The colour is kept per cell, separate from the text, and reaches the view through the background
// and foreground roles.
TEST_F(GridTest, CellColoursStayWithTheCellUntilChangedAndGoWithCutRows) {
    grid.setCellColours(1, 2, QColor(128, 0, 0), Qt::white);
    EXPECT_EQ(grid.cellBackground(1, 2), QColor(128, 0, 0));
    EXPECT_EQ(grid.cellTextColour(1, 2), QColor(Qt::white));
    EXPECT_EQ(shownBackground(grid, 1, 2), QColor(128, 0, 0));
    // Model index (1,1) is grid cell (1,2); white text arrives as the foreground role.
    EXPECT_EQ(grid.model()->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    // Neighbours keep the view's own colours.
    EXPECT_FALSE(grid.cellBackground(1, 1).isValid());
    EXPECT_FALSE(grid.model()->index(0, 1).data(Qt::BackgroundRole).isValid());
    // A new text leaves the colours alone.
    grid.setCell(1, 2, QStringLiteral("Shiraz"));
    EXPECT_EQ(grid.cellBackground(1, 2), QColor(128, 0, 0));

    // A row that is cut off and grown again comes back empty and uncoloured.
    grid.setRowCount(2);
    // Shrinking to 2 keeps the heading and row 1 and drops rows 2 and 3. Growing back adds fresh
    // rows, so nothing of the old row 2 returns.
    grid.setRowCount(4);
    EXPECT_TRUE(grid.cell(1, 2).isEmpty());
    EXPECT_FALSE(grid.cellBackground(1, 2).isValid());
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1,1"));
    // The heading row always stays.
    grid.setRowCount(0);
    // Asking for 0 rows still leaves one row, the heading, with its texts intact.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("H2"));
}

// Shrinking to 2 columns drops columns 2 and 3 in every row. Column 1's text and colour survive,
// and regrown columns start empty.
TEST_F(GridTest, ColumnCountChangesKeepTheCellsThatRemain) {
    grid.setCellColours(1, 3, Qt::green, Qt::black);
    grid.setColumnCount(2);
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_TRUE(grid.cell(2, 1).isEmpty());
    grid.setColumnCount(6);
    EXPECT_EQ(grid.cell(1, 3), QStringLiteral("1,3"));
    EXPECT_EQ(grid.cellBackground(1, 3), QColor(Qt::green));
    EXPECT_TRUE(grid.cell(2, 1).isEmpty());
    EXPECT_TRUE(grid.cell(5, 3).isEmpty());
}

// GridRows is the base interface the lists write through. It takes std::string record texts and
// GridColour values, which the grid turns into QString and QColor.
TEST_F(GridTest, ListsFillItThroughTheRowInterfaceWithRecordTexts) {
    GridRows& rows = grid;
    rows.setColumnCount(3);
    rows.setRowCount(2);
    // The text is given as a single Latin-1 byte for é. The check below expects the same
    // character, written here in its UTF-8 form, so the grid reads record texts as Latin-1.
    rows.setCellText(2, 1, "Ros\xE9");
    rows.setCellColours(2, 1, GridColour::Teal, GridColour::White);
    EXPECT_EQ(grid.cell(2, 1), QString::fromUtf8("Ros\xC3\xA9"));
    // GridColour::Teal comes out as RGB (0,128,128), and White as (255,255,255).
    EXPECT_EQ(grid.cellBackground(2, 1), QColor(0, 128, 128));
    EXPECT_EQ(grid.cellTextColour(2, 1), QColor(255, 255, 255));
    // Clearing a row empties every cell in it but keeps the row: the count stays 2 until
    // removeTrailingRow takes it.
    rows.clearRow(1);
    EXPECT_TRUE(grid.cell(0, 1).isEmpty());
    EXPECT_TRUE(grid.cell(2, 1).isEmpty());
    rows.removeTrailingRow();
    EXPECT_EQ(rows.rowCount(), 1);
    rows.removeTrailingRow(); // never the heading row
    EXPECT_EQ(rows.rowCount(), 1);
}

// The grid starts at 2 rows. Each pass writes row rowCount()-1 and then grows by one, so after
// wine 999 there are 1001 rows. Dropping the trailing empty row leaves 1000. Row 999 column 12
// holds 999*100+12 = 99912, and row 500 carries the DarkRed set in its pass, which reads as
// (128,0,0).
TEST_F(GridTest, NineHundredAndNinetyNineRowsFillOneRowAtATime) {
    // As a list fills it: the grid always ends in an empty row that the next wine is written into.
    GridRows& rows = grid;
    rows.setColumnCount(13);
    rows.setRowCount(2);
    for (int wine = 1; wine <= 999; ++wine) {
        const int row = rows.rowCount() - 1;
        for (int c = 0; c < 13; ++c)
            rows.setCellText(c, row, std::to_string(wine * 100 + c));
        rows.setCellColours(6, row, GridColour::DarkRed, GridColour::White);
        rows.setRowCount(row + 2);
    }
    rows.removeTrailingRow();
    QApplication::processEvents();
    EXPECT_EQ(rows.rowCount(), 1000);
    EXPECT_EQ(grid.cell(12, 999), QStringLiteral("99912"));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("100"));
    EXPECT_EQ(grid.cellBackground(6, 500), QColor(128, 0, 0));
}

TEST_F(GridTest, CellUnderAPointerPositionCountsTheHeadingAsRowZero) {
    for (const QPoint cell : {QPoint(0, 0), QPoint(3, 0), QPoint(0, 1), QPoint(2, 3), QPoint(3, 2)}) {
        // The trace shows column*10+row, e.g. cell (2,3) prints 23.
        SCOPED_TRACE(cell.x() * 10 + cell.y());
        EXPECT_EQ(grid.cellAt(centre(cell.x(), cell.y())), (GridCell{cell.x(), cell.y()}));
    }
    // Below the last row and right of the last column there is no cell.
    const QRect last = grid.cellRect(3, 3);
    // The grid is 400 wide and its four columns end at about 240, so 40 pixels past the last
    // cell's corner lies on empty viewport. cellAt reports (-1,-1) there, as it does left of and
    // above the grid.
    EXPECT_EQ(grid.cellAt(last.bottomRight() + QPoint(40, 40)), (GridCell{-1, -1}));
    EXPECT_EQ(grid.cellAt(QPoint(-5, -5)), (GridCell{-1, -1}));
}

// A click and a double click are sent at each cell's centre, to the header for row 0 and to the
// cells otherwise. Exactly one mouseUp and one dblClick must arrive, carrying grid coordinates
// with the heading as row 0.
TEST_F(GridTest, MouseUpAndDoubleClickReportTheCellOnCellsAndHeadings) {
    QSignalSpy up(&grid, &TStringAlignGrid::mouseUp);
    QSignalSpy dbl(&grid, &TStringAlignGrid::dblClick);
    const struct { int column, row; } clicks[] = {{1, 2}, {3, 1}, {2, 0}, {0, 0}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.column * 10 + c.row);
        up.clear();
        QTest::mouseClick(widgetAt(c.row), Qt::LeftButton, Qt::NoModifier, inWidget(c.column, c.row));
        ASSERT_EQ(up.count(), 1);
        EXPECT_EQ(up.at(0).at(0).toInt(), c.column);
        EXPECT_EQ(up.at(0).at(1).toInt(), c.row);
        dbl.clear();
        QTest::mouseDClick(widgetAt(c.row), Qt::LeftButton, Qt::NoModifier, inWidget(c.column, c.row));
        ASSERT_EQ(dbl.count(), 1);
        EXPECT_EQ(dbl.at(0).at(0).toInt(), c.column);
        EXPECT_EQ(dbl.at(0).at(1).toInt(), c.row);
    }
    // A click on a heading selects nothing.
    grid.clearSelection();
    // The heading click is sent after clearing the selection, so any selection afterwards would
    // have come from the click.
    QTest::mouseClick(widgetAt(0), Qt::LeftButton, Qt::NoModifier, inWidget(1, 0));
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
}

// Widths set per column are read back, stay interactively resizable, and move the cell rectangles
// that hit testing uses.
TEST_F(GridTest, ColumnWidthsAreSetAndReadAndTheCellsFollowThem) {
    grid.setColumnWidth(0, 25);
    grid.setColumnWidth(1, 120);
    EXPECT_EQ(grid.columnWidth(0), 25);
    EXPECT_EQ(grid.columnWidth(1), 120);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    // A point 100 pixels into the wider column is still that column.
    const QRect second = grid.cellRect(1, 1);
    EXPECT_EQ(second.width(), 120);
    // With column 0 at 25 and column 1 at 120, a point 100 pixels into column 1 is past where its
    // default 60 wide edge lay, yet still hits column 1, in the cells and in the heading.
    EXPECT_EQ(grid.cellAt(second.topLeft() + QPoint(100, 3)), (GridCell{1, 1}));
    EXPECT_EQ(grid.cellAt(grid.cellRect(1, 0).topLeft() + QPoint(100, 3)), (GridCell{1, 0}));
}

// One call sets the alignment of every model cell and the header's default. Only the horizontal
// bits are compared, since the vertical bits are left to the grid.
TEST_F(GridTest, OneAlignmentForAllCellsAndTheHeading) {
    grid.setAlignment(Qt::AlignHCenter);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid.model()->index(r, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                      Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
    EXPECT_EQ(grid.horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// With one fixed column, column 0 can be neither selected nor edited, even while the grid is
// editable. Its cells are painted with the palette's Button colour. Making the grid read-only
// clears the edit flag on the free columns too and turns off every edit trigger.
TEST_F(GridTest, FixedColumnsAreGreyAndNeitherSelectedNorEdited) {
    grid.setFixedColumns(1);
    grid.setEditable(true);
    const QModelIndex fixed = grid.model()->index(0, 0), free = grid.model()->index(0, 1);
    EXPECT_FALSE(fixed.flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(fixed.flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(free.flags() & Qt::ItemIsEditable);
    EXPECT_EQ(shownBackground(grid, 0, 1), grid.palette().color(QPalette::Button));
    grid.setEditable(false);
    EXPECT_FALSE(grid.model()->index(0, 1).flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

// With two fixed columns only columns 2 and 3 take input. Editing starts at model (0,2), which is
// grid cell (2,1). Each Enter commits and moves on: (2,1) to (3,1), then past the fixed columns to
// (2,2), and then to (3,2), i.e. model (1,3), where an editor is open again.
TEST_F(GridTest, AnEditingGridMovesToTheNextEditableCellAfterEnter) {
    grid.setFixedColumns(2);
    grid.setEditable(true);
    grid.setAutoEditNextCell(true);
    const struct { int column, row; } entries[] = {{2, 1}, {3, 1}, {2, 2}};
    grid.setCurrentIndex(grid.model()->index(0, 2));
    grid.edit(grid.currentIndex());
    for (const auto& e : entries) {
        SCOPED_TRACE(e.column * 10 + e.row);
        ASSERT_EQ(grid.currentIndex(), grid.model()->index(e.row - 1, e.column));
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        // The open editor is the index widget of the current cell; without one, Enter would go
        // nowhere.
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("entry"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid.cell(e.column, e.row), QStringLiteral("entry"));
    }
    // The fixed columns were stepped over and editing goes on in the next row.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 3));
    EXPECT_NE(grid.indexWidget(grid.model()->index(1, 3)), nullptr);

    // Without the option, Enter ends the editing where it is.
    grid.setAutoEditNextCell(false);
    // The editor opened by the last step is still open. Enter now commits and closes it without
    // moving the current cell.
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 3));
    EXPECT_EQ(grid.indexWidget(grid.model()->index(1, 3)), nullptr);
}

// Column 1 is narrowed to 30 pixels so its long text is cut, while "2,1" fits column 2 at 60. A
// cell's own text is offered as the hint only when cell hints are on and the text is cut;
// otherwise the grid's tool tip is offered.
TEST_F(GridTest, CellHintsShowACutTextOtherwiseTheGridsHint) {
    grid.setToolTip(QStringLiteral("Click on the wine you wish to select"));
    grid.setColumnWidth(1, 30);
    grid.setCell(1, 1, QStringLiteral("Cabernet Sauvignon Merlot"));
    // Sends a tool tip event to the cells' viewport, reads the text shown, and hides it again so
    // the next case starts with no tip.
    auto hintAt = [&](int column, int row) {
        const QPoint pos = grid.viewport()->mapFrom(&grid, centre(column, row));
        QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grid.viewport(), &help);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    };
    const struct {
        bool cellHints;
        int column;
        const char* expected;
    } cases[] = {
        {true, 1, "Cabernet Sauvignon Merlot"},
        {true, 2, "Click on the wine you wish to select"}, // the text fits
        {false, 1, "Click on the wine you wish to select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        grid.setShowCellHints(c.cellHints);
        EXPECT_EQ(hintAt(c.column, 1), QString::fromLatin1(c.expected));
    }
}
