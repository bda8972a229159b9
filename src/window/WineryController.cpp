#include "WineryController.h"

#include "MainForm.h"
#include "QtText.h"
#include "SortedComboBox.h"
#include "StringAlignGrid.h"
#include "WineryPage.h"
#include "program/Program.h"
#include "records/RefRecords.h"
#include "reference/WineryDetails.h"

#include <QPlainTextEdit>

WineryController::WineryController(TMainForm& form, TWineryPage& page) : QObject(&form), m_form(form), m_page(page) {
    connect(m_page.StringGridWineryWines, &TStringAlignGrid::mouseUp, this,
            &WineryController::xxStringGridWineryMouseUp);
}

void WineryController::xxStringGridWineryMouseUp(int /*column*/, int row) {
    m_form.program().details.ForgetWineryDetails();
    // Entered twice: the fields filled below must not schedule a re-listing, which would empty the
    // memos again.
    GuardScope guard(m_form.state().EditGuard);
    GuardScope filling(m_form.state().EditGuard);
    if (!guard) return;
    TStringAlignGrid* grid = m_page.StringGridWineryWines;
    m_form.SyncColumnWidths(grid);
    m_form.ShowStatus(std::string());
    // The empty row of an empty list holds no wine.
    if (row >= 1 && row < grid->rowCount() && !grid->cell(4, row).isEmpty()) ShowWineryRow(row);
}

void WineryController::ShowWineryRow(int row) {
    Program& program = m_form.program();
    const TStringAlignGrid* grid = m_page.StringGridWineryWines;
    const auto cell = [grid, row](int column) { return fromQ(grid->cell(column, row)).substr(0, RefNameCapacity); };
    WineEntry entry = program.store->ZozazeFilter;
    entry.setWinery(cell(4));
    entry.setLabel(cell(5));
    entry.setVariety(cell(6));
    entry.setRegion(cell(7));
    if (m_form.lists().FindReferenceWine(entry, WalkWinery, 0) != 0) {
        // A copy: the details reads below must not depend on the shared buffer staying put.
        const WineEntry wine = program.store->CurrentWine;
        m_page.sWineryWinery->setEditText(toQ(wine.winery()));
        m_page.sWineryRegion->setEditText(toQ(wine.region()));
        WineryDetailsReader& details = program.details;
        const uint32_t wineryOffset = wine.refWinery().detailsOffset();
        const WineryDetailsTexts texts =
            wineryOffset != 0 ? details.ShowWineryDetails(wineryOffset) : WineryDetailsTexts{};
        m_page.MemoWineryDetails->setPlainText(memoText(texts.details));
        m_page.MemoWineryNotes->setPlainText(memoText(texts.notes));
        // The brief notes, or the start of the winemaker's notes when there are none.
        const uint32_t notesOffset = wine.notesOffset();
        const std::string notes =
            notesOffset != 0 ? details.ReadNotes(notesOffset, program.env.paths.DetailsFile, false, NotesFallback | 1)
                             : std::string();
        m_page.MemoWineryWine->setPlainText(memoText(notes));
        if (m_page.MemoWineryNotes->toPlainText().isEmpty())
            m_page.MemoWineryNotes->setPlainText(
                memoText(details.WinerySentence(wineryOffset, wine.winery(), wine.region())));
    }
    WineEntry& filter = m_form.lists().PageFilters[TMainForm::PageWinery];
    filter.setWinery(fromQ(m_page.sWineryWinery->currentText().trimmed()));
    filter.setRegion(fromQ(m_page.sWineryRegion->currentText().trimmed()));
}

void WineryController::ShowRegion(const std::string& regionFilter) {
    {
        // As a list click fills them: no change handler schedules its own re-listing.
        GuardScope guard(m_form.state().EditGuard);
        GuardScope filling(m_form.state().EditGuard);
        if (!guard) return;
        m_page.sWineryWinery->setEditText(QString());
        m_page.sWineryRegion->setEditText(toQ(regionFilter));
    }
    // The page is listed here, with the new filter, rather than by the page change.
    m_form.state().PageListed[TMainForm::PageWinery] = true;
    m_form.ShowPage(TMainForm::PageWinery);
    m_form.RefreshPageList();
}
