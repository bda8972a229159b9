#pragma once
// The Wine Zozaze page's selection: which wine the details show, and the last clicked cell of the
// cellar list. The wine is kept by identity, not by slot, and found again whenever it is used, so
// a sort, a compaction after an add elsewhere, an import or an open never leaves the page acting on
// whatever record now sits in the old slot.

#include "store/WineIdentity.h"

class ZozazeStore;

class ZozazePageController {
public:
    explicit ZozazePageController(const ZozazeStore& store) : m_store(store) {}

    // The wine shown in the details from now on.
    void show(const WineIdentity& wine) { m_shown = wine; }
    // Nothing shown.
    void forget() { m_shown = {}; }
    const WineIdentity& shownWine() const { return m_shown; }
    // The slot holding the shown wine now; 0 when nothing is shown or the wine is gone.
    int shownSlot() const;

    // The column and row of the last mouse-up on the cellar list (row 0: the heading).
    void setClickedCell(int column, int row) {
        m_clickedColumn = column;
        m_clickedRow = row;
    }
    int clickedColumn() const { return m_clickedColumn; }
    int clickedRow() const { return m_clickedRow; }

private:
    const ZozazeStore& m_store;
    WineIdentity m_shown;
    int m_clickedColumn = -1;
    int m_clickedRow = -1;
};
