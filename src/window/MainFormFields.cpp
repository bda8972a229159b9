// The main window's handlers: commands and timer wiring, the change handlers of the selection and
// details fields of the three list pages, and the field rules behind every spin button and
// quantity field of the Zozaze and Wine Reference pages.
//
// Every change handler runs for the user's typing and for the program's own changes alike; the
// program fills fields inside EditGuard, where the handlers cannot enter and do nothing.

#include "MainForm.h"
#include "QtText.h"
#include "ReferencePage.h"
#include "SortedComboBox.h"
#include "SpinButton.h"
#include "StringAlignGrid.h"
#include "WineFields.h"
#include "WineryPage.h"
#include "ZozazePage.h"
#include "base/Usefull.h"
#include "program/Program.h"
#include "startup/Environment.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Takes a snapshot of one page's nine numeric texts; the best-at field goes into `peak` and the
// four quantity fields go into one group. SpinClicked compares the snapshots taken before and
// after a click to decide which change handlers it must imitate.
NumericTexts readNumericTexts(const TWineFields& f) {
    NumericTexts t;
    t.vintage = fieldText(f.vintage);
    t.peak = fieldText(f.bestAt);
    t.value = fieldText(f.value);
    t.merit = fieldText(f.merit);
    t.price = fieldText(f.price);
    t.quantity = {fieldText(f.cases), fieldText(f.bottles), fieldText(f.total), fieldText(f.bottlesPerCase)};
    return t;
}

// Writes the texts back in the same field order as readNumericTexts. Both callers do this inside
// EditGuard, so the fields' own change handlers do nothing while the texts are rewritten.
void writeNumericTexts(TWineFields& f, const NumericTexts& t) {
    setFieldText(f.vintage, t.vintage);
    setFieldText(f.bestAt, t.peak);
    setFieldText(f.value, t.value);
    setFieldText(f.merit, t.merit);
    setFieldText(f.price, t.price);
    setFieldText(f.cases, t.quantity.cases);
    setFieldText(f.bottles, t.quantity.bottles);
    setFieldText(f.total, t.quantity.total);
    setFieldText(f.bottlesPerCase, t.quantity.bottlesPerCase);
}

// These are the four fields that the quantity rules re-split as a group.
bool isQuantity(NumericField field) {
    return field == NumericField::Cases || field == NumericField::Bottles || field == NumericField::Total ||
           field == NumericField::BottlesPerCase;
}

// Accepts only years from 1900 to 2100 inclusive. A half-typed "19" converts to 19 and fails, so
// the vintage and best-at handlers wait for a complete year.
bool readsAsYear(const QLineEdit* edit) {
    const int year = TextToInt(fieldText(edit));
    return year >= 1900 && year <= 2100;
}

} // namespace

TWineFields& TMainForm::zozazeFields() const {
    return *TabSheetZozaze->Fields;
}

TWineFields& TMainForm::referenceFields() const {
    return *TabSheetRef->Fields;
}

// ---------------------------------------------------------------------------------------------
// Wiring

