/*
 * Draws the speed-bar icons as vector drawings on a 20-unit grid and renders each into transparent
 * square pixmaps of six sizes, all collected in one QIcon. The set-up icon reuses the printer
 * drawing, shifted up and left, and draws a cog over its lower right corner.
 */
#include "SpeedGlyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

// Draws on a 20 x 20 grid, scaled to the pixmap's size.
void drawPrinter(QPainter& p) {
    const QColor outline(70, 70, 70);
    p.setPen(QPen(outline, 1.0));
    // Paper going in.
    p.setBrush(Qt::white);
    // Half-unit coordinates put one-pixel outlines on whole pixel rows when drawn at 20 pixels.
    p.drawRect(QRectF(5.5, 1.5, 9, 7));
    // Body.
    QLinearGradient body(0, 7, 0, 15);
    body.setColorAt(0, QColor(225, 225, 225));
    body.setColorAt(1, QColor(150, 150, 150));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 8), 1.5, 1.5);
    // Paper coming out, with printed lines.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 12.5, 11, 6));
    p.setPen(QPen(QColor(90, 120, 200), 1.0));
    p.drawLine(QPointF(6.5, 14.5), QPointF(13.5, 14.5));
    p.drawLine(QPointF(6.5, 16.5), QPointF(11.5, 16.5));
    // Power light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QPointF(15.8, 9.8), 0.9, 0.9);
}

void drawCog(QPainter& p, QPointF centre, double radius) {
    QPainterPath cog;
    const int teeth = 8;
    // Sixteen points, 22.5 degrees apart, alternate between the full radius and 72 percent of it
    // to make eight teeth; with radius 5.2 the tooth roots lie at 3.744.
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = i * M_PI / teeth;
        const double r = (i % 2 == 0) ? radius : radius * 0.72;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            cog.moveTo(point);
        else
            cog.lineTo(point);
    }
    cog.closeSubpath();
    // Under the odd-even rule the inner circle, lying inside the outline, is left unfilled and
    // shows as the cog's hole.
    cog.addEllipse(centre, radius * 0.3, radius * 0.3);
    cog.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(20, 50, 120), 0.8));
    p.setBrush(QColor(60, 110, 210));
    p.drawPath(cog);
}

QIcon glyph(void (*draw)(QPainter&)) {
    QIcon icon;
    for (int size : {16, 20, 24, 32, 40, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Scales the 20-unit drawing to the pixmap: 0.8 at 16 pixels, 2.4 at 48.
        p.scale(size / 20.0, size / 20.0);
        draw(p);
        // Painting must end before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon printerGlyph() {
    return glyph([](QPainter& p) { drawPrinter(p); });
}

QIcon printerSetupGlyph() {
    return glyph([](QPainter& p) {
        p.save();
        // save and restore keep the shift to the printer, so the cog is placed in plain grid
        // units.
        p.translate(-1.5, -1.0);
        drawPrinter(p);
        p.restore();
        // Centre 14.5 plus radius 5.2 reaches 19.7, just inside the 20-unit edge.
        drawCog(p, QPointF(14.5, 14.5), 5.2);
    });
}
