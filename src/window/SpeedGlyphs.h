#pragma once
// Speed-bar pictures that neither the icon theme nor the widget style reliably has: a printer, and a
// printer with a cog for the printer set-up. Drawn at run time so the program ships no image files.

#include <QIcon>

QIcon printerGlyph();
QIcon printerSetupGlyph();
