/*
 * Maps the Preferences page's print check boxes to settings-record flag indexes, and fills the
 * page and both wine pages' user-label captions from the record. The box table is rebuilt from the
 * page on each call. Both the fill functions here and the controller's write-back read that table,
 * so a box's report block and index are defined once.
 */
#include "PreferencesSync.h"

#include "PreferencesPage.h"
#include "QtText.h"
#include "WineFields.h"
#include "base/Usefull.h"
#include "records/SettingsRecord.h"
#include "services/ReportContents.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// A new vector is built on each call. The Zozaze entries come first, marked false, then the
// reference entries, marked true. The index names the flag within that report's block.
std::vector<PrintPreferenceBox> PrintPreferenceBoxes(TPreferencesPage& p) {
    return {
        {p.ChkPrefZozazeVintage, false, FlagVintage},
        {p.ChkPrefZozazeBestAt, false, FlagBestAt},
        {p.ChkPrefZozazeVR, false, FlagVR},
        {p.ChkPrefZozazeValue, false, FlagValue},
        {p.ChkPrefZozazeWinery, false, FlagWinery},
        {p.ChkPrefZozazeLabel, false, FlagLabel},
        {p.ChkPrefZozazeVariety, false, FlagVariety},
        {p.ChkPrefZozazeRegion, false, FlagRegion},
        {p.ChkPrefZozazeQty, false, FlagQty},
        {p.ChkPrefZozazeSize, false, FlagSize},
        {p.ChkPrefZozazeRWSF, false, FlagRWSF},
        {p.ChkPrefZozazeWineNotes, false, FlagWineNotes},
        {p.ChkPrefZozazeLocation, false, FlagLocation},
        {p.ChkPrefZozazePurchased, false, FlagPurchased},
        {p.ChkPrefZozazePrice, false, FlagPrice},
        {p.ChkPrefZozazeLabelImage, false, FlagLabelImage},
        {p.ChkPrefRefVintage, true, FlagVintage},
        {p.ChkPrefRefBestAt, true, FlagBestAt},
        {p.ChkPrefRefVR, true, FlagVR},
        {p.ChkPrefRefValue, true, FlagValue},
        {p.ChkPrefRefWinery, true, FlagWinery},
        {p.ChkPrefRefLabel, true, FlagLabel},
        {p.ChkPrefRefVariety, true, FlagVariety},
        {p.ChkPrefRefRegion, true, FlagRegion},
        {p.ChkPrefRefRWSF, true, FlagRWSF},
        {p.ChkPrefRefWineNotes, true, FlagWineNotes},
        {p.ChkPrefRefWineryDetails, true, FlagWineryDetails},
        {p.ChkPrefRefRegionDetails, true, FlagRegionDetails},
        {p.ChkPrefRefLabelImage, true, FlagLabelImage},
    };
}

void ShowPrintPreferences(TPreferencesPage& p, const SettingsRecord& s) {
    for (const PrintPreferenceBox& b : PrintPreferenceBoxes(p))
        b.box->setChecked((b.reference ? s.referenceReportFlag(b.index) : s.zozazeReportFlag(b.index)) == 1);
    // The count is kept after the flags, at index FlagCount of the reference block, and shown as
    // decimal text.
    p.sPrefRefVintagesPerWine->setText(toQ(IntText(s.referenceReportFlag(FlagCount))));
}

void ShowDisplayPreferences(TPreferencesPage& p, TWineFields& zozaze, TWineFields& reference, const SettingsRecord& s) {
    // Each name is converted once and then set on three widgets: the captions of both wine pages
    // and the Preferences edit.
    const QString name1 = toQ(s.userLabel1Name());
    const QString name2 = toQ(s.userLabel2Name());
    zozaze.label1->setText(name1);
    reference.label1->setText(name1);
    p.sLabel1Name->setText(name1);
    zozaze.label2->setText(name2);
    reference.label2->setText(name2);
    p.sLabel2Name->setText(name2);
    p.sLabel1Default->setText(toQ(s.userLabel1Default()));
    p.sLabel2Default->setText(toQ(s.userLabel2Default()));
    p.PrefVintages->setText(toQ(IntText(s.vintagesPerWine())));
    // If the stored option matches neither constant, both radio buttons keep their current state.
    if (s.wineNotesOption() == OptionBriefNotes) p.OptionBriefNotes->setChecked(true);
    if (s.wineNotesOption() == OptionWinemakerComments) p.OptionWinemakerNotes->setChecked(true);
}
