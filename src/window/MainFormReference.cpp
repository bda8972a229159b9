// The Wine Reference page's add-wine work: a click on the reference list fills the fields with the
// row's wine, the reference look-ups and estimates behind the vintage, peak, merit and value fields,
// and "Add wine to Zozaze", which adds the shown wine as a new record or to the record already
// holding it.
//
// The program fills the fields inside EditGuard, so that the fields' own change handlers stay out.

#include "ListPageScope.h"
#include "MainForm.h"
#include "QtText.h"
#include "ReferencePage.h"
#include "SortedComboBox.h"
#include "StringAlignGrid.h"
#include "WineFields.h"
#include "base/Clock.h"
#include "base/Usefull.h"
#include "program/Program.h"
#include "reference/WineryDetails.h"
#include "startup/Environment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

const char* const NotAvailable = "n/a";

void setName(TSortedComboBox* box, const std::string& name) {
    const QString q = toQ(name);
    if (box->currentText() != q) box->setEditText(q);
}

// A count typed into a quantity field; unreadable text counts as 0.
uint16_t countField(const QLineEdit* edit) {
    return static_cast<uint16_t>(std::clamp(TextToInt(fromQ(edit->text())), 0, 0xFFFF));
}

} // namespace

void TMainForm::connectAddWine() {
    connect(TabSheetRef->StringGridAddWineWines, &TStringAlignGrid::mouseUp, this,
            &TMainForm::xxStringGridAddWineWinesMouseUp);
    connect(TabSheetRef->ButtonAddWineSave, &QPushButton::clicked, this, &TMainForm::ButtonAddWineSaveClick);
}

YesNoCancelAnswer TMainForm::askYesNoCancel(const std::string& message) {
    if (!m_yesNoCancel) {
        if (!m_qtYesNoCancel) m_qtYesNoCancel = MakeQtYesNoCancel(this);
        return m_qtYesNoCancel->Ask(message);
    }
    return m_yesNoCancel->Ask(message);
}

std::string TMainForm::MergeEstimate(const std::string& estimate, const std::string& field) {
    const auto real = [](const std::string& t) {
        return !t.empty() && t != NotAvailable && t.find('*') == std::string::npos;
    };
    if (real(field)) return field;
    if (real(estimate)) return estimate + "*";
    return estimate;
}

// ---------------------------------------------------------------------------------------------
// Showing a reference wine

void TMainForm::xxStringGridAddWineWinesMouseUp(int /*column*/, int row) {
    // Entered twice: no change handler acts, and no field change schedules a re-listing, while the
    // fields are filled.
    GuardScope guard(m_state.EditGuard);
    GuardScope filling(m_state.EditGuard);
    if (!guard) return;
    m_program.details.ForgetWineryDetails();
    TStringAlignGrid* grid = TabSheetRef->StringGridAddWineWines;
    SyncColumnWidths(grid);
    // The empty row of an empty list holds no wine, and the heading none either (a release there
    // ends a column drag or a sort click): only a wine shown can be added.
    const bool wine = row >= 1 && row < grid->rowCount() && !grid->cell(4, row).isEmpty();
    if (wine) {
        ShowReferenceWine(row);
        SetPageLabelId(PageReference, m_program.store->CurrentWine.labelId());
    }
    ShowStatus(std::string());
    if (wine) m_state.AddWinePageState = AddWineState::Displayed;
    UpdateActionButtons();
}

void TMainForm::ShowReferenceWine(int row) {
    const TStringAlignGrid* grid = TabSheetRef->StringGridAddWineWines;
    const auto cell = [grid, row](int column) { return fromQ(grid->cell(column, row)); };
    WineEntry e = m_program.store->ZozazeFilter;
    e.setVintage(TextToYearByte(cell(0)));
    e.setPeak(TextToYearByte(cell(1)));
    e.setMerit(static_cast<uint8_t>(TextToInt(cell(2))));
    e.setValue(TextToMoney(cell(3)));
    e.setWinery(cell(4));
    e.setLabel(cell(5));
    e.setVariety(cell(6));
    e.setRegion(cell(7));
    ShowReferenceDetails(e);
    CollectAddWineFields(true);
}

std::string TMainForm::referenceNotesText() {
    const WineEntry& w = m_program.store->CurrentWine;
    WineryDetailsReader& details = m_program.details;
    std::string notes = details.ReadWineNotes(w.notesOffset(), false, m_program.env.settings.wineNotesOption());
    const uint32_t wineryOffset = w.refWinery().detailsOffset();
    if (notes.empty() && wineryOffset != 0)
        notes = details.ReadNotes(wineryOffset, m_program.env.paths.DetailsFile, true, 0);
    if (notes.empty()) notes = details.WinerySentence(wineryOffset, w.winery(), w.region());
    return notes;
}

