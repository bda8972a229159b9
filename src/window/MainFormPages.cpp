// The main window's start sequence, page changes, status line, page buttons, column widths, timer,
// start-up loader and the views it offers the cellar store, undo and the lists.

#include "AgeingLabel.h"
#include "BgndInitThread.h"
#include "Image.h"
#include "LabelFrame.h"
#include "ListPageScope.h"
#include "MainForm.h"
#include "MapsController.h"
#include "PreferencesPage.h"
#include "PreferencesSync.h"
#include "QtText.h"
#include "ReferencePage.h"
#include "SortedComboBox.h"
#include "StringAlignGrid.h"
#include "WineFields.h"
#include "WineryPage.h"
#include "ZozazePage.h"
#include "base/Clock.h"
#include "base/Confirm.h"
#include "base/Usefull.h"
#include "program/Program.h"
#include "reference/ReferenceDatabase.h"
#include "reference/qt/LabelImages.h"
#include "startup/Environment.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Column widths come from the settings file, which is not trusted: a width of 0 would hide a
// column for good, a huge one would push the others out of reach.
constexpr int MinColumnWidth = 4;
constexpr int MaxColumnWidth = 2000;
// The list column of the value guide, in dollars and cents.
constexpr int ValueColumn = 3;

int saneWidth(int width) {
    return std::clamp(width, MinColumnWidth, MaxColumnWidth);
}

// A file name as the tab shows it: the file system's bytes are UTF-8 here; a name that is not
// UTF-8 is taken as Windows-1252, as record texts are.
QString nameText(const std::string& bytes) {
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter) ? toQ(bytes) : utf8;
}

std::string recordText(const QString& s) {
    return fromQ(s.trimmed());
}

// The peak year, merit, medals and value of a panel. Estimates carry a trailing "*"; they read as
// their number.
void collectPeakRatingsAndValue(const TWineFields& f, WineEntry& e) {
    const auto lowByte = [](const QLineEdit* edit) { return static_cast<uint8_t>(TextToInt(fieldText(edit))); };
    e.setPeak(TextToYearByte(fieldText(f.bestAt)));
    e.setMerit(lowByte(f.merit));
    e.setWineMerit(lowByte(f.merit));
    e.setGold(lowByte(f.gold));
    e.setSilver(lowByte(f.silver));
    e.setBronze(lowByte(f.bronze));
    e.setValue(TextToMoney(fieldText(f.value)));
}

