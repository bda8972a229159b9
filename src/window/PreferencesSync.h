#pragma once
// Settings shown on the Preferences page and on the pages they name: the print options of both
// reports, and the display preferences (vintages listed per wine, the wine notes option, the names
// of the two user-named fields on the Zozaze and Wine Reference pages).

struct SettingsRecord;
class TPreferencesPage;
class TWineFields;

// Checks each print box exactly when its settings byte is 1 and shows the reference report's
// vintage count.
void ShowPrintPreferences(TPreferencesPage& page, const SettingsRecord& settings);
// The user label names as captions of both pages' user-named fields and in the Preferences edits,
// the default values, the vintages displayed per wine and the wine notes option.
void ShowDisplayPreferences(TPreferencesPage& page, TWineFields& zozaze, TWineFields& reference,
                            const SettingsRecord& settings);