void TMainForm::ShowReferenceDetails(const WineEntry& entry) {
    ZozazeStore& store = *m_program.store;
    TWineFields& f = referenceFields();
    const int found = m_lists->FindReferenceWine(entry, WalkReference, 0);
    if (found) {
        const WineEntry& w = store.CurrentWine;
        if (w.vintage() == NoYear) {
            for (QLineEdit* e : {f.vintage, f.bestAt, f.merit})
                e->clear();
        } else {
            setFieldText(f.vintage, YearByteText(w.vintage()));
            // A vintage without a peak shows "n/a", which the estimate below replaces when it can.
            setFieldText(f.bestAt, w.peak() == NoYear ? std::string(NotAvailable) : YearByteText(w.peak()));
            setFieldText(f.merit, IntTextNA(w.merit()));
            setFieldText(f.gold, IntTextBlank(w.gold()));
            setFieldText(f.silver, IntTextBlank(w.silver()));
            setFieldText(f.bronze, IntTextBlank(w.bronze()));
        }
        setName(f.winery, w.winery());
        setName(f.label, w.label());
        setName(f.variety, w.variety());
        setName(f.region, w.region());
        setFieldText(f.price, MoneyText(w.value()));
        setFieldText(f.value, MoneyText(w.value()));
        setFieldText(f.purchased, ShortDateText(m_program.clock.now()));
        const uint8_t type = w.typeFlags();
        f.red->setChecked(type & WineRed);
        f.white->setChecked(type & WineWhite);
        f.sparkling->setChecked(type & WineSparkling);
        f.fortified->setChecked(type & WineFortified);
        TabSheetRef->AddWineMemo->setPlainText(memoText(referenceNotesText()));
    }

    const bool meritMissing = fieldText(f.merit) == NotAvailable;
    const bool peakMissing = fieldText(f.bestAt) == NotAvailable;
    if (!meritMissing && !peakMissing) return;
    // The estimate walks use CurrentWine as their row buffer; the shown wine stays in it.
    const WineEntry shown = store.CurrentWine;
    WineEntry like = store.ZozazeFilter;
    like.setVariety(shown.variety());
    like.setRegion(shown.region());
    like.setVintage(shown.vintage());
    const ReferenceEstimate estimate = m_lists->EstimateFromReference(like);
    store.CurrentWine = shown;
    if (peakMissing && estimate.peak != NoYear) setFieldText(f.bestAt, YearByteText(estimate.peak) + "*");
    if (meritMissing) {
        const int merit = found && shown.rating() != 0 ? shown.rating() : estimate.merit;
        if (merit != 0) setFieldText(f.merit, IntText(merit) + "*");
    }
    if (fieldText(f.value) == NotAvailable && estimate.value > 0)
        setFieldText(f.value, MoneyText(static_cast<float>(estimate.value)) + "*");
}

void TMainForm::FillReferenceEstimates(const WineEntry& entry, const std::string& merit, const std::string& peak,
                                       const std::string& value) {
    (void)merit; // the merit estimate comes from the reference wine's rating alone
    if ((entry.variety().empty() && entry.region().empty()) || entry.vintage() == NoYear) return;
    ZozazeStore& store = *m_program.store;
    TWineFields& f = referenceFields();
    const WineEntry shown = store.CurrentWine;

    WineEntry like = store.ZozazeFilter;
    like.setVariety(entry.variety());
    like.setRegion(entry.region());
    like.setTypeFlags(entry.typeFlags());
    like.setValue(entry.value());
    like.setVintage(entry.vintage());
    like.setPeak(entry.peak());
    like.setMerit(entry.merit());
    // Too few wines of this variety in this region: widen to the variety anywhere, then to all wines
    // of the vintage.
    ReferenceEstimate estimate = m_lists->EstimateFromReference(like);
    if (estimate.count < 2) {
        like.setRegion("");
        estimate = m_lists->EstimateFromReference(like);
        if (estimate.count < 2) {
            like.setVariety("");
            estimate = m_lists->EstimateFromReference(like);
        }
    }

    const std::string peakEstimate =
        estimate.peak != NoYear ? YearByteText(estimate.peak) : YearByteText(TextToYearByte(peak));
    setFieldText(f.bestAt, MergeEstimate(peakEstimate, fieldText(f.bestAt)));
    const std::string valueEstimate = estimate.value != 0 ? MoneyText(static_cast<float>(estimate.value)) : value;
    setFieldText(f.value, MergeEstimate(valueEstimate, fieldText(f.value)));

    WineEntry named = CollectAddWineFields(false);
    named.setVintage(NoYear);
    named.setVintageAsValued(NoYear);
    if (m_lists->FindReferenceWine(named, WalkReference, 0) && store.CurrentWine.rating() != 0)
        setFieldText(f.merit, MergeEstimate(IntText(store.CurrentWine.rating()), fieldText(f.merit)));
    store.CurrentWine = shown;
}

