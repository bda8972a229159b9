/*
 * Sets the options the Defaults button restores in both print blocks: names, vintage, peak, merit
 * and value on, region columns off, only quantity among the cellar's stock columns, notes and
 * details in the reference only, and a vintage count of 3.
 */
#include "PrintPreferences.h"

#include "ReportContents.h"
#include "records/SettingsRecord.h"

void SetPrintPreferenceDefaults(SettingsRecord& s) {
    for (int i : {FlagVintage, FlagBestAt, FlagVR, FlagValue, FlagWinery, FlagLabel, FlagVariety}) {
        s.setZozazeReportFlag(i, 1);
        s.setReferenceReportFlag(i, 1);
    }
    for (int i : {FlagRegion, FlagRWSF}) {
        s.setZozazeReportFlag(i, 0);
        s.setReferenceReportFlag(i, 0);
    }
    s.setZozazeReportFlag(FlagQty, 1);
    for (int i : {FlagSize, FlagLocation, FlagPurchased, FlagPrice})
        s.setZozazeReportFlag(i, 0);
    s.setZozazeReportFlag(FlagWineNotes, 0);
    s.setReferenceReportFlag(FlagWineNotes, 1);
    s.setReferenceReportFlag(FlagWineryDetails, 1);
    s.setReferenceReportFlag(FlagRegionDetails, 1);
    // FlagCount holds a number rather than an on/off byte; QReportNeedData takes the reference
    // block's value as vintages per wine.
    s.setZozazeReportFlag(FlagCount, 3);
    s.setReferenceReportFlag(FlagCount, 3);
    // The label pictures are off by default, as in a settings file written before they existed.
    s.setZozazeReportFlag(FlagLabelImage, 0);
    s.setReferenceReportFlag(FlagLabelImage, 0);
}
