#pragma once
// The Winery Reference page's own work: a click on its list shows the clicked wine's winery details,
// tasting notes and winery notes; a region label of the maps opens the page listing that region.
// The filters' change handlers, "Clear all Fields" and the re-listing stay with the main window,
// which runs them for every list page.

#include <QObject>

#include <string>

class TMainForm;
class TWineryPage;

class WineryController : public QObject {
    Q_OBJECT
public:
    WineryController(TMainForm& form, TWineryPage& page);

    // A mouse button released over the list: inside EditGuard (nothing when the guard is held) the
    // cached winery is forgotten, the shared column widths follow this grid, the status line is
    // cleared and a data row is shown. The heading row shows nothing.
    void xxStringGridWineryMouseUp(int column, int row);
    // The list row's wine looked up in the reference and shown: winery and region fields, the
    // winery's details and notes (or the one-sentence description when it has no notes) and the
    // wine's brief notes. Nothing changes when the reference does not hold the row's wine.
    void ShowWineryRow(int row);
    // Opens the page listing the wines of the regions that start with `regionFilter`, the winery
    // filter emptied.
    void ShowRegion(const std::string& regionFilter);

private:
    TMainForm& m_form;
    TWineryPage& m_page;
};
