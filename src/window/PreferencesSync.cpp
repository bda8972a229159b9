#include "PreferencesSync.h"

#include "PreferencesPage.h"
#include "QtText.h"
#include "WineFields.h"
#include "startup/SettingsRecord.h"
#include "store/Usefull.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

void ShowPrintPreferences(TPreferencesPage& p, const SettingsRecord& s) {
    const std::pair<QCheckBox*, int> zozaze[] = {
        {p.ChkPrefZozazeVintage, FlagVintage},
        {p.ChkPrefZozazeBestAt, FlagBestAt},
        {p.ChkPrefZozazeVR, FlagVR},
        {p.ChkPrefZozazeValue, FlagValue},
        {p.ChkPrefZozazeWinery, FlagWinery},
        {p.ChkPrefZozazeLabel, FlagLabel},
        {p.ChkPrefZozazeVariety, FlagVariety},
        {p.ChkPrefZozazeRegion, FlagRegion},
        {p.ChkPrefZozazeQty, FlagQty},
        {p.ChkPrefZozazeSize, FlagSize},
        {p.ChkPrefZozazeRWSF, FlagRWSF},
        {p.ChkPrefZozazeWineNotes, FlagWineNotes},
        {p.ChkPrefZozazeLocation, FlagLocation},
        {p.ChkPrefZozazePurchased, FlagPurchased},
        {p.ChkPrefZozazePrice, FlagPrice},
    };
    const std::pair<QCheckBox*, int> reference[] = {
        {p.ChkPrefRefVintage, FlagVintage},
        {p.ChkPrefRefBestAt, FlagBestAt},
        {p.ChkPrefRefVR, FlagVR},
        {p.ChkPrefRefValue, FlagValue},
        {p.ChkPrefRefWinery, FlagWinery},
        {p.ChkPrefRefLabel, FlagLabel},
        {p.ChkPrefRefVariety, FlagVariety},
        {p.ChkPrefRefRegion, FlagRegion},
        {p.ChkPrefRefRWSF, FlagRWSF},
        {p.ChkPrefRefWineNotes, FlagWineNotes},
        {p.ChkPrefRefWineryDetails, FlagWineryDetails},
        {p.ChkPrefRefRegionDetails, FlagRegionDetails},
    };
    for (const auto& [box, index] : zozaze)
        box->setChecked(s.zozazeReportFlag(index) == 1);
    for (const auto& [box, index] : reference)
        box->setChecked(s.referenceReportFlag(index) == 1);
    p.sPrefRefVintagesPerWine->setText(toQ(IntText(s.referenceReportFlag(FlagCount))));
}

void ShowDisplayPreferences(TPreferencesPage& p, TWineFields& zozaze, TWineFields& reference, const SettingsRecord& s) {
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
    if (s.wineNotesOption() == OptionBriefNotes) p.OptionBriefNotes->setChecked(true);
    if (s.wineNotesOption() == OptionWinemakerComments) p.OptionWinemakerNotes->setChecked(true);
}
