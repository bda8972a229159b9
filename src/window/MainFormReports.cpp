// The main window's printed reports and the Preferences page's handlers: the report form and the
// page controller are made here and given what they need of the window.

#include "MainForm.h"
#include "PreferencesController.h"
#include "PreferencesPage.h"
#include "QtFileDialogs.h"
#include "QtText.h"
#include "ReportForm.h"
#include "SortedComboBox.h"
#include "WineFields.h"
#include "WineryPage.h"
#include "program/Program.h"

// Builds the report form and the Preferences controller, each parented to the window. The report
// form's notices go through Confirm. The controller reaches the window only through its hooks: a
// refresh request, and two print actions that call PrintFromPreferences with the Zozaze or the
// Reference page.
void TMainForm::createReports() {
    m_reportForm = new TReportForm(m_program, this);
    m_reportForm->setNotice([this](const std::string& text) { Confirm(text); });
    TPreferencesController::Hooks hooks;
    hooks.scheduleRefresh = [this] { ScheduleRefresh(); };
    hooks.printZozaze = [this] { PrintFromPreferences(PageZozaze); };
    hooks.printReference = [this] { PrintFromPreferences(PageReference); };
    m_preferences = new TPreferencesController(*TabSheet7, zozazeFields(), referenceFields(), m_program.env.settings,
                                               m_state.EditGuard, std::move(hooks), this);
}

// Stores the filter for report `kind` in its PageFilters slot, then has the report contents set up
// `kind`.
void TMainForm::SetUpReport(int kind) {
    switch (kind) {
    case PageZozaze:
        m_lists->PageFilters[PageZozaze] = CollectZozazeDetails();
        break;
    case PageWinery: {
        // The Winery report starts from the store's Zozaze filter, with only winery and region
        // replaced by the trimmed combo texts.
        WineEntry filter = m_program.store->ZozazeFilter;
        filter.setWinery(fromQ(TabSheet3->sWineryWinery->currentText().trimmed()));
        filter.setRegion(fromQ(TabSheet3->sWineryRegion->currentText().trimmed()));
        m_lists->PageFilters[PageWinery] = filter;
        break;
    }
    default: {
        const WineEntry fields = CollectAddWineFields(true);
        // A kind outside [0, PageFilterCount) stores nothing, but the fields are still collected
        // and the report is still set up.
        if (kind >= 0 && kind < ZozazeLists::PageFilterCount) m_lists->PageFilters[static_cast<size_t>(kind)] = fields;
        break;
    }
    }
    m_reportForm->contents().SetUpReport(kind);
}

void TMainForm::PreviewReport(int kind) {
    SetUpReport(kind);
    // The dialogs are handed over on every preview, so the form uses whichever dialogs the window
    // has at that moment.
    m_reportForm->setFileDialogs(m_fileDialogs);
    // The printer of the print dialogs, when they are Qt's own.
    m_reportForm->setPrinter(
        m_fileDialogs == m_qtDialogs.get() ? &static_cast<QtFileDialogs*>(m_qtDialogs.get())->printer() : nullptr);
    m_reportForm->Preview();
}

// The page's filter is copied into the preferences slot before PreviewReport runs SetUpReport,
// which rewrites PageFilters[kind] from the current fields. So the slot keeps the filter from the
// page's earlier setup.
void TMainForm::PrintFromPreferences(int kind) {
    m_lists->PageFilters[ReportContents::PreferencesFilterSlot] = m_lists->PageFilters[static_cast<size_t>(kind)];
    PreviewReport(kind);
}
