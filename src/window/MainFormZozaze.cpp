// The Wine Zozaze page's own work: selecting a record in the cellar list, sorting the list by a
// heading, showing the selected record in the details and the action button that uncorks a bottle
// of it or saves its edited details.
//
// The details fields double as the list's selection while no record is selected; the change
// handlers (MainFormFields.cpp) turn an edit of a shown record into state Modified.

#include "AgeingLabel.h"
#include "ListPageScope.h"
#include "MainForm.h"
#include "QtText.h"
#include "SortedComboBox.h"
#include "StringAlignGrid.h"
#include "WineFields.h"
#include "ZozazePage.h"
#include "base/Usefull.h"
#include "program/Program.h"
#include "reference/ReferenceDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

void TMainForm::connectZozazePage() {
    TStringAlignGrid* grid = TabSheetZozaze->StringGridZozazeWines;
    connect(grid, &TStringAlignGrid::mouseUp, this, &TMainForm::StringGridZozazeWinesMouseUp);
    connect(grid, &TStringAlignGrid::dblClick, this, [this] { StringGridZozazeWinesDblClick(); });
    connect(TabSheetZozaze->ButtonZozaze, &QPushButton::clicked, this, [this] { ButtonZozazeClick(); });
}

bool TMainForm::LoadZozazeDetails(int slot) {
    ZozazeStore& store = *m_program.store;
    if (slot < 1 || slot > store.count()) return false;
    store.CurrentRecord = store.slot(slot);
    ZozazeRecord& r = store.CurrentRecord;
    TWineFields& f = zozazeFields();
    {
        GuardScope filling(m_state.EditGuard);
        if (r.vintage() == NoYear) {
            f.vintage->clear();
            f.bestAt->clear();
        } else {
            f.vintage->setText(toQ(YearByteText(r.vintage())));
            f.bestAt->setText(toQ(YearByteText(r.peak())));
        }
        // The medals are the record's own whether or not it has a vintage: fields left from the
        // wine shown before would otherwise be saved into this record.
        f.gold->setText(toQ(IntTextBlank(r.gold())));
        f.silver->setText(toQ(IntTextBlank(r.silver())));
        f.bronze->setText(toQ(IntTextBlank(r.bronze())));
        f.merit->setText(toQ(IntTextNA(r.merit())));
        f.winery->setEditText(toQ(r.winery()));
        f.label->setEditText(toQ(r.label()));
        f.variety->setEditText(toQ(r.variety()));
        f.region->setEditText(toQ(r.region()));
        const double estimate = m_program.reference->EstimateValue(r.refWine(), r.refVintage());
        f.value->setText(toQ(MoneyText(static_cast<float>(estimate))));
        const uint8_t type = r.typeFlags();
        f.red->setChecked((type & WineRed) != 0);
        f.white->setChecked((type & WineWhite) != 0);
        f.sparkling->setChecked((type & WineSparkling) != 0);
        f.fortified->setChecked((type & WineFortified) != 0);
        TabSheetZozaze->ZozazeMemo->setPlainText(
            memoText(m_program.details.ReadNotes(0, store.NotesFilePath(r.notesNumber()), false, 0)));
        f.price->setText(toQ(MoneyText(r.price())));
        f.location->setText(toQ(r.location()));
        f.bottleSize->setText(toQ(r.bottleSize()));
        const int quantity = r.quantity();
        if (r.bottlesPerCase() == 0) r.setBottlesPerCase(12);
        const int perCase = r.bottlesPerCase();
        f.total->setText(toQ(IntText(quantity)));
        f.cases->setText(toQ(IntText(quantity / perCase)));
        f.bottles->setText(toQ(IntText(quantity % perCase)));
        f.bottlesPerCase->setText(toQ(IntText(perCase)));
        f.purchased->setText(toQ(r.purchased()));
        TabSheetZozaze->MemoZozazeLog->setPlainText(memoText(store.HistoryText()));
    }
    ShowZozazeWineAge(r.vintage(), r.peak());
    SetPageLabelId(PageZozaze, r.labelId());
    m_zozazePage.show(WineIdentity::Of(store.slot(slot), slot));
    return true;
}

void TMainForm::setZozazeRecordIndex(int slot) {
    const ZozazeStore& store = *m_program.store;
    if (slot >= 1 && slot <= store.count())
        m_zozazePage.show(WineIdentity::Of(store.slot(slot), slot));
    else
        m_zozazePage.forget();
}

void TMainForm::relistZozaze() {
    GuardScope filling(m_state.EditGuard);
    ListPageScope listing(*m_lists, PageZozaze);
    const WineEntry remembered = m_lists->PageFilters[PageZozaze];
    m_lists->RefreshZozazeList(m_lists->zozazeListFilter());
    m_lists->PageFilters[PageZozaze] = remembered;
}

