/*
 * Keeps the in-memory settings record and the Preferences page in step. The constructor wires
 * every page widget to one handler. Each handler either writes its value into the record, updates
 * the user-label captions on both wine pages, or calls a hook. The print check boxes and the
 * printed-vintages edit all go through SyncPrintPreferences, which copies the whole print group in
 * one direction inside a guard scope. The display handlers instead return early while the shared
 * edit guard counter is above zero. Both Defaults buttons reset part of the record and then refill
 * the page from it.
 */
#include "PreferencesController.h"

#include "PreferencesPage.h"
#include "PreferencesSync.h"
#include "QtText.h"
#include "WindowState.h"
#include "WineFields.h"
#include "base/Usefull.h"
#include "records/SettingsRecord.h"
#include "services/PrintPreferences.h"
#include "services/ReportContents.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A user label text as stored: its first 12 characters.
std::string cutTo12(const QLineEdit* edit) {
    // substr leaves shorter text whole and cuts longer text, so "Bin" stays "Bin" while "Shelf
    // location A" (16 characters) is stored as "Shelf locati".
    return fromQ(edit->text()).substr(0, 12);
}

} // namespace

// Only references are kept, so the page, both field sets, the settings record and the guard
// counter must outlive the controller. Signals are connected once, here.
TPreferencesController::TPreferencesController(TPreferencesPage& page, TWineFields& zozaze, TWineFields& reference,
                                               SettingsRecord& settings, GuardCounter& editGuard, Hooks hooks,
                                               QObject* parent)
    : QObject(parent), m_page(page), m_zozaze(zozaze), m_reference(reference), m_settings(settings),
      m_editGuard(editGuard), m_hooks(std::move(hooks)) {
    connectHandlers();
}

void TPreferencesController::connectHandlers() {
    TPreferencesPage& p = m_page;
    // The list also holds the hidden Region and Red/White boxes, so they are connected like the
    // visible ones.
    for (const PrintPreferenceBox& b : PrintPreferenceBoxes(p))
        connect(b.box, &QCheckBox::toggled, this, [this] { ChkPrefClick(); });
    // A keystroke in the printed-vintages edit takes the same path as a box toggle, so each change
    // rewrites every print flag together with the count.
    connect(p.sPrefRefVintagesPerWine, &QLineEdit::textChanged, this, [this] { ChkPrefClick(); });
    connect(p.ButtonPrefDefaults, &QPushButton::clicked, this, [this] { ButtonPrefDefaultsClick(); });
    connect(p.ButtonPrefDispDefaults, &QPushButton::clicked, this, [this] { ButtonPrefDispDefaultsClick(); });
    connect(p.ButtonPrintZozazeInventory, &QPushButton::clicked, this, [this] { ButtonPrintZozazeInventoryClick(); });
    connect(p.ButtonPrintWineReference, &QPushButton::clicked, this, [this] { ButtonPrintWineReferenceClick(); });
    connect(p.PrefVintages, &QLineEdit::textChanged, this, [this] { PrefVintagesChange(); });
    connect(p.OptionBriefNotes, &QRadioButton::toggled, this, [this] { OptionNotesClick(); });
    connect(p.OptionWinemakerNotes, &QRadioButton::toggled, this, [this] { OptionNotesClick(); });
    connect(p.sLabel1Name, &QLineEdit::textChanged, this, [this] { sLabel1NameChange(); });
    connect(p.sLabel2Name, &QLineEdit::textChanged, this, [this] { sLabel2NameChange(); });
    connect(p.sLabel1Default, &QLineEdit::textChanged, this, [this] { sLabel1DefaultChange(); });
    connect(p.sLabel2Default, &QLineEdit::textChanged, this, [this] { sLabel2DefaultChange(); });
}