// Adds the names of table slots 1..count to each list in turn, after one empty item.
template <class NameOf> void fillNameLists(std::initializer_list<TSortedComboBox*> boxes, int count, NameOf nameOf) {
    QStringList names;
    names.reserve(count + 1);
    names << QString();
    for (int slot = 1; slot <= count; ++slot)
        names << toQ(nameOf(slot));
    for (TSortedComboBox* box : boxes) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        box->setUpdatesEnabled(false);
        box->setSortedItems(items + names);
        box->setUpdatesEnabled(true);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Start

void TMainForm::FormCreate() {
    Environment& env = m_program.env;
    // The label frames hold the pictures; hints show only as tool tips.
    setWindowTitle(QString::fromUtf8(AppTitle));
    SyncColumnWidths();
    ZozazeLists::SetUpHeadings(*TabSheetRef->StringGridAddWineWines, ZozazeLists::ReferenceColumns);
    ZozazeLists::SetUpHeadings(*TabSheet3->StringGridWineryWines, ZozazeLists::ReferenceColumns);
    {
        GuardScope filling(m_state.EditGuard);
        ShowPrintPreferences(*TabSheet7, env.settings);
        m_state.StartupCountdown = WindowState::StartupTicks;
        ShowDisplayPreferences(*TabSheet7, zozazeFields(), referenceFields(), env.settings);
        // The user-named fields start as "Clear all Fields" leaves them.
        for (TWineFields* f : {&zozazeFields(), &referenceFields()}) {
            f->location->setText(toQ(env.settings.userLabel1Default()));
            f->bottleSize->setText(toQ(env.settings.userLabel2Default()));
        }
    }
    {
        BusyScope busy(m_program.busy);
        m_program.store->OpenZozaze(env.settings.currentCellar());
    }
    {
        GuardScope filling(m_state.EditGuard);
        referenceFields().purchased->setText(toQ(ShortDateText(m_program.clock.now())));
    }
    WinePages->setTabVisible(PageWriter, false);
    TabSheetRef->ButtonWrite1->hide();
    TabSheetRef->ButtonWrite2->hide();

    // The settings file is not trusted: a page it names that is not a list page opens the Wine
    // Reference page, as a first run does.
    int page = env.settings.lastPage();
    if (page < PageZozaze || page > PageWinery) page = PageReference;
    ShowPage(page);
    UpdateActionButtons();
    Timer1->start();
}

// ---------------------------------------------------------------------------------------------
// Window services

void TMainForm::MainUpdateStatus(const std::string& text, int page) {
    if (m_state.setPageStatus(text, page)) StatusLine->setText(toQ(text));
}

void TMainForm::ShowStatus(const std::string& text) {
    MainUpdateStatus(text, m_state.CurrentPage);
}

bool TMainForm::Confirm(const std::string& message) {
    return m_confirm ? m_confirm->Confirm(message) : false;
}

bool TMainForm::AddWineUnsavedGuard() {
    if (m_state.AddWinePageState != AddWineState::Displayed) return true;
    const int vintage = TextToInt(fieldText(referenceFields().vintage));
    if (vintage < 1900 || vintage > 2100) return true;
    if (!Confirm("Displayed Wine in Wine Reference has not yet been saved!")) return false;
    ButtonAddWineClearFieldsClick();
    m_state.AddWinePageState = AddWineState::None;
    UpdateActionButtons();
    return true;
}

bool TMainForm::ZozazeUnsavedGuard() {
    if (m_state.ZozazePageState != ZozazeState::Modified) return true;
    if (!Confirm("Modified Wine in Zozaze has not yet been saved!")) return false;
    ButtonZozazeClearFieldsClick();
    return true;
}

void TMainForm::UpdateActionButtons() {
    const char* zozazeCaption = "Click on a wine";
    bool zozazeEnabled = false;
    switch (m_state.ZozazePageState) {
    case ZozazeState::Selected:
        zozazeCaption = "Uncork a Bottle";
        // No bottle left, nothing to uncork.
        zozazeEnabled = TextToInt(fieldText(zozazeFields().total)) > 0;
        break;
    case ZozazeState::Modified:
        zozazeCaption = "Save Wine details";
        zozazeEnabled = true;
        break;
    case ZozazeState::None:
    case ZozazeState::Sorting:
        break;
    }
    QPushButton* zozaze = TabSheetZozaze->ButtonZozaze;
    zozaze->setText(QString::fromLatin1(zozazeCaption));
    zozaze->setToolTip(QString::fromLatin1(zozazeCaption));
    zozaze->setEnabled(zozazeEnabled);
    TabSheetZozaze->ZozazeMemo->setEnabled(m_state.ZozazePageState == ZozazeState::Selected ||
                                           m_state.ZozazePageState == ZozazeState::Modified);

    const bool open = m_program.store->isOpen();
    const bool addEnabled = open && m_state.AddWinePageState == AddWineState::Displayed;
    QString caption, hint;
    if (addEnabled) {
        caption = hint = QStringLiteral("Add wine to Zozaze");
    } else if (!referenceFields().variety->currentText().isEmpty() &&
               !referenceFields().winery->currentText().isEmpty()) {
        caption = hint = QStringLiteral("Wine Saved");
    } else {
        // "&&" shows as one ampersand on a button; the tool tip shows text as it is.
        caption = QStringLiteral("Enter Winery && Variety");
        hint = QStringLiteral("Enter Winery & Variety");
    }
    QPushButton* add = TabSheetRef->ButtonAddWineSave;
    add->setText(caption);
    add->setToolTip(hint);
    add->setEnabled(addEnabled);
    // Wines imported with no cellar open would have no file to go to.
    actImportZozaze->setEnabled(open);
}

void TMainForm::SyncColumnWidths(TStringAlignGrid* grid) {
    SettingsRecord& settings = m_program.env.settings;
    TStringAlignGrid* const grids[3] = {TabSheetZozaze->StringGridZozazeWines, TabSheetRef->StringGridAddWineWines,
                                        TabSheet3->StringGridWineryWines};
    if (grid) {
        const int columns = std::min(grid->columnCount(), ColumnWidthCount);
        const auto which = std::find(std::begin(grids), std::end(grids), grid) - std::begin(grids);
        for (int c = 0; c < columns; ++c) {
            int width = grid->columnWidth(c);
            // The filling of the name columns is the window's, not a width the user chose.
            if (which < 3) width = m_columnFit[which].storedWidth(c, width);
            settings.setColumnWidth(c, saneWidth(width));
        }
    }
    for (int i = 0; i < 3; ++i) {
        TStringAlignGrid* g = grids[i];
        // The default widths were made for a smaller font than most desktops use now: a column is
        // shown at least as wide as its heading and a four-digit year need, so that no year or
        // heading is cut; names take the width stored.
        const QFontMetrics cells(g->font());
        const QFontMetrics headings(g->horizontalHeader()->font());
        const int margins = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g) + 4;
        const int yearWidth = cells.horizontalAdvance(QStringLiteral("0000")) + 10;
        const int moneyWidth = cells.horizontalAdvance(QStringLiteral("000.00")) + 10; // the value column
        const int columns = g->columnCount();
        std::vector<int> wanted(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            int width = c < ColumnWidthCount ? saneWidth(settings.columnWidth(c)) : g->defaultColumnWidth();
            wanted[static_cast<size_t>(c)] = std::max({width, c == ValueColumn ? moneyWidth : yearWidth,
                                                       headings.horizontalAdvance(g->cell(c, 0)) + margins});
        }
        const std::vector<int> shown = m_columnFit[i].fit(wanted, g->viewport()->width());
        for (int c = 0; c < columns; ++c)
            g->setColumnWidth(c, shown[static_cast<size_t>(c)]);
    }
}

