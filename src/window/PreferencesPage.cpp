/*
 * Builds the two-sheet Preferences widget and exposes its controls as public members for the
 * controller and the sync functions to read and fill. Small helpers create each check box, button,
 * limited-length edit and buddy caption with an object name equal to its member name. The print
 * sheet places two report groups side by side, each holding a two-column grid of check boxes and a
 * print button, with a Defaults button below them. The display sheet holds the vintages edit, the
 * notes radio pair, and a grid of the two user-label names and their defaults.
 */
#include "PreferencesPage.h"

#include "LengthValidator.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Used as the tooltip of both Defaults buttons, the print one and the display one.
const QString DefaultsHint = QStringLiteral("Reset all 'Print Preferences' to the default values");

QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    // The object name is set from the same text as the member name, so a widget can be found by
    // name, e.g. with findChild.
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name, int limit, int widthChars, const QString& hint) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The typed-length limit is set on each edit here, so every caller must pass the character
    // count the stored field allows.
    setTypedLimit(e, limit);
    e->setToolTip(hint);
    // Width comes from the font rather than from pixels: with a 7-pixel average character, 3
    // characters give 7*3+14 = 35 pixels. The 14 leaves room for the frame.
    e->setFixedWidth(e->fontMetrics().averageCharWidth() * widthChars + 14);
    return e;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    // The caption's name is derived from its edit, e.g. "PrefVintages" gives
    // "PrefVintagesCaption".
    l->setObjectName(buddy->objectName() + QStringLiteral("Caption"));
    // With a buddy set, the label's mnemonic moves focus to the edit.
    l->setBuddy(buddy);
    return l;
}

// Check boxes in two columns, filled column by column.
QGridLayout* twoColumns(const std::initializer_list<QCheckBox*>& boxes) {
    // The grid is created without a parent; the caller's addLayout adopts it.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    // Rows round up, so the first column is never shorter: 14 boxes give 7 rows, and 11 boxes give
    // 6 rows with 6 boxes in column 0 and 5 in column 1.
    const int rows = static_cast<int>((boxes.size() + 1) / 2);
    int i = 0;
    for (QCheckBox* box : boxes) {
        // Box i goes to row i % rows and column i / rows. With 7 rows, the eighth box (i = 7)
        // lands at row 0, column 1.
        grid->addWidget(box, i % rows, i / rows);
        ++i;
    }
    return grid;
}

} // namespace