void TMainForm::connectHandlers() {
    // Pairs each menu action with its handler; a new command needs only one more row here.
    const std::pair<QAction*, void (TMainForm::*)()> commands[] = {
        {actFileNew, &TMainForm::FileNew},
        {actFileOpen, &TMainForm::FileOpen},
        {actFileSaveAs, &TMainForm::FileSaveAs},
        {actExport, &TMainForm::ExportClick},
        {actImportZozaze, &TMainForm::ImportZozazeClick},
        {actFilePrint, &TMainForm::FilePrint},
        {actPreview, &TMainForm::PreviewButtonClick},
        {actFilePrintSetup, &TMainForm::FilePrintSetup},
        {actFileExit, &TMainForm::FileExit},
        {actEditUndo, &TMainForm::EditUndo},
        {actHelpContents, &TMainForm::HelpContents},
        {actHelpSearch, &TMainForm::HelpSearch},
        {actHelpHowToUse, &TMainForm::HelpHowToUse},
        {actHelpGlossary, &TMainForm::HelpGlossary},
        {actHelpInformation, &TMainForm::HelpInformation},
        {actHelpAbout, &TMainForm::HelpAbout},
    };
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);

    // The timer drives Timer1Timer; the refreshes that the Reference and Winery handlers schedule
    // are counted down there.
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(WinePages, &QTabWidget::currentChanged, this, &TMainForm::WinePagesChange);

    // A click on a grid (or the end of a column drag on its heading) carries the grid's column
    // widths over to the other grids. Selecting a row is the pages' own work.
    for (TStringAlignGrid* grid :
         {TabSheetZozaze->StringGridZozazeWines, TabSheetRef->StringGridAddWineWines, TabSheet3->StringGridWineryWines})
        connect(grid, &TStringAlignGrid::mouseUp, this, [this, grid] { SyncColumnWidths(grid); });

    // Each page's clear button is connected to that page's own clear handler.
    connect(TabSheetZozaze->ButtonZozazeClearFields, &QPushButton::clicked, this,
            &TMainForm::ButtonZozazeClearFieldsClick);
    connect(TabSheetRef->ButtonAddWineClearFields, &QPushButton::clicked, this,
            &TMainForm::ButtonAddWineClearFieldsClick);
    connect(TabSheet3->WineryRefClearButton, &QPushButton::clicked, this, &TMainForm::WineryRefClearButtonClick);

    // The page handlers are connected first; the spin and quantity rules then use one routine for
    // both pages, told apart by SpinPage.
    connectZozazeFields();
    connectZozazePage();
    connectReferenceFields();
    connectWineryFields();
    connectFieldRules(&zozazeFields(), SpinPage::Zozaze);
    connectFieldRules(&referenceFields(), SpinPage::WineReference);
}

// Connects the nine spin buttons and the four quantity edits of one page. Each lambda copies
// `page` and `field`; the init-capture `field = field` is needed because a C++17 lambda cannot
// capture a structured binding directly.
void TMainForm::connectFieldRules(TWineFields* f, SpinPage page) {
    const std::pair<TSpinButton*, NumericField> spins[] = {
        {f->vintageSpin, NumericField::Vintage},
        {f->bestAtSpin, NumericField::Peak},
        {f->valueSpin, NumericField::Value},
        {f->meritSpin, NumericField::Merit},
        {f->priceSpin, NumericField::Price},
        {f->casesSpin, NumericField::Cases},
        {f->bottlesSpin, NumericField::Bottles},
        {f->totalSpin, NumericField::Total},
        {f->bottlesPerCaseSpin, NumericField::BottlesPerCase},
    };
    for (const auto& [spin, field] : spins) {
        connect(spin, &TSpinButton::upClick, this,
                [this, page, field = field] { SpinClicked(page, field, SpinDirection::Up); });
        connect(spin, &TSpinButton::downClick, this,
                [this, page, field = field] { SpinClicked(page, field, SpinDirection::Down); });
    }
    const std::pair<QLineEdit*, NumericField> quantities[] = {
        {f->cases, NumericField::Cases},
        {f->bottles, NumericField::Bottles},
        {f->total, NumericField::Total},
        {f->bottlesPerCase, NumericField::BottlesPerCase},
    };
    // Quantities are re-split on editingFinished, meaning Enter or loss of focus, so a number is
    // never rewritten while it is still being typed.
    for (const auto& [edit, field] : quantities)
        connect(edit, &QLineEdit::editingFinished, this,
                [this, page, field = field] { QuantityFieldExit(page, field); });
}