void TMainForm::ScheduleRefresh() {
    m_state.ScheduleRefresh();
}

void TMainForm::RefreshPageList() {
    GuardScope guard(m_state.EditGuard);
    if (!guard) return;
    const int page = m_state.CurrentPage;
    if (!WindowState::validPage(page)) return;
    m_state.PageListed[static_cast<size_t>(page)] = true;
    ListPageScope listing(*m_lists, page);
    switch (page) {
    case PageZozaze: {
        const WineEntry filter = CollectZozazeDetails();
        m_lists->PageFilters[PageZozaze] = filter;
        // A record shown in the details is not a selection: the list stays as it is.
        if (m_state.ZozazePageState == ZozazeState::None) m_lists->RefreshZozazeList(filter);
        break;
    }
    case PageReference:
        m_lists->RefreshReferenceList(CollectAddWineFields(true));
        break;
    case PageWinery: {
        WineEntry filter = m_program.store->ZozazeFilter;
        filter.setWinery(recordText(TabSheet3->sWineryWinery->currentText()));
        filter.setRegion(recordText(TabSheet3->sWineryRegion->currentText()));
        m_lists->PageFilters[PageWinery] = filter;
        TabSheet3->MemoWineryWine->clear();
        TabSheet3->MemoWineryNotes->clear();
        TabSheet3->MemoWineryDetails->clear();
        m_lists->RefreshWineryList(filter);
        break;
    }
    default:
        break;
    }
}

void TMainForm::WinePagesChange() {
    const int page = WinePages->currentIndex();
    m_state.CurrentPage = page;
    m_lists->setCurrentPage(std::clamp(page, 0, ZozazeLists::PageFilterCount - 1));
    if (page >= 0 && page < PageMaps) {
        m_program.env.settings.setLastPage(page);
        m_program.env.settings.setReportPage(page);
        StatusLine->show();
    } else {
        StatusLine->hide();
    }
    SyncColumnWidths();
    MainUpdateStatus(m_state.pageStatus(page), page);
    if (WindowState::validPage(page) && !m_state.PageListed[static_cast<size_t>(page)]) RefreshPageList();
    if (page == PageMaps) RedrawMap();
}