void TPreferencesController::SyncPrintPreferences(SyncDirection direction) {
    // Both directions run under one guard scope; when it tests false the method returns without
    // touching either the record or the page.
    GuardScope guard(m_editGuard);
    if (!guard) return;
    TPreferencesPage& p = m_page;
    if (direction == SyncDirection::PageToSettings) {
        // Every box is written on each pass, not only the one that changed, so the record always
        // matches the whole group after a toggle.
        for (const PrintPreferenceBox& b : PrintPreferenceBoxes(p)) {
            // Stored as exactly 1 or 0, which is what ShowPrintPreferences tests for when it
            // refills the boxes.
            const uint8_t value = b.box->isChecked() ? 1 : 0;
            if (b.reference)
                m_settings.setReferenceReportFlag(b.index, value);
            else
                m_settings.setZozazeReportFlag(b.index, value);
        }
        // The low 8 bits of the number; empty or other text stores 0.
        m_settings.setReferenceReportFlag(FlagCount,
                                          static_cast<uint8_t>(TextToInt(fromQ(p.sPrefRefVintagesPerWine->text()))));
        // If neither radio button is checked, the notes option in the record is left as it was.
        if (p.OptionBriefNotes->isChecked()) m_settings.setWineNotesOption(OptionBriefNotes);
        if (p.OptionWinemakerNotes->isChecked()) m_settings.setWineNotesOption(OptionWinemakerComments);
    } else {
        // The settings-to-page direction also refills the display sheet, so either Defaults button
        // redraws both sheets.
        ShowPrintPreferences(p, m_settings);
        ShowDisplayPreferences();
    }
}

void TPreferencesController::ShowDisplayPreferences() {
    ::ShowDisplayPreferences(m_page, m_zozaze, m_reference, m_settings);
}

void TPreferencesController::ChkPrefClick() {
    SyncPrintPreferences(SyncDirection::PageToSettings);
}

void TPreferencesController::ButtonPrefDefaultsClick() {
    // The record is reset first; the page is then refilled from it, so the boxes show the defaults
    // rather than the old choices.
    SetPrintPreferenceDefaults(m_settings);
    SyncPrintPreferences(SyncDirection::SettingsToPage);
}

void TPreferencesController::ButtonPrefDispDefaultsClick() {
    m_settings.defaultDisplayPreferences();
    SyncPrintPreferences(SyncDirection::SettingsToPage);
    // Only the display Defaults asks for a re-listing; resetting print preferences does not change
    // what the wine pages list.
    if (m_hooks.scheduleRefresh) m_hooks.scheduleRefresh();
}

void TPreferencesController::ButtonPrintZozazeInventoryClick() {
    if (m_hooks.printZozaze) m_hooks.printZozaze();
}

void TPreferencesController::ButtonPrintWineReferenceClick() {
    if (m_hooks.printReference) m_hooks.printReference();
}

void TPreferencesController::PrefVintagesChange() {
    // Returns while the program itself is filling the page, so a programmatic setText does not
    // write back into the record.
    if (m_editGuard.value() > 0) return;
    const int n = TextToInt(fromQ(m_page.PrefVintages->text()));
    // Zero or a negative result is stored as 1: "0" stores 1, "7" stores 7.
    m_settings.setVintagesPerWine(n <= 0 ? 1 : n);
    if (m_hooks.scheduleRefresh) m_hooks.scheduleRefresh();
}

// Toggling one radio button fires toggled on both buttons, so this runs twice; only the checked
// button writes the option.
void TPreferencesController::OptionNotesClick() {
    if (m_editGuard.value() > 0) return;
    if (m_page.OptionBriefNotes->isChecked()) m_settings.setWineNotesOption(OptionBriefNotes);
    if (m_page.OptionWinemakerNotes->isChecked()) m_settings.setWineNotesOption(OptionWinemakerComments);
}

void TPreferencesController::sLabel1NameChange() {
    if (m_editGuard.value() > 0) return;
    m_settings.setUserLabel1Name(cutTo12(m_page.sLabel1Name));
    // The caption is read back from the record rather than from the edit, so both wine pages show
    // the stored, possibly cut, text.
    m_zozaze.label1->setText(toQ(m_settings.userLabel1Name()));
    m_reference.label1->setText(toQ(m_settings.userLabel1Name()));
}

void TPreferencesController::sLabel2NameChange() {
    if (m_editGuard.value() > 0) return;
    m_settings.setUserLabel2Name(cutTo12(m_page.sLabel2Name));
    m_zozaze.label2->setText(toQ(m_settings.userLabel2Name()));
    m_reference.label2->setText(toQ(m_settings.userLabel2Name()));
}

void TPreferencesController::sLabel1DefaultChange() {
    if (m_editGuard.value() > 0) return;
    // Default values only go into the record; no caption shows them, so no other widget is
    // updated.
    m_settings.setUserLabel1Default(cutTo12(m_page.sLabel1Default));
}

void TPreferencesController::sLabel2DefaultChange() {
    if (m_editGuard.value() > 0) return;
    m_settings.setUserLabel2Default(cutTo12(m_page.sLabel2Default));
}