// On the Zozaze page, price and memo have their own handlers, which only promote Selected to
// Modified. The type boxes listen to clicked, which Qt emits for user clicks but not for
// setChecked.
void TMainForm::connectZozazeFields() {
    TWineFields& f = zozazeFields();
    connect(f.winery, &QComboBox::editTextChanged, this, &TMainForm::ZozazeWineryChange);
    for (TSortedComboBox* name : {f.label, f.variety, f.region})
        connect(name, &QComboBox::editTextChanged, this, &TMainForm::sZozazeLabelChange);
    for (QLineEdit* edit :
         {f.vintage, f.bestAt, f.value, f.merit, f.gold, f.silver, f.bronze, f.purchased, f.location, f.bottleSize})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { sZozazeDescriptionChange(edit); });
    connect(f.price, &QLineEdit::textChanged, this, &TMainForm::sZozazePriceChange);
    connect(TabSheetZozaze->ZozazeMemo, &QPlainTextEdit::textChanged, this, &TMainForm::ZozazeMemoChange);
    for (QCheckBox* box : {f.red, f.white, f.sparkling, f.fortified})
        connect(box, &QCheckBox::clicked, this, [this, box] { fZozazeTypeClick(box); });
}

// On the Wine Reference page, each name or number field has its own handler. Of the description
// fields, only the medals and the type boxes are connected here.
void TMainForm::connectReferenceFields() {
    TWineFields& f = referenceFields();
    connect(f.winery, &QComboBox::editTextChanged, this, &TMainForm::sAddWineWineryChange);
    for (TSortedComboBox* name : {f.label, f.variety, f.region})
        connect(name, &QComboBox::editTextChanged, this, &TMainForm::sAddWineLabelChange);
    connect(f.vintage, &QLineEdit::textChanged, this, &TMainForm::sAddWineVintageChange);
    connect(f.bestAt, &QLineEdit::textChanged, this, &TMainForm::sAddWineBestAtChange);
    connect(f.merit, &QLineEdit::textChanged, this, &TMainForm::sAddWineVRChange);
    connect(f.value, &QLineEdit::textChanged, this, &TMainForm::AddWineValueChange);
    for (QLineEdit* medal : {f.gold, f.silver, f.bronze})
        connect(medal, &QLineEdit::textChanged, this, [this, medal] { AddWineDescriptionChange(medal); });
    for (QCheckBox* box : {f.red, f.white, f.sparkling, f.fortified})
        connect(box, &QCheckBox::clicked, this, [this, box] { AddWineDescriptionChange(box); });
    connectAddWine();
}

// A change to either Winery Reference selector only schedules a refresh.
void TMainForm::connectWineryFields() {
    connect(TabSheet3->sWineryWinery, &QComboBox::editTextChanged, this, &TMainForm::sWineryWineryChange);
    connect(TabSheet3->sWineryRegion, &QComboBox::editTextChanged, this, &TMainForm::sWineryRegionChange);
}

// ---------------------------------------------------------------------------------------------
// Zozaze page

void TMainForm::ZozazeWineryChange() {
    {
        // GuardScope tests false while EditGuard is already held, which means the program itself
        // is filling fields. The inner block releases the guard before MarkZozazeModified runs.
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        // With nothing selected the fields are a selection: a new winery starts a new one.
        if (m_state.ZozazePageState == ZozazeState::None) {
            // These names are cleared inside the guard, so sZozazeLabelChange returns at once for
            // these two edits.
            zozazeFields().label->setEditText(QString());
            zozazeFields().region->setEditText(QString());
        }
        // A changed name detaches the page from its label: the page's label id is set to 0.
        SetPageLabelId(PageZozaze, 0);
    }
    MarkZozazeModified();
}

void TMainForm::sZozazeLabelChange() {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        SetPageLabelId(PageZozaze, 0);
    }
    MarkZozazeModified();
}

// Merit is clamped under the Zozaze rules and a medal under the medal rule, both inside the guard
// so the rewrite does not re-enter. Every other field only marks the record modified.
void TMainForm::sZozazeDescriptionChange(QWidget* field) {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        TWineFields& f = zozazeFields();
        if (field == f.merit) {
            setFieldText(f.merit, ClampMeritText(fieldText(f.merit), SpinPage::Zozaze));
        } else if (field == f.gold || field == f.silver || field == f.bronze) {
            auto* medal = static_cast<QLineEdit*>(field);
            setFieldText(medal, ClampMedalText(fieldText(medal)));
        }
    }
    MarkZozazeModified();
}

