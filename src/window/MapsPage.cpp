/*
 * Builds the Maps page's widgets and gives each one an object name. A hidden, fixed-width left
 * panel holds a read-only five-column ratings grid. An expanding page panel holds the map panel,
 * whose picture layer and transparent text layer share one grid cell, with the text layer on top.
 * MapsController later places the map panel and both layers by geometry.
 */
#include "MapsPage.h"

#include "Image.h"
#include "StringAlignGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TMapsPage::TMapsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetMap"));

    MapLeftPanel = new QWidget(this);
    MapLeftPanel->setObjectName(QStringLiteral("MapLeftPanel"));
    StringAlignGridMapRatings = new TStringAlignGrid(MapLeftPanel);
    StringAlignGridMapRatings->setObjectName(QStringLiteral("StringAlignGridMapRatings"));
    // Five columns take the five headings that RedrawMap writes into row 0.
    StringAlignGridMapRatings->setColumnCount(5);
    StringAlignGridMapRatings->setRowCount(21);
    StringAlignGridMapRatings->setDefaultColumnWidth(20);
    // Column 0, the vintage column, stays fixed.
    StringAlignGridMapRatings->setFixedColumns(1);
    StringAlignGridMapRatings->setAlignment(Qt::AlignHCenter);
    StringAlignGridMapRatings->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringAlignGridMapRatings->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringAlignGridMapRatings->setEditable(false);
    auto* leftLayout = new QVBoxLayout(MapLeftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(StringAlignGridMapRatings);
    // The panel is fixed at 140 wide and hidden, so the page panel gets the whole width.
    MapLeftPanel->setFixedWidth(140);
    MapLeftPanel->hide();

    // The map panel is placed by the map code, not by a layout.
    MapPagePanel = new QWidget(this);
    MapPagePanel->setObjectName(QStringLiteral("MapPagePanel"));
    MapPagePanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    MapMapPanel = new QWidget(MapPagePanel);
    MapMapPanel->setObjectName(QStringLiteral("MapMapPanel"));
    MapImage = new TImage(MapMapPanel);
    MapImage->setObjectName(QStringLiteral("MapImage"));
    MapTextImage = new TImage(MapMapPanel);
    MapTextImage->setObjectName(QStringLiteral("MapTextImage"));
    // Without a background fill, the picture shows through wherever no label is drawn.
    MapTextImage->setAttribute(Qt::WA_TranslucentBackground);
    MapTextImage->setAutoFillBackground(false);
    // Both layers in the same cell: the text layer lies over the picture at the same size.
    auto* layers = new QGridLayout(MapMapPanel);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addWidget(MapImage, 0, 0);
    layers->addWidget(MapTextImage, 0, 0);
    // Raised so the text layer is painted last and receives the mouse events that MapsController
    // connects to.
    MapTextImage->raise();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(MapLeftPanel);
    // Stretch 1 gives the page panel all the width not taken by the left panel.
    layout->addWidget(MapPagePanel, 1);
}