TPreferencesPage::TPreferencesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet7"));

    PreferencePage = new QTabWidget(this);
    PreferencePage->setObjectName(QStringLiteral("PreferencePage"));
    // The sheets are made without a parent; addTab then makes the tab widget their owner.
    TabSheet6 = new QWidget;
    TabSheet6->setObjectName(QStringLiteral("TabSheet6"));
    TabSheet8 = new QWidget;
    TabSheet8->setObjectName(QStringLiteral("TabSheet8"));
    PreferencePage->addTab(TabSheet6, QStringLiteral("Print Preferences"));
    PreferencePage->addTab(TabSheet8, QStringLiteral("Display Preferences"));

    // Print Preferences: the cellar report.
    GroupBox6 = new QGroupBox(QStringLiteral("Zozaze Stock Printed Report"), TabSheet6);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    // The boxes are parented to the group first, then positioned by the group's layout further
    // down.
    ChkPrefZozazeVintage = check(GroupBox6, "ChkPrefZozazeVintage", QStringLiteral("Vintage"));
    ChkPrefZozazeBestAt = check(GroupBox6, "ChkPrefZozazeBestAt", QStringLiteral("Best At"));
    ChkPrefZozazeVR = check(GroupBox6, "ChkPrefZozazeVR", QStringLiteral("Wine Merit"));
    ChkPrefZozazeValue = check(GroupBox6, "ChkPrefZozazeValue", QStringLiteral("Value"));
    ChkPrefZozazeWinery = check(GroupBox6, "ChkPrefZozazeWinery", QStringLiteral("Winery"));
    ChkPrefZozazeLabel = check(GroupBox6, "ChkPrefZozazeLabel", QStringLiteral("Label Text"));
    ChkPrefZozazeVariety = check(GroupBox6, "ChkPrefZozazeVariety", QStringLiteral("Variety"));
    ChkPrefZozazeRegion = check(GroupBox6, "ChkPrefZozazeRegion", QStringLiteral("Region"));
    ChkPrefZozazeQty = check(GroupBox6, "ChkPrefZozazeQty", QStringLiteral("Quantity"));
    ChkPrefZozazeSize = check(GroupBox6, "ChkPrefZozazeSize", QStringLiteral("Size"));
    ChkPrefZozazeRWSF = check(GroupBox6, "ChkPrefZozazeRWSF", QStringLiteral("Red/White/etc"));
    ChkPrefZozazeWineNotes = check(GroupBox6, "ChkPrefZozazeWineNotes", QStringLiteral("Wine Notes"));
    ChkPrefZozazeLocation = check(GroupBox6, "ChkPrefZozazeLocation", QStringLiteral("Location"));
    ChkPrefZozazePurchased = check(GroupBox6, "ChkPrefZozazePurchased", QStringLiteral("Purchased"));
    ChkPrefZozazePrice = check(GroupBox6, "ChkPrefZozazePrice", QStringLiteral("Price"));
    ChkPrefZozazeLabelImage = check(GroupBox6, "ChkPrefZozazeLabelImage", QStringLiteral("Label"));
    // Region and red/white/etc have no column in the report; their boxes stay out of sight.
    ChkPrefZozazeRegion->hide();
    ChkPrefZozazeRegion->setEnabled(false);
    ChkPrefZozazeRWSF->hide();
    // The print button sits in the same group as the boxes it reads, below them.
    ButtonPrintZozazeInventory =
        button(GroupBox6, "ButtonPrintZozazeInventory", QStringLiteral("Print Zozaze Inventory"));

    auto* zozazeLayout = new QVBoxLayout(GroupBox6);
    // Region and Red/White are left out of the list, so the hidden boxes never take a grid cell;
    // the 14 listed boxes fill 7 rows.
    zozazeLayout->addLayout(twoColumns({ChkPrefZozazeVintage, ChkPrefZozazeBestAt, ChkPrefZozazeVR, ChkPrefZozazeValue,
                                        ChkPrefZozazeWinery, ChkPrefZozazeLabel, ChkPrefZozazeVariety, ChkPrefZozazeQty,
                                        ChkPrefZozazeSize, ChkPrefZozazeWineNotes, ChkPrefZozazeLocation,
                                        ChkPrefZozazePurchased, ChkPrefZozazePrice, ChkPrefZozazeLabelImage}));
    // The stretch pushes the print button to the bottom of the group when the reference group
    // beside it is taller.
    zozazeLayout->addStretch(1);
    zozazeLayout->addWidget(ButtonPrintZozazeInventory, 0, Qt::AlignLeft);

    // Print Preferences: the wine reference report.
    GroupBox5 = new QGroupBox(QStringLiteral("Wine Reference Printed Report"), TabSheet6);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    ChkPrefRefVintage = check(GroupBox5, "ChkPrefRefVintage", QStringLiteral("Vintage"));
    ChkPrefRefBestAt = check(GroupBox5, "ChkPrefRefBestAt", QStringLiteral("Best At"));
    ChkPrefRefVR = check(GroupBox5, "ChkPrefRefVR", QStringLiteral("Wine Merit"));
    ChkPrefRefValue = check(GroupBox5, "ChkPrefRefValue", QStringLiteral("Value"));
    ChkPrefRefWinery = check(GroupBox5, "ChkPrefRefWinery", QStringLiteral("Winery"));
    ChkPrefRefLabel = check(GroupBox5, "ChkPrefRefLabel", QStringLiteral("Label Text"));
    ChkPrefRefVariety = check(GroupBox5, "ChkPrefRefVariety", QStringLiteral("Variety"));
    ChkPrefRefRegion = check(GroupBox5, "ChkPrefRefRegion", QStringLiteral("Region"));
    ChkPrefRefRWSF = check(GroupBox5, "ChkPrefRefRWSF", QStringLiteral("Red/White/etc"));
    ChkPrefRefWineNotes = check(GroupBox5, "ChkPrefRefWineNotes", QStringLiteral("Wine Notes"));
    ChkPrefRefWineryDetails = check(GroupBox5, "ChkPrefRefWineryDetails", QStringLiteral("Winery Details"));
    ChkPrefRefRegionDetails = check(GroupBox5, "ChkPrefRefRegionDetails", QStringLiteral("Region Details"));
    ChkPrefRefLabelImage = check(GroupBox5, "ChkPrefRefLabelImage", QStringLiteral("Label"));
    ChkPrefRefRegion->hide();
    ChkPrefRefRWSF->hide();
    // Two characters may be typed, and the edit is three average characters wide.
    sPrefRefVintagesPerWine = edit(GroupBox5, "sPrefRefVintagesPerWine", 2, 3,
                                   QStringLiteral("Select how many vintages to print on the Wine Reference  report"));
    ButtonPrintWineReference = button(GroupBox5, "ButtonPrintWineReference", QStringLiteral("Print Wine Reference"));

    auto* vintagesRow = new QHBoxLayout;
    vintagesRow->addWidget(sPrefRefVintagesPerWine);
    // The caption follows the edit on the same row, so the number reads before its label.
    vintagesRow->addWidget(caption(GroupBox5, QStringLiteral("Vintages Printed Per Wine"), sPrefRefVintagesPerWine));
    vintagesRow->addStretch(1);

    auto* referenceLayout = new QVBoxLayout(GroupBox5);
    // Here too the hidden boxes are left out; the 11 listed boxes fill 6 rows, 6 in the first
    // column and 5 in the second.
    referenceLayout->addLayout(twoColumns({ChkPrefRefVintage, ChkPrefRefBestAt, ChkPrefRefVR, ChkPrefRefValue,
                                           ChkPrefRefWinery, ChkPrefRefLabel, ChkPrefRefVariety, ChkPrefRefWineNotes,
                                           ChkPrefRefWineryDetails, ChkPrefRefRegionDetails, ChkPrefRefLabelImage}));
    // The vintages row goes under the check boxes and above the print button.
    referenceLayout->addLayout(vintagesRow);
    referenceLayout->addStretch(1);
    referenceLayout->addWidget(ButtonPrintWineReference, 0, Qt::AlignLeft);

    ButtonPrefDefaults = button(TabSheet6, "ButtonPrefDefaults", QStringLiteral("Defaults"));
    ButtonPrefDefaults->setToolTip(DefaultsHint);

    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBox6);
    groups->addWidget(GroupBox5);
    // The trailing stretch keeps both groups at their natural width at the left instead of
    // spreading them across the sheet.
    groups->addStretch(1);
    auto* printButtons = new QHBoxLayout;
    printButtons->addWidget(ButtonPrefDefaults);
    printButtons->addStretch(1);
    auto* printLayout = new QVBoxLayout(TabSheet6);
    printLayout->addLayout(groups);
    printLayout->addLayout(printButtons);
    // The final stretch keeps the groups and the Defaults row at the top of the sheet.
    printLayout->addStretch(1);

    // Display Preferences.
    auto* referenceGroup = new QGroupBox(QStringLiteral("Wine Reference"), TabSheet8);
    referenceGroup->setObjectName(QStringLiteral("GroupBoxPrefWineReference"));
    // Up to four characters may be typed, in an edit five characters wide.
    PrefVintages = edit(referenceGroup, "PrefVintages", 4, 5,
                        QStringLiteral("Select how many vintages to display on the Wine Reference  page"));
    auto* referenceGroupLayout = new QHBoxLayout(referenceGroup);
    referenceGroupLayout->addWidget(PrefVintages);
    referenceGroupLayout->addWidget(
        caption(referenceGroup, QStringLiteral("Vintages Displayed per Wine"), PrefVintages));
    referenceGroupLayout->addStretch(1);

    auto* notesGroup = new QGroupBox(QStringLiteral("Wine Notes"), TabSheet8);
    notesGroup->setObjectName(QStringLiteral("GroupBoxPrefWineNotes"));
    // Both radio buttons have notesGroup as their parent, so Qt's auto-exclusivity allows only one
    // of them to be checked at a time.
    OptionBriefNotes = new QRadioButton(QStringLiteral("Brief Notes"), notesGroup);
    OptionBriefNotes->setObjectName(QStringLiteral("OptionBriefNotes"));
    OptionBriefNotes->setToolTip(QStringLiteral("Show Vintaro (Brief) notes"));
    // Brief Notes is checked until ShowDisplayPreferences sets the choice from the settings.
    OptionBriefNotes->setChecked(true);
    OptionWinemakerNotes = new QRadioButton(QStringLiteral("Winemaker Comments"), notesGroup);
    OptionWinemakerNotes->setObjectName(QStringLiteral("OptionWinemakerNotes"));
    OptionWinemakerNotes->setToolTip(QStringLiteral("Show Winemaker's comments"));
    auto* notesLayout = new QVBoxLayout(notesGroup);
    notesLayout->addWidget(OptionBriefNotes);
    notesLayout->addWidget(OptionWinemakerNotes);

    auto* zozazeGroup = new QGroupBox(QStringLiteral("Zozaze"), TabSheet8);
    zozazeGroup->setObjectName(QStringLiteral("GroupBoxPrefZozaze"));
    // The 12-character limit matches the 12 characters the controller keeps when it stores these
    // texts.
    sLabel1Name = edit(zozazeGroup, "sLabel1Name", 12, 14, QStringLiteral("Optional label text"));
    sLabel2Name = edit(zozazeGroup, "sLabel2Name", 12, 14, QStringLiteral("Optional Label text"));
    sLabel1Default =
        edit(zozazeGroup, "sLabel1Default", 12, 14, QStringLiteral("'Clear all fields' sets label 1 to this value"));
    sLabel2Default =
        edit(zozazeGroup, "sLabel2Default", 12, 14, QStringLiteral("'Clear all fields' sets label 2 to this value"));
    // Two rows of four cells: caption and name, then caption and default, for label 1 and then for
    // label 2.
    auto* zozazeGroupLayout = new QGridLayout(zozazeGroup);
    zozazeGroupLayout->addWidget(caption(zozazeGroup, QStringLiteral("User Label 1"), sLabel1Name), 0, 0);
    zozazeGroupLayout->addWidget(sLabel1Name, 0, 1);
    zozazeGroupLayout->addWidget(caption(zozazeGroup, QStringLiteral("Default Value 1"), sLabel1Default), 0, 2);
    zozazeGroupLayout->addWidget(sLabel1Default, 0, 3);
    zozazeGroupLayout->addWidget(caption(zozazeGroup, QStringLiteral("User Label 2"), sLabel2Name), 1, 0);
    zozazeGroupLayout->addWidget(sLabel2Name, 1, 1);
    zozazeGroupLayout->addWidget(caption(zozazeGroup, QStringLiteral("Default Value 2"), sLabel2Default), 1, 2);
    zozazeGroupLayout->addWidget(sLabel2Default, 1, 3);
    zozazeGroupLayout->setHorizontalSpacing(8);

    ButtonPrefDispDefaults = button(TabSheet8, "ButtonPrefDispDefaults", QStringLiteral("Defaults"));
    ButtonPrefDispDefaults->setToolTip(DefaultsHint);

    // The vintages and notes groups share the top row; the user-label group gets a row of its own
    // below them.
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(referenceGroup);
    topRow->addWidget(notesGroup);
    topRow->addStretch(1);
    auto* zozazeRow = new QHBoxLayout;
    zozazeRow->addWidget(zozazeGroup);
    zozazeRow->addStretch(1);
    auto* displayButtons = new QHBoxLayout;
    displayButtons->addWidget(ButtonPrefDispDefaults);
    displayButtons->addStretch(1);
    auto* displayLayout = new QVBoxLayout(TabSheet8);
    displayLayout->addLayout(topRow);
    displayLayout->addLayout(zozazeRow);
    displayLayout->addLayout(displayButtons);
    displayLayout->addStretch(1);

    // The outer layout only holds the tab widget, inside a 4-pixel margin.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PreferencePage);
}
