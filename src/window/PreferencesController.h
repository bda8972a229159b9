#pragma once
// The Preferences page's handlers: the print check boxes and the vintages printed per wine written
// to the settings as they change, both "Defaults" buttons, the two print buttons, the vintages
// displayed per wine, the wine notes option and the names and default values of the two
// user-named fields, which both wine pages show as captions.
//
// The page edits the in-memory settings record directly; the settings file is written at exit.
// Fills that the program makes itself (inside EditGuard) raise no handler.

#include <QObject>

#include <functional>

class GuardCounter;
class TPreferencesPage;
class TWineFields;
struct SettingsRecord;

class TPreferencesController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> scheduleRefresh; // the main window's re-listing countdown
        std::function<void()> printZozaze;     // the cellar inventory report
        std::function<void()> printReference;  // the wine reference report
    };
    enum class SyncDirection { PageToSettings, SettingsToPage };

    TPreferencesController(TPreferencesPage& page, TWineFields& zozaze, TWineFields& reference,
                           SettingsRecord& settings, GuardCounter& editGuard, Hooks hooks, QObject* parent = nullptr);

    void SyncPrintPreferences(SyncDirection direction);
    void ShowDisplayPreferences();

    void ChkPrefClick();
    void ButtonPrefDefaultsClick();
    void ButtonPrefDispDefaultsClick();
    void ButtonPrintZozazeInventoryClick();
    void ButtonPrintWineReferenceClick();
    void PrefVintagesChange();
    void OptionNotesClick();
    void sLabel1NameChange();
    void sLabel2NameChange();
    void sLabel1DefaultChange();
    void sLabel2DefaultChange();

private:
    void connectHandlers();

    TPreferencesPage& m_page;
    TWineFields& m_zozaze;
    TWineFields& m_reference;
    SettingsRecord& m_settings;
    GuardCounter& m_editGuard;
    Hooks m_hooks;
};