// Unlike MarkZozazeModified, this changes nothing when no record is selected; it only turns
// Selected into Modified.
void TMainForm::sZozazePriceChange() {
    GuardScope guard(m_state.EditGuard);
    if (!guard) return;
    if (m_state.ZozazePageState == ZozazeState::Selected) m_state.ZozazePageState = ZozazeState::Modified;
    UpdateActionButtons();
}

void TMainForm::ZozazeMemoChange() {
    GuardScope guard(m_state.EditGuard);
    if (!guard) return;
    if (m_state.ZozazePageState == ZozazeState::Selected) m_state.ZozazePageState = ZozazeState::Modified;
    UpdateActionButtons();
}

// When no record is selected, a click goes to MarkZozazeModified without taking the guard.
void TMainForm::fZozazeTypeClick(QWidget* box) {
    // With nothing selected each box is a switch of the selection.
    if (m_state.ZozazePageState == ZozazeState::None) {
        MarkZozazeModified();
        return;
    }
    GuardScope guard(m_state.EditGuard);
    if (!guard) return;
    // A record has exactly one type.
    auto* clicked = static_cast<QCheckBox*>(box);
    // Checking one box unchecks the other three; setChecked emits no clicked, so the loop does not
    // call this handler again.
    if (clicked->isChecked()) {
        TWineFields& f = zozazeFields();
        for (QCheckBox* type : {f.red, f.white, f.sparkling, f.fortified})
            type->setChecked(type == clicked);
    }
    if (m_state.ZozazePageState == ZozazeState::Selected) m_state.ZozazePageState = ZozazeState::Modified;
    UpdateActionButtons();
}

// ---------------------------------------------------------------------------------------------
// Wine Reference page

namespace {

// A different wine type or name no longer matches the reference values shown for the wine.
void forgetReferenceValues(TWineFields& f) {
    // A field with a value shows "n/a"; an empty field stays empty.
    for (QLineEdit* e : {f.bestAt, f.value, f.merit})
        if (!e->text().isEmpty()) e->setText(QStringLiteral("n/a"));
}

} // namespace

// Any type-box or medal change on the Wine Reference page invalidates the shown reference values
// before the medal is clamped; the refresh is scheduled after the guard is released.
void TMainForm::AddWineDescriptionChange(QWidget* field) {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        TWineFields& f = referenceFields();
        forgetReferenceValues(f);
        if (field == f.gold || field == f.silver || field == f.bronze) {
            auto* medal = static_cast<QLineEdit*>(field);
            setFieldText(medal, ClampMedalText(fieldText(medal)));
        }
    }
    ScheduleRefresh();
}

// A new label, variety or region invalidates the reference values and the label id. A new winery
// (next handler) resets only the id.
void TMainForm::sAddWineLabelChange() {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        forgetReferenceValues(referenceFields());
        SetPageLabelId(PageReference, 0);
    }
    ScheduleRefresh();
}

void TMainForm::sAddWineWineryChange() {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        SetPageLabelId(PageReference, 0);
    }
    ScheduleRefresh();
}

// Returning inside the block also skips ScheduleRefresh, so a partly typed vintage triggers
// neither a lookup nor a refresh. A full year looks the vintage up with the merit, best-at and
// value texts shown.
void TMainForm::sAddWineVintageChange() {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        TWineFields& f = referenceFields();
        if (!readsAsYear(f.vintage)) return;
        ReferenceVintageLookup(fieldText(f.merit), fieldText(f.bestAt), fieldText(f.value));
    }
    ScheduleRefresh();
}

// As with the vintage, a refresh is scheduled only once the best-at field reads as a year.
void TMainForm::sAddWineBestAtChange() {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard || !readsAsYear(referenceFields().bestAt)) return;
    }
    ScheduleRefresh();
}

