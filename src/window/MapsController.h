#pragma once
// The Maps page: draws the current map (its picture fitted into the page, its labels on the text
// layer over it), gives the pointer the pointing hand over a clickable label and follows a clicked
// label: to another map, or for a region label to the Winery Reference page filtered by its region.
//
// A map picture that is missing or cannot be decoded is reported once through the error service (not
// on every redraw); the map stays as it was and the panel keeps its last picture.

#include "reference/Maps.h"

#include <QImage>
#include <QObject>

#include <set>
#include <string>

class TMainForm;
class TMapsPage;
class WineryController;

class MapsController : public QObject {
    Q_OBJECT
public:
    MapsController(TMainForm& form, TMapsPage& page, WineryController& winery);

    // After a page change and on every layout pass: when the Maps page is current, the map is drawn
    // again under the busy cursor and the (hidden) ratings grid gets its headings.
    void RedrawMap();
    // Follows the label at (x, y) when the pointer is the hand (-1, -1 follows nothing), then draws
    // the current map.
    void DrawMap(int x, int y);
    // The text layer's mouse handlers, in text-layer pixels.
    void MapTextImageMouseMove(int x, int y);
    void MapTextImageMouseDown(int x, int y);

    const Maps& maps() const { return m_maps; }
    // Whether the pointer over the text layer is the pointing hand.
    bool pointingHand() const { return m_pointingHand; }

private:
    void joinReferenceRegions();
    // Loads the picture of the map starting at `index` into the bitmap; false (reported once) when
    // it cannot be loaded.
    bool loadPicture(int index);

    TMainForm& m_form;
    TMapsPage& m_page;
    WineryController& m_winery;
    Maps m_maps;
    // The last decoded map picture; null until one was loaded.
    QImage m_bitmap;
    bool m_pointingHand = false;
    bool m_regionsJoined = false;
    // Pictures whose failure was reported; a picture leaves the set when it loads again.
    std::set<std::string> m_reported;
};
