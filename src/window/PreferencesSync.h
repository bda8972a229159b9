#pragma once
// Settings shown on the Preferences page and on the pages they name: the print options of both
// reports, and the display preferences (vintages listed per wine, the wine notes option, the names
// of the two user-named fields on the Zozaze and Wine Reference pages).

#include <vector>

struct SettingsRecord;
class QCheckBox;
class TPreferencesPage;
class TWineFields;

// One print check box and the byte it shows: its index in the cellar or the reference block.
struct PrintPreferenceBox {
    QCheckBox* box;
    bool reference;
    int index;
};
// Every check box of both print groups, the two "Label" boxes included.
std::vector<PrintPreferenceBox> PrintPreferenceBoxes(TPreferencesPage& page);

// Checks each print box exactly when its settings byte is 1 and shows the reference report's
// vintage count.
void ShowPrintPreferences(TPreferencesPage& page, const SettingsRecord& settings);
// The user label names as captions of both pages' user-named fields and in the Preferences edits,
// the default values, the vintages displayed per wine and the wine notes option.
void ShowDisplayPreferences(TPreferencesPage& page, TWineFields& zozaze, TWineFields& reference,
                            const SettingsRecord& settings);
