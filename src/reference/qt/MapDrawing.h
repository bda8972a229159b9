#pragma once
// The maps on Qt: measuring and drawing the labels of the current map on a transparent text layer,
// and loading a map picture with the program's own decoder.

#include "reference/Maps.h"

#include <QFont>
#include <QImage>
#include <QSize>

#include <string>
#include <vector>

struct LoadedPicture;

// The label font: the text layer's own font, bold for titles and underlined for links.
QFont MapLabelFont(const QFont& base, MapLabelStyle style);
// A label's width and height in its font.
MapTextSize MeasureMapLabel(const QFont& base, std::string_view text, MapLabelStyle style);

// A transparent layer of `size` with every label drawn in black with its top-left corner at its
// place.
QImage DrawMapLabels(QSize size, const std::vector<MapLabel>& labels, const QFont& base);

// ImagesDir + name + ".png".
std::string MapPicturePath(const std::string& imagesDir, std::string_view pictureName);
LoadedPicture LoadMapPicture(const std::string& imagesDir, std::string_view pictureName);
