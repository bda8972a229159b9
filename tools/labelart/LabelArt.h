#pragma once
// Draws the label pictures that ship with the reference library: one styled wine label per label
// identifier, and the default card shown for a wine without a picture. Pure drawing on a QImage
// (needs a QGuiApplication for the fonts); the same text always gives the same picture.

#include <QImage>
#include <QString>

#include <cstdint>

struct LabelArtText {
    int labelId = 0;
    uint8_t typeFlags = 0; // 1 red, 2 white, 4 sparkling, 8 fortified
    QString winery;
    QString label;
    QString variety;
    QString region; // the region's name without its country and state, e.g. "Barossa Valley"
    QString state;  // e.g. "South Australia"
    QString established;
};

// Registers the Liberation fonts (fonts-liberation) with the application; false when none was found,
// in which case the labels use the default fonts.
bool LoadLabelFonts();

// The label picture: about 240 x 320 pixels, mostly portrait, some landscape.
QImage DrawLabel(const LabelArtText& text);
// The default picture: a neutral card that says there is no label picture.
QImage DrawDefaultCard();
// The small companion picture written beside each label, at most 48 x 64 (or 64 x 48).
QImage Thumbnail(const QImage& picture);