void TMainForm::StringGridZozazeWinesMouseUp(int column, int row) {
    m_zozazePage.setClickedCell(column, row);
    SyncColumnWidths(TabSheetZozaze->StringGridZozazeWines);
    ShowStatus({});
    if (row <= 0) return;

    bool loaded = false;
    {
        GuardScope guard(m_state.EditGuard);
        if (guard) loaded = LoadZozazeDetails(m_lists->rowSlot(row));
    }
    if (!loaded) {
        // A row without a record (below the last wine), or a click while a handler fills the
        // fields, selects nothing, as the heading does: the details keep the record they show and
        // the action button keeps acting on that record.
        if (m_state.ZozazePageState == ZozazeState::Sorting) m_state.ZozazePageState = ZozazeState::None;
        UpdateActionButtons();
        return;
    }
    // The reference wine of the shown record becomes the list's current wine (CurrentWine).
    m_lists->FindReferenceWine(CollectZozazeDetails(), 1, 0);
    const ZozazeRecord& r = m_program.store->CurrentRecord;
    SetPageLabelId(PageZozaze, r.labelId());
    ShowZozazeWineAge(r.vintage(), r.peak());
    m_state.ZozazePageState =
        m_state.ZozazePageState == ZozazeState::Sorting ? ZozazeState::None : ZozazeState::Selected;
    UpdateActionButtons();
}

void TMainForm::StringGridZozazeWinesDblClick() {
    if (m_zozazePage.clickedRow() != 0) return;
    if (TabSheetZozaze->StringGridZozazeWines->rowCount() <= 2) return;
    {
        BusyScope busy(m_program.busy);
        m_program.workflows->SortZozazeBy(m_zozazePage.clickedColumn());
        m_state.ZozazePageState = ZozazeState::Sorting;
        ButtonZozazeClearFieldsClick();
        // The list shows the new order at once: its rows would otherwise show the old order, and a
        // click would load the wine the row shows, not the one now in that place.
        relistZozaze();
        UpdateActionButtons();
    }
}

WineDetails TMainForm::collectZozazeEdit() const {
    const TWineFields& f = zozazeFields();
    const WineEntry entry = CollectZozazeDetails();
    WineDetails d;
    d.winery = entry.winery();
    d.label = entry.label();
    d.variety = entry.variety();
    d.region = entry.region();
    d.vintage = entry.vintage();
    d.peak = entry.peak();
    d.merit = entry.merit();
    d.gold = entry.gold();
    d.silver = entry.silver();
    d.bronze = entry.bronze();
    d.typeFlags = entry.typeFlags();
    d.value = TextToMoney(fieldText(f.value));
    d.quantity = static_cast<uint16_t>(std::clamp(TextToInt(fieldText(f.total)), 0, 0xFFFF));
    d.bottlesPerCase = static_cast<uint16_t>(std::clamp(TextToInt(fieldText(f.bottlesPerCase)), 0, 0xFFFF));
    d.location = fieldText(f.location);
    d.bottleSize = fieldText(f.bottleSize);
    d.purchased = fieldText(f.purchased);
    d.price = TextToMoney(fieldText(f.price));
    d.notes = fromQ(TabSheetZozaze->ZozazeMemo->toPlainText());
    return d;
}

void TMainForm::ButtonZozazeClick() {
    ZozazeStore& store = *m_program.store;
    ZozazeWorkflows& work = *m_program.workflows;
    TWineFields& f = zozazeFields();
    // The wine this click acts on, named before anything runs; the workflow finds it again by
    // identity right before it writes.
    const WineIdentity wine = m_zozazePage.shownWine();
    const bool shown = m_zozazePage.shownSlot() != 0;
    const int total = TextToInt(fieldText(f.total));
    {
        BusyScope busy(m_program.busy);
        WorkflowOutcome out;
        bool acted = false;
        if (shown && m_state.ZozazePageState == ZozazeState::Selected && total > 0) {
            out = work.UncorkWine(wine);
            acted = true;
        } else if (shown && m_state.ZozazePageState == ZozazeState::Modified) {
            out = work.SaveDetails(wine, collectZozazeEdit());
            acted = true;
            if (out.changed()) m_state.ZozazePageState = ZozazeState::Selected;
        } else {
            store.SaveZozaze();
        }

        if (out.changed()) {
            // The list row shows the change at once (a wine whose last bottle went leaves the
            // list), then the details show the record as stored now.
            relistZozaze();
            GuardScope guard(m_state.EditGuard);
            if (!(guard && LoadZozazeDetails(out.slot))) m_zozazePage.show(out.wine);
            // A change the file did not take is not announced as done (the failure was reported).
            ShowStatus(out.saved ? out.status : std::string());
        } else if (acted && !shown) {
            m_zozazePage.forget();
        }
        UpdateActionButtons();

        for (TSortedComboBox* box : {f.winery, f.label, f.variety, f.region}) {
            const QString name = box->currentText().trimmed();
            if (!name.isEmpty() && !box->containsExactly(name)) box->addSorted(name);
        }
    }
}
