/*
 * Builds the reference page's widgets and arranges them; the page adds no behaviour of its own,
 * and the window wires up the public members it creates. The field block gets this page's object
 * names from the table below, the add button starts disabled with a caption that asks for what it
 * needs, and the list grid is set up for choosing one whole row at a time. The add button is then
 * fixed to the width of its hint text plus 24 pixels, so a later, shorter or longer caption does
 * not make the button row jump.
 */
#include "ReferencePage.h"

#include "LabelFrame.h"
#include "StringAlignGrid.h"
#include "WineFields.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Object names handed to TWineFields for each field, label and spin button on this page, all in
// the page's "AddWine" naming; other code looks the widgets up by these names, so changing one
// breaks that lookup.
const WineFieldNames ReferenceFieldNames{
    .winery = "sAddWineWinery",
    .label = "sAddWineLabel",
    .variety = "sAddWineVariety",
    .region = "sAddWineRegion",
    .vintage = "sAddWineVintage",
    .bestAt = "sAddWineBestAt",
    .merit = "sAddWineVR",
    .value = "sAddWineValue",
    .gold = "sAddWineGold",
    .silver = "sAddWineSilver",
    .bronze = "sAddWineBronze",
    .red = "fAddWineRed",
    .white = "fAddWineWhite",
    .sparkling = "fAddWineSparkling",
    .fortified = "fAddWineNonVintage",
    .cases = "sAddWineCases",
    .bottles = "sAddWineBottles",
    .total = "sAddWineTotal",
    .bottlesPerCase = "sAddWineBottlesPerCase",
    .purchased = "sAddWinePurchased",
    .price = "sAddWinePrice",
    .location = "sAddWineLocation",
    .bottleSize = "sAddWineBottleSize",
    .label1 = "AddWineLabel1",
    .label2 = "AddWineLabel2",
    .vintageSpin = "SpinAddWineVintage",
    .bestAtSpin = "SpinAddWineBestAt",
    .meritSpin = "SpinAddWineVR",
    .valueSpin = "SpinAddWineValue",
    .priceSpin = "SpinAddWinePrice",
    .casesSpin = "SpinAddWineCases",
    .bottlesSpin = "SpinAddWineBottles",
    .totalSpin = "SpinAddWineTotal",
    .bottlesPerCaseSpin = "SpinAddWineBottlesPerCase",
};

// With no wine shown the add button says what it needs; "&&" shows as one ampersand on a button.
constexpr const char* SaveCaption = "Enter Winery && Variety";
// The tool tip is plain text, not a button caption, so its ampersand is not doubled.
constexpr const char* SaveHint = "Enter Winery & Variety";

} // namespace

// The page's object name is the one the widget tree is searched by.
TReferencePage::TReferencePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetRef"));

    // Created in the keyboard's tab order: fields, buttons, notes, list.
    Fields = new TWineFields(ReferenceFieldNames, this);
    Fields->setObjectName(QStringLiteral("PanelAddWineDetails"));

    // fromLatin1 is enough because both constants are plain ASCII.
    ButtonAddWineSave = new QPushButton(QString::fromLatin1(SaveCaption), this);
    ButtonAddWineSave->setObjectName(QStringLiteral("ButtonAddWineSave"));
    ButtonAddWineSave->setToolTip(QString::fromLatin1(SaveHint));
    // Disabled here at construction; the caption tells the user why.
    ButtonAddWineSave->setEnabled(false);
    ButtonAddWineClearFields = new QPushButton(QStringLiteral("Clear all Fields"), this);
    ButtonAddWineClearFields->setObjectName(QStringLiteral("ButtonAddWineClearFields"));
    ButtonWrite1 = new QPushButton(QStringLiteral("->Write"), this);
    ButtonWrite1->setObjectName(QStringLiteral("ButtonWrite1"));
    ButtonWrite1->hide();
    ButtonWrite2 = new QPushButton(QStringLiteral("UPDATE"), this);
    ButtonWrite2->setObjectName(QStringLiteral("ButtonWrite2"));
    ButtonWrite2->hide();

    RefLabelFrame = new TLabelFrame(QStringLiteral("PanelRefLabel"), QStringLiteral("AddWineLabelImage"), this);

    PanelAddWinememo = new QFrame(this);
    PanelAddWinememo->setObjectName(QStringLiteral("PanelAddWinememo"));
    // Expanding takes spare width; Ignored vertically means the memo's own preferred height never
    // makes the details row taller, so the row's height follows the fields and the panel fills it.
    PanelAddWinememo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // Keeps at least a 50-pixel strip of notes visible when the window is narrowed.
    PanelAddWinememo->setMinimumWidth(50);
    AddWineMemo = new QPlainTextEdit(PanelAddWinememo);
    AddWineMemo->setObjectName(QStringLiteral("AddWineMemo"));
    AddWineMemo->setPlaceholderText(QStringLiteral("Tasting notes"));
    auto* memoLayout = new QVBoxLayout(PanelAddWinememo);
    // One-pixel margins leave the panel's edge showing around the memo.
    memoLayout->setContentsMargins(1, 1, 1, 1);
    memoLayout->addWidget(AddWineMemo);

    StringGridAddWineWines = new TStringAlignGrid(this);
    StringGridAddWineWines->setObjectName(QStringLiteral("StringGridAddWineWines"));
    // Eleven columns and two rows: the heading row plus one empty data row, since grid row counts
    // include the heading.
    StringGridAddWineWines->setColumnCount(11);
    StringGridAddWineWines->setRowCount(2);
    StringGridAddWineWines->setDefaultColumnWidth(40);
    // At 15 the default stays above the minimum row height of 4, so setDefaultRowHeight leaves
    // that minimum alone.
    StringGridAddWineWines->setDefaultRowHeight(15);
    // Whole rows, one at a time, and no editing: the list is for picking a wine, not for changing
    // it.
    StringGridAddWineWines->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridAddWineWines->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridAddWineWines->setEditable(false);
    // Without cell hints the grid shows its own tool tip everywhere, even over a cell whose text
    // is cut off.
    StringGridAddWineWines->setShowCellHints(false);
    StringGridAddWineWines->setToolTip(QStringLiteral("Click on the wine you wish to select"));

    // Left: the label picture; middle: the fields with the page's buttons under them; right: the
    // notes panel, which takes the width the window gives beyond the fields.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // The two hidden buttons take no room in the row while they stay hidden.
    for (QPushButton* b : {ButtonAddWineSave, ButtonAddWineClearFields, ButtonWrite1, ButtonWrite2})
        buttons->addWidget(b);
    // The stretch after the buttons keeps them packed at the left under the fields.
    buttons->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(Fields);
    middle->addLayout(buttons);

    auto* details = new QHBoxLayout;
    details->setSpacing(6);
    // Stretch 0 keeps the label picture at its own width; it sits at the bottom of the row.
    details->addWidget(RefLabelFrame, 0, Qt::AlignBottom);
    details->addLayout(middle);
    details->addWidget(PanelAddWinememo, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(details);
    // The grid's stretch of 1 gives it all spare height, so the details row keeps its natural
    // height.
    layout->addWidget(StringGridAddWineWines, 1);

    // The add button keeps one width for all its captions.
    ButtonAddWineSave->setFixedWidth(
        ButtonAddWineSave->fontMetrics().horizontalAdvance(QStringLiteral("Enter Winery & Variety")) + 24);
}