void TMainForm::ShowPage(int page) {
    {
        QSignalBlocker quiet(WinePages);
        WinePages->setCurrentIndex(page);
    }
    WinePagesChange();
}

void TMainForm::FormResize() {
    GuardScope guard(m_state.ResizeGuard);
    if (!guard) return;
    // A window manager keeps the window at its minimum size; without one (or with one that ignores
    // the hint) the window puts itself back, rather than let its controls overlap.
    if (width() < minimumWidth() || height() < minimumHeight()) resize(size().expandedTo(minimumSize()));
    // The controls follow the window through their layouts; what is left is the grids' column
    // widths and the map.
    SyncColumnWidths();
    if (m_state.CurrentPage == PageMaps) RedrawMap();
}

void TMainForm::RedrawMap() {
    m_mapsController->RedrawMap();
}

void TMainForm::Timer1Timer() {
    // A tick that comes while a question is open (its event loop runs ours) does nothing; the
    // countdowns go on once it is answered.
    if (m_state.ModalQuestion.value() > 0) return;
    CheckLabelPicture();
    const TimerWork work = m_state.tick();
    if (work.startLoader) {
        GuardScope guard(m_state.EditGuard);
        if (guard)
            StartLoader();
        else
            m_state.StartupCountdown = 2; // a handler is busy: try again on the next tick
    }
    if (work.refresh) {
        RefreshPageList();
        RecomputeAddWinePageState();
        UpdateActionButtons();
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up loader

void TMainForm::StartLoader() {
    if (m_loader) return; // once per run
    m_loader = std::make_unique<TBgndInitThread>(this, [this](int step) { return BgndInitStep(step); });
    m_loader->start();
}

void TMainForm::finishLoader() {
    if (m_loader) m_loader->finish();
}

int TMainForm::BgndInitStep(int step) {
    const ReferenceDatabase& ref = *m_program.reference;
    int next = step + 1;
    switch (step) {
    case 0:
        ButtonAddWineClearFieldsClick();
        break;
    case 2:
        fillNameLists({referenceFields().winery, TabSheet3->sWineryWinery}, ref.wineryCount(),
                      [&](int slot) { return ref.wineryName(slot); });
        break;
    case 3:
        fillNameLists({referenceFields().label}, ref.labelCount(), [&](int slot) { return ref.labelName(slot); });
        break;
    case 4:
        fillNameLists({referenceFields().variety}, ref.varietyCount(), [&](int slot) { return ref.varietyName(slot); });
        break;
    case 5:
        fillNameLists({referenceFields().region, TabSheet3->sWineryRegion}, ref.regionCount(),
                      [&](int slot) { return ref.regionName(slot); });
        break;
    case 8: {
        GuardScope guard(m_state.EditGuard);
        if (guard) TabSheet7->PrefVintages->setText(toQ(IntText(m_program.env.settings.vintagesPerWine())));
        break;
    }
    case 13:
        next = 100;
        break;
    default:
        if (step > 14) next = 100;
        break;
    }
    return next;
}

// ---------------------------------------------------------------------------------------------
// Pages

// What both pages' selections start with: the match-all selection with the four names, the vintage
// (also as the vintage-as-valued byte) and the type mask of the ticked boxes.
WineEntry TMainForm::collectNamesVintageAndType(const TWineFields& f) const {
    WineEntry e = m_program.store->ZozazeFilter;
    e.setWinery(recordText(f.winery->currentText()));
    e.setLabel(recordText(f.label->currentText()));
    e.setVariety(recordText(f.variety->currentText()));
    e.setRegion(recordText(f.region->currentText()));
    const YearByte vintage = TextToYearByte(fieldText(f.vintage));
    e.setVintage(vintage);
    e.setVintageAsValued(vintage);
    uint8_t type = 0;
    if (f.red->isChecked()) type |= WineRed;
    if (f.white->isChecked()) type |= WineWhite;
    if (f.sparkling->isChecked()) type |= WineSparkling;
    if (f.fortified->isChecked()) type |= WineFortified;
    e.setTypeFlags(type);
    return e;
}

WineEntry TMainForm::CollectZozazeDetails() const {
    const TWineFields& f = zozazeFields();
    WineEntry e = collectNamesVintageAndType(f);
    collectPeakRatingsAndValue(f, e);
    e.setStock(static_cast<uint16_t>(std::max(1, TextToInt(fieldText(f.total)))));
    e.setLocation(recordText(f.location->text()));
    return e;
}

WineEntry TMainForm::CollectAddWineFields(bool full) {
    const TWineFields& f = referenceFields();
    WineEntry e = collectNamesVintageAndType(f);
    if (full) collectPeakRatingsAndValue(f, e);
    m_lists->PageFilters[PageReference] = e;
    return e;
}

// Both pages' "Clear all Fields": empty names and numbers, the user's default location and bottle
// size, one bottle of a case of 12, every type ticked, today as the purchase date.
void TMainForm::clearWineFields(TWineFields& f) {
    const SettingsRecord& settings = m_program.env.settings;
    for (QLineEdit* e : {f.vintage, f.bestAt, f.merit, f.price, f.value, f.gold, f.silver, f.bronze})
        e->clear();
    for (TSortedComboBox* c : {f.winery, f.label, f.variety, f.region})
        c->setEditText(QString());
    f.location->setText(toQ(settings.userLabel1Default()));
    f.bottleSize->setText(toQ(settings.userLabel2Default()));
    f.bottles->setText(QStringLiteral("1"));
    f.bottlesPerCase->setText(QStringLiteral("12"));
    f.cases->setText(QStringLiteral("0"));
    f.total->setText(QStringLiteral("1"));
    for (QCheckBox* type : {f.red, f.white, f.sparkling, f.fortified})
        type->setChecked(true);
    f.purchased->setText(toQ(ShortDateText(m_program.clock.now())));
}

void TMainForm::ButtonZozazeClearFieldsClick() {
    {
        GuardScope guard(m_state.EditGuard);
        clearWineFields(zozazeFields());
        TabSheetZozaze->ZozazeMemo->clear();
        m_state.ZozazePageState = ZozazeState::None;
        m_zozazePage.forget();
        ClearAgeingLabel(TabSheetZozaze->LblZozazeWineAge);
        SetPageLabelId(PageZozaze, 0);
        TabSheetZozaze->MemoZozazeLog->clear();
    }
    MarkZozazeModified();
}

void TMainForm::ButtonAddWineClearFieldsClick() {
    {
        GuardScope guard(m_state.EditGuard);
        clearWineFields(referenceFields());
        TabSheetRef->AddWineMemo->clear();
        SetPageLabelId(PageReference, 0);
    }
    // The page state follows from the (now empty) fields on the next refresh.
    ScheduleRefresh();
}

void TMainForm::WineryRefClearButtonClick() {
    {
        GuardScope guard(m_state.EditGuard);
        TabSheet3->sWineryWinery->setEditText(QString());
        TabSheet3->sWineryRegion->setEditText(QString());
    }
    ScheduleRefresh();
}

void TMainForm::MarkZozazeModified() {
    {
        GuardScope guard(m_state.EditGuard);
        if (guard) {
            if (m_state.ZozazePageState == ZozazeState::Selected) m_state.ZozazePageState = ZozazeState::Modified;
            UpdateActionButtons();
        }
    }
    ScheduleRefresh();
}

void TMainForm::RecomputeAddWinePageState() {
    const TWineFields& f = referenceFields();
    const bool named = !f.label->currentText().isEmpty() || !f.winery->currentText().isEmpty();
    m_state.AddWinePageState =
        !f.variety->currentText().isEmpty() && named ? AddWineState::Displayed : AddWineState::None;
}

void TMainForm::ShowZozazeWineAge(YearByte vintage, YearByte peak) {
    ShowAgeingLabel(TabSheetZozaze->LblZozazeWineAge, vintage, peak, m_program.env.CurrentYearByte);
}

// ---------------------------------------------------------------------------------------------
// Label pictures

void TMainForm::CheckLabelPicture() {
    m_labels.CheckLabelPicture(m_state.CurrentPage, [this] { ShowPageLabel(); });
}

void TMainForm::ShowPageLabel() {
    const int page = m_state.CurrentPage;
    TLabelFrame* frame = page == PageZozaze      ? TabSheetZozaze->ZozazeLabelFrame
                         : page == PageReference ? TabSheetRef->RefLabelFrame
                                                 : nullptr;
    if (!frame) return;
    const std::optional<PageLabelPicture> picture = FitPageLabelPicture(m_labels, page);
    if (!picture) return;
    frame->placePanel(picture->place.left, picture->place.top, picture->place.width, picture->place.height);
    frame->image()->setPixmap(picture->image.isNull() ? QPixmap() : QPixmap::fromImage(picture->image));
}

void TMainForm::SetPageLabelId(int page, int32_t labelId) {
    if (page < 0 || page >= LabelPageCount) return;
    m_labels.PageLabelId[static_cast<size_t>(page)] = labelId;
    m_labels.LabelPicturePending = false;
}

// ---------------------------------------------------------------------------------------------
// The cellar store's view

QString TMainForm::zozazeTabCaption() const {
    return m_zozazeCaption.isEmpty() ? WinePages->tabText(PageZozaze) : m_zozazeCaption;
}

void TMainForm::setZozazeCaption(const std::string& caption) {
    m_zozazeCaption = nameText(caption);
    // A tab shows "&" as the underline of the next letter; "&&" shows the character itself.
    WinePages->setTabText(PageZozaze, QString(m_zozazeCaption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void TMainForm::clearZozazeView() {
    GuardScope filling(m_state.EditGuard);
    ZozazeLists::SetUpHeadings(*TabSheetZozaze->StringGridZozazeWines, ZozazeLists::ZozazeColumns);
    SyncColumnWidths();
    TabSheetZozaze->ZozazeMemo->clear();
    TabSheetZozaze->MemoZozazeLog->clear();
}

void TMainForm::setZozazeNameLists(const std::array<std::vector<std::string>, 4>& lists) {
    TWineFields& f = zozazeFields();
    TSortedComboBox* const boxes[4] = {f.winery, f.label, f.variety, f.region};
    for (size_t i = 0; i < 4; ++i) {
        QStringList items;
        items.reserve(static_cast<qsizetype>(lists[i].size()));
        for (const std::string& name : lists[i])
            items << toQ(name);
        boxes[i]->setSortedItems(items);
    }
}

void TMainForm::setAddWineSaveEnabled(bool enabled) {
    if (enabled)
        UpdateActionButtons(); // enabled only with a wine to add
    else
        TabSheetRef->ButtonAddWineSave->setEnabled(false);
}

void TMainForm::zozazeReloaded() {
    // Nothing of the previous cellar stays on the page: its wine, notes, log, age and label.
    {
        GuardScope guard(m_state.EditGuard);
        clearWineFields(zozazeFields());
        TabSheetZozaze->ZozazeMemo->clear();
        TabSheetZozaze->MemoZozazeLog->clear();
        ClearAgeingLabel(TabSheetZozaze->LblZozazeWineAge);
        SetPageLabelId(PageZozaze, 0);
    }
    m_state.ZozazePageState = ZozazeState::None;
    m_zozazePage.forget();
    m_state.PageListed[PageZozaze] = false;
    UpdateActionButtons();
    if (m_state.CurrentPage == PageZozaze) RefreshPageList();
}

// ---------------------------------------------------------------------------------------------
// Undo's view

void TMainForm::setUndoButton(bool enabled, const std::string& hint) {
    actEditUndo->setEnabled(enabled);
    actEditUndo->setToolTip(toQ(hint));
}

void TMainForm::setZozazeLog(const std::string& log) {
    TabSheetZozaze->MemoZozazeLog->setPlainText(memoText(log));
}

void TMainForm::refreshZozazeList() {
    ListPageScope listing(*m_lists, PageZozaze);
    m_lists->RefreshZozazeList(m_lists->PageFilters[PageZozaze]);
}
