/*
 * Runs the Maps page: draws the current map and follows clicks on its labels. Mouse moves on the
 * text layer record whether the pointer is over a link, and a press follows a link only when that
 * recorded state says so. DrawMap copies the reference region names into the Maps model once, lets
 * the model resolve the click, and then either opens the region on the Winery controller or loads
 * the picture. It then fits the panel to the picture and draws the labels onto the text layer.
 * Each failing picture is reported once until it loads again.
 */
#include "MapsController.h"

#include "Image.h"
#include "MainForm.h"
#include "MapsPage.h"
#include "StringAlignGrid.h"
#include "WineryController.h"
#include "program/Program.h"
#include "reference/ReferenceDatabase.h"
#include "reference/qt/MapDrawing.h"
#include "reference/qt/PictureDecoder.h"

#include <QPixmap>

#include <cerrno>

// The form is the QObject parent, so the controller is destroyed with the window. A press with any
// mouse button counts as a click.
MapsController::MapsController(TMainForm& form, TMapsPage& page, WineryController& winery)
    : QObject(&form), m_form(form), m_page(page), m_winery(winery) {
    connect(m_page.MapTextImage, &TImage::mouseMoved, this,
            [this](QPoint pos) { MapTextImageMouseMove(pos.x(), pos.y()); });
    connect(m_page.MapTextImage, &TImage::mousePressed, this,
            [this](QPoint pos, Qt::MouseButton) { MapTextImageMouseDown(pos.x(), pos.y()); });
}

void MapsController::RedrawMap() {
    // Drawing is skipped while another page is shown.
    if (m_form.CurrentPage() != TMainForm::PageMaps) return;
    {
        BusyScope busy(m_form.program().busy);
        DrawMap(-1, -1);
    }
    // The grid headings are written after the busy scope ends, on every redraw.
    TStringAlignGrid* ratings = m_page.StringAlignGridMapRatings;
    // Five headings for the grid's five columns, which the page sets up.
    const char* const headings[] = {"Vintage", "R", "W", "S", "F"};
    for (int c = 0; c < 5; ++c)
        ratings->setCell(c, 0, QString::fromLatin1(headings[c]));
    // Column 0 is widened to 40. The other columns keep the page's default width of 20.
    ratings->setColumnWidth(0, 40);
}

void MapsController::MapTextImageMouseMove(int x, int y) {
    // DrawMap passes this stored state to FollowLink. A press therefore follows a link only when
    // the last move ended over one.
    m_pointingHand = m_maps.PointerOverLink(x, y);
    m_page.MapTextImage->setCursor(m_pointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MapsController::MapTextImageMouseDown(int x, int y) {
    DrawMap(x, y);
}

void MapsController::joinReferenceRegions() {
    // Only the first call copies the names. Later calls return at once.
    if (m_regionsJoined) return;
    m_regionsJoined = true;
    const ReferenceDatabase& ref = *m_form.program().reference;
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(ref.regionCount()));
    // Reference slots are 1-based and run up to regionCount inclusive. Slot 1 becomes names[0].
    for (int slot = 1; slot <= ref.regionCount(); ++slot)
        names.push_back(ref.regionName(slot));
    m_maps.setReferenceRegions(names);
}

bool MapsController::loadPicture(int index) {
    // `index` comes from a followed link or from the current map index.
    const std::string_view name = m_maps.MapTable()[static_cast<size_t>(index)].Picture;
    const std::string imagesDir = m_form.program().env.paths.ImagesDir;
    LoadedPicture picture = LoadMapPicture(imagesDir, name);
    if (picture.loaded()) {
        // Removing the name on success means a later failure of the same picture is reported
        // again.
        m_reported.erase(std::string(name));
        m_bitmap = std::move(picture.image);
        return true;
    }
    // insert reports `second` as true only when the name is new, so the error is raised once per
    // failure run.
    if (m_reported.insert(std::string(name)).second) {
        const std::string path = MapPicturePath(imagesDir, name);
        // Only a missing file (ENOENT) is reported as cannot-open. Any other file error, and any
        // decode failure, is reported as a read error.
        if (picture.status == PictureLoadStatus::FileError && picture.error == ENOENT)
            m_form.program().errors.ReportError(ErrCannotOpen, "Cannot find map picture " + path);
        else
            m_form.program().errors.ReportError(ErrRead, "Cannot read map picture " + path);
    }
    return false;
}

void MapsController::DrawMap(int x, int y) {
    joinReferenceRegions();
    const MapClick click = m_maps.FollowLink(x, y, m_pointingHand);
    // A region click hands the region filter to the Winery controller and returns without
    // redrawing the map.
    if (click.kind == MapClick::OpenRegion) {
        m_winery.ShowRegion(click.regionFilter);
        return;
    }
    if (click.kind == MapClick::OpenMap) {
        // A map whose picture cannot be shown is not opened: the map shown stays, whole.
        if (!loadPicture(click.mapIndex)) return;
        // The current map changes only after its picture has loaded.
        m_maps.setCurrentMapIndex(click.mapIndex);
    } else {
        // A redraw: when the picture went missing the panel keeps the last one.
        loadPicture(m_maps.CurrentMapIndex());
    }

    m_page.MapImage->setStretch(!m_maps.keepShape());
    // The map panel's place is computed from the page panel's size and the bitmap's size.
    const MapPanelPlace place =
        FitMapPanel(m_page.MapPagePanel->width(), m_page.MapPagePanel->height(), m_bitmap.width(), m_bitmap.height());
    m_page.MapMapPanel->setGeometry(place.left, place.top, place.width, place.height);
    // Both layers fill the map panel; placed here too, so the text layer has its size before the
    // panel's layout runs.
    m_page.MapImage->setGeometry(0, 0, place.width, place.height);
    m_page.MapTextImage->setGeometry(0, 0, place.width, place.height);
    // While no picture has loaded yet, the picture layer gets an empty pixmap.
    m_page.MapImage->setPixmap(m_bitmap.isNull() ? QPixmap() : QPixmap::fromImage(m_bitmap));

    const QFont font = m_page.MapTextImage->font();
    // Labels are measured with the text layer's own font, the same font DrawMapLabels paints with,
    // so the layout and the painted text agree in size.
    const std::vector<MapLabel> labels =
        m_maps.LayoutMap(place.width, place.height, [&font](std::string_view text, MapLabelStyle style) {
            return MeasureMapLabel(font, text, style);
        });
    m_page.MapTextImage->setPixmap(QPixmap::fromImage(DrawMapLabels(QSize(place.width, place.height), labels, font)));
}
