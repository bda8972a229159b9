#pragma once
// The "Preferences" page: a page control of two sheets. "Print Preferences" chooses the columns and
// notes of the cellar and wine reference reports and starts them; "Display Preferences" sets the
// vintages listed per wine, the wine notes option and the names and default values of the two
// user-named cellar fields.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TPreferencesPage : public QWidget {
    Q_OBJECT
public:
    explicit TPreferencesPage(QWidget* parent = nullptr);

    QTabWidget* PreferencePage;
    QWidget* TabSheet6; // Print Preferences
    QWidget* TabSheet8; // Display Preferences

    QGroupBox* GroupBox6; // Zozaze Stock Printed Report
    QCheckBox *ChkPrefZozazeVintage, *ChkPrefZozazeBestAt, *ChkPrefZozazeVR, *ChkPrefZozazeValue;
    QCheckBox *ChkPrefZozazeWinery, *ChkPrefZozazeLabel, *ChkPrefZozazeVariety, *ChkPrefZozazeRegion;
    QCheckBox *ChkPrefZozazeQty, *ChkPrefZozazeSize, *ChkPrefZozazeRWSF, *ChkPrefZozazeWineNotes;
    QCheckBox *ChkPrefZozazeLocation, *ChkPrefZozazePurchased, *ChkPrefZozazePrice, *ChkPrefZozazeLabelImage;
    QPushButton* ButtonPrintZozazeInventory;

    QGroupBox* GroupBox5; // Wine Reference Printed Report
    QCheckBox *ChkPrefRefVintage, *ChkPrefRefBestAt, *ChkPrefRefVR, *ChkPrefRefValue;
    QCheckBox *ChkPrefRefWinery, *ChkPrefRefLabel, *ChkPrefRefVariety, *ChkPrefRefRegion;
    QCheckBox *ChkPrefRefRWSF, *ChkPrefRefWineNotes, *ChkPrefRefWineryDetails, *ChkPrefRefRegionDetails;
    QCheckBox* ChkPrefRefLabelImage;
    QLineEdit* sPrefRefVintagesPerWine;
    QPushButton* ButtonPrintWineReference;
    QPushButton* ButtonPrefDefaults;

    QLineEdit* PrefVintages;
    QRadioButton* OptionBriefNotes;
    QRadioButton* OptionWinemakerNotes;
    QLineEdit* sLabel1Name;
    QLineEdit* sLabel2Name;
    QLineEdit* sLabel1Default;
    QLineEdit* sLabel2Default;
    QPushButton* ButtonPrefDispDefaults;
};
