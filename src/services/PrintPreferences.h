#pragma once
// The print preferences the Preferences page's "Defaults" button restores. Unlike a new settings
// file, which starts with both print blocks cleared, the button sets only the options it names and
// leaves the other bytes of the blocks as they are.

struct SettingsRecord;

void SetPrintPreferenceDefaults(SettingsRecord& settings);