// Merit is clamped under the Wine Reference rules, which are selected by the SpinPage argument.
void TMainForm::sAddWineVRChange() {
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        QLineEdit* merit = referenceFields().merit;
        setFieldText(merit, ClampMeritText(fieldText(merit), SpinPage::WineReference));
    }
    ScheduleRefresh();
}

// Unlike the other handlers, this sets RefreshCountdown directly to WindowState::ValueRefreshTicks
// instead of calling ScheduleRefresh.
void TMainForm::AddWineValueChange() {
    GuardScope guard(m_state.EditGuard);
    if (!guard) return;
    m_state.RefreshCountdown = WindowState::ValueRefreshTicks;
}

// ---------------------------------------------------------------------------------------------
// Winery Reference page

void TMainForm::sWineryWineryChange() {
    ScheduleRefresh();
}

void TMainForm::sWineryRegionChange() {
    ScheduleRefresh();
}

// ---------------------------------------------------------------------------------------------
// Field rules

void TMainForm::SpinClicked(SpinPage page, NumericField field, SpinDirection direction) {
    // The spin rules work on text snapshots; if EditGuard is held, the click changes nothing.
    TWineFields& f = page == SpinPage::Zozaze ? zozazeFields() : referenceFields();
    const NumericTexts before = readNumericTexts(f);
    NumericTexts after;
    {
        GuardScope guard(m_state.EditGuard);
        if (!guard) return;
        // The spin rules are given the current year and the setting rate(2).
        const SpinContext context{m_program.env.CurrentYear, m_program.env.settings.rate(2)};
        after = SpinClick(page, field, direction, before, context);
        writeNumericTexts(f, after);
        // A spun Wine Reference vintage is looked up at once with the new texts, since the guard
        // keeps sAddWineVintageChange from doing it.
        if (page == SpinPage::WineReference && field == NumericField::Vintage)
            ReferenceVintageLookup(after.merit, after.peak, after.value);
    }

    // What the fields' own change handlers would have done with the new texts.
    if (page == SpinPage::Zozaze) {
        // On the Zozaze page, a quantity click always marks the record modified. A changed price
        // takes the price handler's Selected-to-Modified rule. Any other changed text marks the
        // record, and a click that leaves every text as it was marks nothing.
        if (isQuantity(field))
            MarkZozazeModified(); // the re-split always offers the record for saving
        else if (field == NumericField::Price && after.price != before.price)
            sZozazePriceChange();
        else if (after != before)
            MarkZozazeModified();
        return;
    }
    // On the Wine Reference page, a vintage click always refreshes because the lookup has already
    // run. Peak, merit and value call their handlers only when the text changed; those handlers
    // take the now free guard again and apply their own year check or clamp. Quantity and price
    // clicks do nothing more.
    switch (field) {
    case NumericField::Vintage:
        ScheduleRefresh();
        break;
    case NumericField::Peak:
        if (after.peak != before.peak) sAddWineBestAtChange();
        break;
    case NumericField::Merit:
        if (after.merit != before.merit) sAddWineVRChange();
        break;
    case NumericField::Value:
        if (after.value != before.value) AddWineValueChange();
        break;
    default:
        break;
    }
}

// Runs when a quantity field loses focus or Enter is pressed. ReSplitAfterExit recomputes the four
// quantity texts from the field just left; the other numeric texts are written back unchanged.
void TMainForm::QuantityFieldExit(SpinPage page, NumericField field) {
    TWineFields& f = page == SpinPage::Zozaze ? zozazeFields() : referenceFields();
    {
        GuardScope guard(m_state.EditGuard);
        if (guard) {
            NumericTexts texts = readNumericTexts(f);
            texts.quantity = ReSplitAfterExit(field, texts.quantity);
            writeNumericTexts(f, texts);
        }
    }
    // Sits outside the guard block, so the Zozaze record is marked even when a held guard skipped
    // the re-split; the Wine Reference page marks nothing.
    if (page == SpinPage::Zozaze) MarkZozazeModified();
}
