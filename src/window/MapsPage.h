#pragma once
// The "Maps" page: a panel filling the page (MapPagePanel) in which the map code fits the map panel
// (MapMapPanel) to the picture's shape. The map panel holds the picture (MapImage) and, over it and
// of the same size, the transparent text layer (MapTextImage) that draws the region names and takes
// the mouse. The left panel with the vintage ratings grid stays hidden.

#include <QWidget>

class TImage;
class TStringAlignGrid;

class TMapsPage : public QWidget {
    Q_OBJECT
public:
    explicit TMapsPage(QWidget* parent = nullptr);

    QWidget* MapPagePanel;
    QWidget* MapMapPanel;
    TImage* MapImage;
    TImage* MapTextImage;
    QWidget* MapLeftPanel;
    TStringAlignGrid* StringAlignGridMapRatings;
};
