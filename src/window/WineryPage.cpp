/*
 * Builds the Winery Reference page: two filter combos with captions, the clear button, three
 * read-only memos and the 11-column wine list. A details panel of fixed size sits above the list,
 * and the list takes every remaining pixel of height. The widgets are exposed as public members,
 * which the controller fills when a list row is clicked.
 */
#include "WineryPage.h"

#include "LengthValidator.h"
#include "SortedComboBox.h"
#include "StringAlignGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The hint serves as both tooltip and placeholder, so an empty memo still says what it holds. The
// Ignored vertical policy lets the layout set the height from stretch alone, whatever the text
// length.
QPlainTextEdit* readOnlyMemo(QWidget* parent, const QString& name, const QString& hint) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setToolTip(hint);
    memo->setPlaceholderText(hint);
    memo->setReadOnly(true);
    memo->setMinimumWidth(50);
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return memo;
}

} // namespace

TWineryPage::TWineryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet3"));

    sWineryWinery = new TSortedComboBox(this);
    sWineryWinery->setObjectName(QStringLiteral("sWineryWinery"));
    sWineryRegion = new TSortedComboBox(this);
    sWineryRegion->setObjectName(QStringLiteral("sWineryRegion"));
    for (TSortedComboBox* box : {sWineryWinery, sWineryRegion}) {
        setTypedLimit(box, 47);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* wineryCaption = new QLabel(QStringLiteral("Winery"), this);
    wineryCaption->setObjectName(QStringLiteral("sWineryWineryCaption"));
    wineryCaption->setBuddy(sWineryWinery);
    auto* regionCaption = new QLabel(QStringLiteral("Region"), this);
    regionCaption->setObjectName(QStringLiteral("sWineryRegionCaption"));
    regionCaption->setBuddy(sWineryRegion);

    WineryRefClearButton = new QPushButton(QStringLiteral("Clear all Fields"), this);
    WineryRefClearButton->setObjectName(QStringLiteral("WineryRefClearButton"));
    WineryRefClearButton->setToolTip(QStringLiteral("Clear both winery selection fields"));

    MemoWineryDetails =
        readOnlyMemo(this, QStringLiteral("MemoWineryDetails"), QStringLiteral("Winery Details (eg: Address etc)"));
    MemoWineryWine = readOnlyMemo(this, QStringLiteral("MemoWineryWine"), QStringLiteral("Wine Tasting Notes"));
    MemoWineryNotes = readOnlyMemo(this, QStringLiteral("MemoWineryNotes"), QStringLiteral("Winery Notes"));

    StringGridWineryWines = new TStringAlignGrid(this);
    StringGridWineryWines->setObjectName(QStringLiteral("StringGridWineryWines"));
    // Two grid rows are the heading row plus one empty data row. The click handler shows nothing
    // for that row while its column 4 is blank.
    StringGridWineryWines->setColumnCount(11);
    StringGridWineryWines->setRowCount(2);
    StringGridWineryWines->setDefaultColumnWidth(40);
    StringGridWineryWines->setDefaultRowHeight(15);
    // Whole-row single selection, with editing off, makes a click pick one wine rather than a
    // cell.
    StringGridWineryWines->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridWineryWines->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridWineryWines->setEditable(false);
    StringGridWineryWines->setShowCellHints(false);
    StringGridWineryWines->setToolTip(QStringLiteral("Click on the wine you wish to select"));

    // Left: the two filters and the winery's details; right: the two notes memos, which take the
    // width the window gives beyond the left column.
    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(6);
    filters->setVerticalSpacing(3);
    filters->addWidget(wineryCaption, 0, 0);
    filters->addWidget(sWineryWinery, 0, 1);
    filters->addWidget(regionCaption, 1, 0);
    filters->addWidget(sWineryRegion, 1, 1);
    // The button shares the combos' column and aligns left, so it starts under the fields instead
    // of stretching across them.
    filters->addWidget(WineryRefClearButton, 2, 1, Qt::AlignLeft);
    filters->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addLayout(filters);
    left->addWidget(MemoWineryDetails, 1);

    auto* notes = new QVBoxLayout;
    notes->setSpacing(4);
    notes->addWidget(MemoWineryWine, 1);
    notes->addWidget(MemoWineryNotes, 1);

    auto* leftPanel = new QWidget(this);
    leftPanel->setObjectName(QStringLiteral("PanelWineryFilters"));
    leftPanel->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    // The left column is fixed at 46 average character widths, so all extra width goes to the
    // notes memos.
    leftPanel->setFixedWidth(fontMetrics().averageCharWidth() * 46);

    auto* details = new QHBoxLayout;
    details->setSpacing(6);
    details->addWidget(leftPanel);
    details->addLayout(notes, 1);

    auto* detailsPanel = new QWidget(this);
    detailsPanel->setObjectName(QStringLiteral("PanelWineryDetails"));
    detailsPanel->setLayout(details);
    // The inner layout's margins are cleared so the panel's content lines up with the page's own
    // 4-pixel margins.
    details->setContentsMargins(0, 0, 0, 0);
    // The details panel is fixed at 13 font lines high. With stretch 1 below, the wine list
    // absorbs every change in window height.
    detailsPanel->setFixedHeight(fontMetrics().height() * 13);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(detailsPanel);
    layout->addWidget(StringGridWineryWines, 1);
}
