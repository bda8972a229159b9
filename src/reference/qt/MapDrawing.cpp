/*
 * Turns map labels into Qt text: the font for a label's style, its measured size, and a
 * transparent layer with every label painted on it, plus the path and loading of a map picture.
 * Measuring and drawing both build the font with MapLabelFont and take the box from the same
 * QFontMetrics, so sizes measured earlier match the painted text.
 */
#include "MapDrawing.h"

#include "PictureDecoder.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The table's texts are plain ASCII.
QString labelText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QFont MapLabelFont(const QFont& base, MapLabelStyle style) {
    QFont font(base);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    return font;
}

MapTextSize MeasureMapLabel(const QFont& base, std::string_view text, MapLabelStyle style) {
    const QFontMetrics metrics(MapLabelFont(base, style));
    return MapTextSize{metrics.horizontalAdvance(labelText(text)), metrics.height()};
}

QImage DrawMapLabels(QSize size, const std::vector<MapLabel>& labels, const QFont& base) {
    // expandedTo keeps the layer from being a null image when a side is zero or negative; a 0 x
    // 200 request becomes 1 x 200.
    QImage layer(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setPen(Qt::black);
    for (const MapLabel& label : labels) {
        const QFont font = MapLabelFont(base, label.style);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const QString text = labelText(label.text);
        // The same box the label was measured in, so the hit rectangles are what the user sees.
        const QRect box(label.left, label.top, metrics.horizontalAdvance(text), metrics.height());
        // TextDontClip lets glyphs that overhang the measured box still be painted.
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    return layer;
}

std::string MapPicturePath(const std::string& imagesDir, std::string_view pictureName) {
    // No separator is inserted, so imagesDir must already end with one; "maps/" and "north" give
    // "maps/north.png".
    return imagesDir + std::string(pictureName) + ".png";
}

LoadedPicture LoadMapPicture(const std::string& imagesDir, std::string_view pictureName) {
    return LoadPicture(MapPicturePath(imagesDir, pictureName));
}