void TMainForm::ReferenceVintageLookup(const std::string& merit, const std::string& peak, const std::string& value) {
    ZozazeStore& store = *m_program.store;
    const WineEntry typed = CollectAddWineFields(false);
    const int hit = m_lists->FindReferenceWine(typed, WalkReference, 0);
    if (hit) {
        const WineEntry found = store.CurrentWine;
        const int second = m_lists->FindReferenceWine(typed, WalkReference, hit);
        store.CurrentWine = found;
        // One wine of this vintage: show it. Several: the names do not yet tell which one is meant.
        if (!second) ShowReferenceDetails(typed);
        FillReferenceEstimates(typed, merit, peak, value);
        return;
    }

    WineEntry anyVintage = typed;
    anyVintage.setVintage(NoYear);
    anyVintage.setVintageAsValued(NoYear);
    double estimate = 0.0;
    // Without a winery or label typed every reference wine matches, and the first one's value
    // would be shown as if it were this wine's.
    const bool named = !typed.winery().empty() || !typed.label().empty();
    if (named && m_lists->FindReferenceWine(anyVintage, WalkReference, 0) && store.CurrentWine.vintageCount() > 0) {
        // The wine's value for the vintage it was valued at, grown or shrunk to the typed vintage.
        const WineEntry& w = store.CurrentWine;
        estimate = w.value();
        const int valuedAt = w.vintageAsValued();
        const int vintage = typed.vintage();
        const SettingsRecord& settings = m_program.env.settings;
        if (vintage > valuedAt)
            for (int y = valuedAt; y <= vintage; ++y)
                estimate *= 1.0 + settings.rate(2);
        else if (vintage < valuedAt)
            for (int y = vintage; y <= valuedAt; ++y)
                estimate *= 1.0 + settings.rate(3);
        estimate = std::round(estimate * 2.0) / 2.0;
    }
    FillReferenceEstimates(typed, merit, peak, value);
    if (estimate > 0) setFieldText(referenceFields().value, MoneyText(static_cast<float>(estimate)) + "*");
}

// ---------------------------------------------------------------------------------------------
// Adding the wine

// The add question on this window: while it is open the timer's deferred work waits, so no
// re-listing runs behind it.
class TMainForm::HeldWineQuestion final : public YesNoCancelDialog {
public:
    explicit HeldWineQuestion(TMainForm& form) : m_form(form) {}
    YesNoCancelAnswer Ask(const std::string& message) override {
        GuardScope open(m_form.m_state.ModalQuestion);
        return m_form.askYesNoCancel(message);
    }

private:
    TMainForm& m_form;
};

void TMainForm::ButtonAddWineSaveClick() {
    TWineFields& f = referenceFields();
    m_state.AddWinePageState = AddWineState::Saved;
    UpdateActionButtons();

    // Everything the add needs, taken from the page now, before any question is asked.
    WineToAdd add;
    add.typed = CollectAddWineFields(false);
    add.shown = CollectAddWineFields(true);
    add.detailsShown = true;
    add.typedValue = TextToMoney(fieldText(f.value));
    add.labelId = static_cast<uint16_t>(m_labels.PageLabelId[PageReference]);
    add.quantity = countField(f.total);
    add.bottlesPerCase = countField(f.bottlesPerCase);
    add.location = fieldText(f.location);
    add.bottleSize = fieldText(f.bottleSize);
    add.purchased = fieldText(f.purchased);
    add.price = TextToMoney(fieldText(f.price));
    add.notes = fromQ(TabSheetRef->AddWineMemo->toPlainText());

    HeldWineQuestion question(*this);
    const AddOutcome out = m_program.workflows->AddWineToZozaze(add, question);
    if (out.result == AddResult::AddedToHeld && !out.status.empty()) {
        // The bottles went to the held wine's location; the page says where.
        const std::string location = m_program.store->slot(out.slot).location();
        if (!location.empty()) {
            GuardScope guard(m_state.EditGuard);
            setFieldText(f.location, location);
        }
    }
    // An addition the file did not take is not announced (the failure was reported).
    ShowStatus(out.saved ? out.status : std::string());

    // The whole cellar is listed again, as the cellar page's list; the cellar page keeps the wine
    // it shows (found again by identity, wherever the compaction moved it).
    ListPageScope listing(*m_lists, PageZozaze);
    m_lists->RefreshZozazeList(m_program.store->ZozazeFilter);
}
