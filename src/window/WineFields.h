#pragma once
// The details fields that the Wine Zozaze and the Wine Reference pages share: names, vintage data,
// medals, type boxes, quantities, purchase and the two user-named fields, each numeric field with its
// spin button. Both pages hold one, under their own control names, so that the stepping and
// quantity rules can work on either page through the same members.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class TSortedComboBox;
class TSpinButton;

// The control names of one page's fields.
struct WineFieldNames {
    const char *winery, *label, *variety, *region;
    const char *vintage, *bestAt, *merit, *value;
    const char *gold, *silver, *bronze;
    const char *red, *white, *sparkling, *fortified;
    const char *cases, *bottles, *total, *bottlesPerCase;
    const char *purchased, *price, *location, *bottleSize;
    // Captions of the two user-named fields (location and bottle size).
    const char *label1, *label2;
    const char *vintageSpin, *bestAtSpin, *meritSpin, *valueSpin, *priceSpin;
    const char *casesSpin, *bottlesSpin, *totalSpin, *bottlesPerCaseSpin;
};

class TWineFields : public QWidget {
    Q_OBJECT
public:
    TWineFields(const WineFieldNames& names, QWidget* parent = nullptr);

    TSortedComboBox *winery, *label, *variety, *region;
    QLineEdit *vintage, *bestAt, *merit, *value;
    QLineEdit *gold, *silver, *bronze;
    QCheckBox *red, *white, *sparkling, *fortified;
    QLineEdit *cases, *bottles, *total, *bottlesPerCase;
    QLineEdit *purchased, *price, *location, *bottleSize;
    QLabel *label1, *label2;
    TSpinButton *vintageSpin, *bestAtSpin, *meritSpin, *valueSpin, *priceSpin;
    TSpinButton *casesSpin, *bottlesSpin, *totalSpin, *bottlesPerCaseSpin;
};
