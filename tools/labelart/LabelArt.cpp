/*
 * Paints wine-label pictures from a label's text, a fixed placeholder card, and small thumbnails.
 * DrawLabel seeds one random generator from the label id and passes it by reference to the
 * helpers. Each helper takes its draws in a fixed order, so a given label always gets the same
 * family, style, shape, ornament and wording, and adding or moving a draw changes the picture of
 * every label. The painting order is paper, frame, ornament, then text. Text goes through
 * DrawFitted, which shrinks it with FitFont and may split it over two lines. LoadLabelFonts
 * registers the Liberation files whose family names the drawing code asks for.
 */
#include "LabelArt.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Family names passed to MakeFont; QFont resolves them by name, including fonts registered by
// LoadLabelFonts.
QString g_serif = QStringLiteral("Liberation Serif");
QString g_sans = QStringLiteral("Liberation Sans");
QString g_narrow = QStringLiteral("Liberation Sans Narrow");

// ---------------------------------------------------------------------------------------------
// Styles

enum class Family { Red, White, Sparkling, Fortified };

// Each family draws its ornament from its own subset in PickOrnament: Leaves appears only for
// White, Stars and Bubbles only for Sparkling, and Ribbon only for Fortified.
enum class Ornament { Grapes, Leaves, Crest, Medallion, Laurel, Stars, Bubbles, Ribbon };

// One label's palette; MakeStyle fills it, and the drawing code reads it but never changes it.
struct Style {
    Family family;
    // Painted as a vertical gradient; paperTop's lightness also decides whether the paper counts
    // as dark for grain, vignette and grape highlights.
    QColor paperTop, paperBottom;
    QColor ink;     // main text
    QColor accent;  // rules, frames, ornaments
    QColor accent2; // leaves, second ornament colour
    QColor soft;    // small print
    // When set, DrawLabel replaces both the ink and the accent brush with FoilBrush, so text and
    // ornaments take the gold sweep.
    bool foil = false;
    // Only the portrait layout reads this; the landscape layout ignores it.
    bool band = false; // the label name on a band of the ink colour
};

// Bits are tested in priority order, so flags 6 (bits 2 and 4) give Sparkling, and 10 give
// Fortified; with none of these bits set the family is Red.
Family FamilyOf(uint8_t flags) {
    if (flags & 4) return Family::Sparkling;
    if (flags & 8) return Family::Fortified;
    if (flags & 2) return Family::White;
    return Family::Red;
}

// Colours: paper top and bottom, ink, accent, second accent, small print.
// clang-format off
Style MakeStyle(Family family, std::mt19937& rng) {
    // One draw is always taken here, even for families with a single style, which keeps the later
    // draws in step.
    const int pick = static_cast<int>(rng() % 100);
    switch (family) {
    case Family::Red:
        // For Red, picks 0..34 give the dark label, 35..59 the light label with a name band, and
        // 60..99 the plain light label.
        if (pick < 35) // the dark label: burgundy paper, cream and gold print
            return Style{family, QColor(0x6a1222), QColor(0x3e0712), QColor(0xf3e6c6), QColor(0xc9a24e),
                         QColor(0xe8d7a8), QColor(0xe0cca0), false, false};
        return Style{family, QColor(0xf6eedb), QColor(0xe8dab8), QColor(0x620f1e), QColor(0xa8823c),
                     QColor(0x4c5e2c), QColor(0x6e3a3a), false, pick < 60};
    case Family::White:
        return Style{family, QColor(0xfdf8e2), QColor(0xf1e3ac), QColor(0x3a3d2a), QColor(0xb89536),
                     QColor(0x7c8c4c), QColor(0x6a664a), false, pick < 25};
    case Family::Sparkling:
        return Style{family, QColor(0x222224), QColor(0x060608), QColor(0xe9cf7c), QColor(0xc8a44a),
                     QColor(0xe9cf7c), QColor(0xb8a470), true, false};
    case Family::Fortified:
        return Style{family, QColor(0xeedfb8), QColor(0xd2b782), QColor(0x47270f), QColor(0x845226),
                     QColor(0x6a2a18), QColor(0x5e4022), false, false};
    }
    // Reached only for a value outside the four enumerators.
    return {};
}
// clang-format on

Ornament PickOrnament(Family family, std::mt19937& rng) {
    // Each table is indexed by one draw modulo its size.
    static const Ornament red[] = {Ornament::Grapes, Ornament::Crest, Ornament::Medallion, Ornament::Laurel};
    static const Ornament white[] = {Ornament::Leaves, Ornament::Grapes, Ornament::Medallion, Ornament::Laurel};
    static const Ornament sparkling[] = {Ornament::Stars, Ornament::Bubbles, Ornament::Medallion};
    static const Ornament fortified[] = {Ornament::Ribbon, Ornament::Crest, Ornament::Laurel, Ornament::Grapes};
    switch (family) {
    case Family::Red:
        return red[rng() % std::size(red)];
    case Family::White:
        return white[rng() % std::size(white)];
    case Family::Sparkling:
        return sparkling[rng() % std::size(sparkling)];
    case Family::Fortified:
        return fortified[rng() % std::size(fortified)];
    }
    return Ornament::Grapes;
}

// Gold foil: a diagonal sweep of light and dark golds over the whole label.
QBrush FoilBrush(const QRectF& area) {
    // The gradient runs from the area's top-left to its bottom-right. Callers pass the whole
    // label, so each foil element shows the part of the sweep at its own position.
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0.00, QColor(0x9a742a));
    g.setColorAt(0.22, QColor(0xf4e096));
    g.setColorAt(0.40, QColor(0xb08734));
    g.setColorAt(0.62, QColor(0xf0d684));
    g.setColorAt(0.80, QColor(0xa67c2e));
    g.setColorAt(1.00, QColor(0xe8ca70));
    return QBrush(g);
}

// ---------------------------------------------------------------------------------------------
// Text

QFont MakeFont(const QString& family, double pixelSize, bool bold, bool italic, double spacing = 0) {
    QFont font(family);
    // The pixel size is rounded and kept at least 1, so a tiny derived size such as 0.3 still
    // yields a valid font.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Spacing is set only when non-zero; FitFont reads it back as the starting spacing.
    if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

double TextWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// The font at the largest pixel size from maxSize down to minSize whose text fits the width; a long
// text gives up its letter spacing before it goes below the smallest size.
QFont FitFont(QFont font, const QString& text, double width, int maxSize, int minSize) {
    // Three passes: full spacing, half spacing, then none, each trying every size from maxSize
    // down to minSize. With spacing 2, sizes 30..11 are tried at spacing 2, then at 1, then at 0.
    // If nothing fits, the result is minSize with zero spacing, left from the last pass, and it
    // may overflow. If maxSize is below minSize, no size is tried.
    const double spacing = font.letterSpacing();
    for (double factor : {1.0, 0.5, 0.0}) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing * factor);
        for (int size = maxSize; size >= minSize; --size) {
            font.setPixelSize(size);
            if (TextWidth(font, text) <= width) return font;
        }
    }
    font.setPixelSize(minSize);
    return font;
}

// Draws one line centred on x at the baseline y, filled with the brush (a colour or the foil).
void DrawLine(QPainter& p, const QString& text, const QFont& font, double centreX, double baseline,
              const QBrush& brush) {
    QPainterPath path;
    // addText takes the left end of the baseline, so half the measured width is subtracted to
    // centre the line. Filling a path instead of drawing text lets a gradient brush such as the
    // foil colour the glyphs.
    path.addText(centreX - TextWidth(font, text) / 2, baseline, font, text);
    p.fillPath(path, brush);
}

// Draws text centred in the box, shrinking it to fit, on two lines when one would be too small.
// Returns the height used.
double DrawFitted(QPainter& p, const QString& text, QFont font, const QRectF& box, int maxSize, int minSize,
                  const QBrush& brush, bool allowTwoLines) {
    QFont one = FitFont(font, text, box.width(), maxSize, minSize);
    QStringList lines{text};
    // A split is considered only if the single line had to shrink below 80% of maxSize and there
    // is a blank to break at.
    if (allowTwoLines && one.pixelSize() < maxSize * 0.8 && text.contains(' ')) {
        // Break at the blank nearest the middle.
        int best = -1;
        // Keeps the blank closest to the middle index; on a tie the earlier one stays. For "Old
        // Vine Shiraz" (15 chars, middle 7), the blanks are at 3 and 8, so 8 wins, giving "Old
        // Vine" / "Shiraz".
        for (int i = 0; i < text.size(); ++i)
            if (text[i] == ' ' && (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)))
                best = i;
        const QStringList two{text.left(best), text.mid(best + 1)};
        // First the line with more characters is fitted. Then both lines are measured at that
        // size, and the wider one is refitted from that size downwards, since character count need
        // not match pixel width.
        QFont twoFont = FitFont(font, two[0].size() > two[1].size() ? two[0] : two[1], box.width(), maxSize, minSize);
        twoFont = FitFont(twoFont, TextWidth(twoFont, two[0]) > TextWidth(twoFont, two[1]) ? two[0] : two[1],
                          box.width(), twoFont.pixelSize(), minSize);
        // Two lines are accepted only if they are larger than the single-line fit and about 1.9
        // line heights fit the box, with 4 px of slack.
        const double twoHeight = QFontMetricsF(twoFont).height() * 1.9;
        if (twoFont.pixelSize() > one.pixelSize() && twoHeight <= box.height() + 4) {
            one = twoFont;
            lines = two;
        }
    }
    const QFontMetricsF m(one);
    // Lines are spaced by the ascent plus 60% of the descent, tighter than the full font height,
    // and the whole block is centred vertically in the box.
    const double lineHeight = m.ascent() + m.descent() * 0.6;
    const double total = lineHeight * lines.size();
    double baseline = box.center().y() - total / 2 + m.ascent();
    for (const QString& line : lines) {
        DrawLine(p, line, one, box.center().x(), baseline, brush);
        baseline += lineHeight;
    }
    return total;
}

// Gives the first letter of the winery, upper-cased; an empty name or one with no letters gives
// "V".
QString Initial(const QString& winery) {
    for (const QChar c : winery)
        if (c.isLetter()) return QString(c).toUpper();
    return QStringLiteral("V");
}

// ---------------------------------------------------------------------------------------------
// Paper and frames

void DrawPaper(QPainter& p, const QRectF& r, const Style& s, std::mt19937& rng) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, s.paperTop);
    g.setColorAt(1, s.paperBottom);
    p.fillRect(r, g);

    // Fine fibres or grain, so that the paper is not a flat colour.
    std::uniform_real_distribution<double> ux(r.left(), r.right()), uy(r.top(), r.bottom());
    // Lightness below 100 marks dark paper, which takes pale fibres and a stronger vignette; of
    // the styles in MakeStyle, only the dark Red style and Sparkling have such paper.
    const bool dark = s.paperTop.lightness() < 100;
    // 260 short strokes, each offset at most 3 px on each axis from a random point, at very low
    // alpha.
    for (int i = 0; i < 260; ++i) {
        const QColor c = dark ? QColor(255, 255, 255, 7) : QColor(90, 60, 20, 10);
        p.setPen(QPen(c, 1));
        const QPointF a(ux(rng), uy(rng));
        p.drawLine(a, a + QPointF(static_cast<double>(rng() % 7) - 3, static_cast<double>(rng() % 7) - 3));
    }

    // Only Fortified labels get aging: 5 stains of 7 blots each, scattered within 15 px of the
    // stain centre, with radii 8..23 and alpha 10..19, then 40 specks of radius 0.4..1.3.
    if (s.family == Family::Fortified) {
        // Age: soft, irregular stains made of overlapping blots, and a scatter of foxing specks.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            const QPointF centre(ux(rng), uy(rng));
            for (int k = 0; k < 7; ++k) {
                const QPointF c =
                    centre + QPointF(static_cast<double>(rng() % 31) - 15, static_cast<double>(rng() % 31) - 15);
                const double radius = 8 + static_cast<double>(rng() % 16);
                QRadialGradient blot(c, radius);
                blot.setColorAt(0, QColor(125, 85, 35, 10 + static_cast<int>(rng() % 10)));
                blot.setColorAt(1, QColor(125, 85, 35, 0));
                p.setBrush(blot);
                p.drawEllipse(c, radius, radius);
            }
        }
        for (int i = 0; i < 40; ++i) {
            p.setBrush(QColor(110, 70, 30, 25 + static_cast<int>(rng() % 40)));
            const double radius = 0.4 + static_cast<double>(rng() % 10) / 10.0;
            p.drawEllipse(QPointF(ux(rng), uy(rng)), radius, radius);
        }
    }
    // A vignette: the edges a little darker than the middle.
    QRadialGradient v(r.center(), std::hypot(r.width(), r.height()) * 0.62);
    v.setColorAt(0.55, QColor(0, 0, 0, 0));
    // The edge alpha is 110 for Fortified, 90 for other dark paper and 45 otherwise.
    v.setColorAt(1.0, QColor(60, 30, 0, s.family == Family::Fortified ? 110 : (dark ? 90 : 45)));
    p.fillRect(r, v);
}

// dx and dy are +1 or -1 and point from the corner into the label. The result is a curved bracket
// with 22 px arms and a small ring 7 px inward along the diagonal.
void CornerFlourish(QPainter& p, const QPointF& corner, double dx, double dy, const QPen& pen) {
    QPainterPath path;
    path.moveTo(corner + QPointF(dx * 22, 0));
    path.quadTo(corner, corner + QPointF(0, dy * 22));
    path.moveTo(corner + QPointF(dx * 6, dy * 6));
    path.addEllipse(corner + QPointF(dx * 7, dy * 7), 2.2, 2.2);
    p.strokePath(path, pen);
}

void DrawFrame(QPainter& p, const QRectF& r, const Style& s, const QBrush& accent, std::mt19937& rng) {
    p.setBrush(Qt::NoBrush);
    switch (s.family) {
    case Family::Red: {
        // Labels with a name band take a heavier outer frame in ink (4 px); others take a 2 px
        // frame in the accent.
        p.setPen(QPen(s.band ? s.ink : accent, s.band ? 4 : 2));
        p.drawRect(r.adjusted(7, 7, -7, -7));
        p.setPen(QPen(accent, 1));
        p.drawRect(r.adjusted(13, 13, -13, -13));
        break;
    }
    case Family::White: {
        p.setPen(QPen(accent, 1.4));
        p.drawRoundedRect(r.adjusted(9, 9, -9, -9), 10, 10);
        // One draw decides the second rounded frame. Only White labels take this draw, so it
        // shifts only their later choices.
        if (rng() % 2) p.drawRoundedRect(r.adjusted(13, 13, -13, -13), 7, 7);
        break;
    }
    case Family::Sparkling: {
        QPen foil(accent, 3);
        p.setPen(foil);
        p.drawRect(r.adjusted(8, 8, -8, -8));
        p.setPen(QPen(accent, 1));
        p.drawRect(r.adjusted(14, 14, -14, -14));
        // Diamonds on the sides of the inner frame.
        for (const QPointF c : {QPointF(r.center().x(), r.top() + 14), QPointF(r.center().x(), r.bottom() - 14)}) {
            QPainterPath d;
            d.moveTo(c + QPointF(-7, 0));
            d.lineTo(c + QPointF(0, -4));
            d.lineTo(c + QPointF(7, 0));
            d.lineTo(c + QPointF(0, 4));
            d.closeSubpath();
            p.fillPath(d, accent);
        }
        break;
    }
    case Family::Fortified: {
        // Uses the style colours rather than the brushes; the Fortified style never sets foil, so
        // this matches the accent brush.
        QPen pen(s.accent, 1.6);
        p.setPen(pen);
        p.drawRect(r.adjusted(8, 8, -8, -8));
        p.setPen(QPen(s.accent, 0.8));
        p.drawRect(r.adjusted(12, 12, -12, -12));
        const QRectF in = r.adjusted(16, 16, -16, -16);
        QPen flourish(s.accent2, 1.3);
        CornerFlourish(p, in.topLeft(), 1, 1, flourish);
        CornerFlourish(p, in.topRight(), -1, 1, flourish);
        CornerFlourish(p, in.bottomLeft(), 1, -1, flourish);
        CornerFlourish(p, in.bottomRight(), -1, -1, flourish);
        break;
    }
    }
}

// A short rule with a diamond in the middle.
void DrawRule(QPainter& p, double centreX, double y, double halfWidth, const QBrush& brush) {
    // Two 1.2 px bars, each halfWidth - 6 long, leave a 12 px gap for the 8 px diamond. With
    // centre 120 and halfWidth 50, the bars run 70..114 and 126..170.
    p.fillRect(QRectF(centreX - halfWidth, y - 0.6, halfWidth - 6, 1.2), brush);
    p.fillRect(QRectF(centreX + 6, y - 0.6, halfWidth - 6, 1.2), brush);
    QPainterPath d;
    d.moveTo(centreX - 4, y);
    d.lineTo(centreX, y - 3);
    d.lineTo(centreX + 4, y);
    d.lineTo(centreX, y + 3);
    d.closeSubpath();
    p.fillPath(d, brush);
}

// ---------------------------------------------------------------------------------------------
// Ornaments, each drawn into a box

void DrawLeaf(QPainter& p, const QPointF& base, double length, double angleDeg, const QBrush& brush,
              const QColor& vein) {
    // The leaf is built along +x from the origin; translate and rotate place it at base and
    // angleDeg. save/restore keep the painter's transform unchanged for the caller.
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -length * 0.42, length * 0.75, -length * 0.3, length, 0);
    leaf.cubicTo(length * 0.75, length * 0.3, length * 0.3, length * 0.42, 0, 0);
    p.fillPath(leaf, brush);
    p.setPen(QPen(vein, 0.7));
    p.drawLine(QPointF(0, 0), QPointF(length * 0.9, 0));
    p.restore();
}

void DrawGrapes(QPainter& p, const QRectF& box, const Style& s, const QBrush& fruit, const QBrush& leaf) {
    // Berry radius is 1/11 of the shorter box side, so a 176x86 box gives r = 7.8.
    const double r = std::min(box.width() / 11.0, box.height() / 11.0);
    const QPointF top(box.center().x(), box.top() + box.height() * 0.22);
    // Stem and a leaf.
    p.setPen(QPen(s.accent2, 1.5));
    p.drawLine(top + QPointF(0, -r * 1.8), top + QPointF(0, r * 0.5));
    DrawLeaf(p, top + QPointF(0, -r * 0.6), r * 4.2, -25, leaf, s.paperBottom);
    // Berries in rows of 4, 3, 3, 2, 1.
    static const int rows[] = {4, 3, 3, 2, 1};
    double y = top.y() + r;
    QColor rim = s.paperTop.lightness() < 100 ? QColor(0, 0, 0, 80) : QColor(255, 255, 255, 90);
    for (int row = 0; row < 5; ++row) {
        const int n = rows[row];
        for (int i = 0; i < n; ++i) {
            // Berries in a row are centred on the box, 2 r apart: n = 3 gives offsets -2r, 0 and
            // +2r. Odd rows shift right by r/4 so rows do not line up.
            const QPointF c(box.center().x() + (i - (n - 1) / 2.0) * r * 2.0 + (row % 2 ? r * 0.25 : 0), y);
            p.setPen(Qt::NoPen);
            p.setBrush(fruit);
            p.drawEllipse(c, r, r);
            p.setPen(QPen(rim, 0.8));
            p.setBrush(Qt::NoBrush);
            // Arc angles are in 1/16 degree: a 70-degree highlight from 90 degrees, on the
            // upper-left of each berry.
            p.drawArc(QRectF(c.x() - r * 0.6, c.y() - r * 0.6, r * 1.2, r * 1.2), 90 * 16, 70 * 16);
        }
        y += r * 1.7;
    }
}

void DrawLeaves(QPainter& p, const QRectF& box, const Style& s, const QBrush& leaf) {
    // A sprig: a curved stem with leaves on both sides and a tendril.
    const QPointF a(box.left() + box.width() * 0.18, box.bottom() - box.height() * 0.25);
    const QPointF b(box.right() - box.width() * 0.18, box.top() + box.height() * 0.35);
    QPainterPath stem;
    stem.moveTo(a);
    // The control point at the box bottom bows the stem downward between its lower-left and
    // upper-right ends.
    stem.quadTo(QPointF(box.center().x(), box.bottom()), b);
    p.strokePath(stem, QPen(s.accent2, 1.6));
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 5.0;
        const QPointF at = stem.pointAtPercent(t);
        // angleAtPercent counts degrees counter-clockwise, while rotate in y-down coordinates
        // turns clockwise, hence the sign change.
        const double angle = -stem.angleAtPercent(t);
        // Four leaf pairs at t = 0.2..0.8 shrink from 41% to 38% of the box height along the stem;
        // the second leaf of each pair is 85% as long.
        const double len = box.height() * (0.42 - t * 0.05);
        DrawLeaf(p, at, len, angle - 50, leaf, s.paperTop);
        DrawLeaf(p, at, len * 0.85, angle + 40, leaf, s.paperTop);
    }
    QPainterPath tendril;
    tendril.moveTo(b);
    tendril.cubicTo(b + QPointF(10, -8), b + QPointF(14, 6), b + QPointF(6, 6));
    p.strokePath(tendril, QPen(s.accent2, 1.0));
}

void DrawCrest(QPainter& p, const QRectF& box, const Style& s, const QBrush& ink, const QBrush& accent,
               const QString& initial) {
    // The shield takes 92% of the box height and is 0.8 times as wide as tall; its width is not
    // checked against the box width.
    const double h = box.height() * 0.92, w = h * 0.8;
    const QRectF r(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
    QPainterPath shield;
    shield.moveTo(r.topLeft());
    shield.lineTo(r.topRight());
    shield.lineTo(r.right(), r.top() + h * 0.5);
    shield.quadTo(r.right(), r.bottom() - h * 0.12, r.center().x(), r.bottom());
    shield.quadTo(r.left(), r.bottom() - h * 0.12, r.left(), r.top() + h * 0.5);
    shield.closeSubpath();
    p.fillPath(shield, ink);
    p.strokePath(shield, QPen(accent, 2));
    // Translate, scale, translate back: this scales the outline by 84% and 86% about the shield
    // centre, giving a concentric inner line.
    QPainterPath inner = QTransform()
                             .translate(r.center().x(), r.center().y())
                             .scale(0.84, 0.86)
                             .translate(-r.center().x(), -r.center().y())
                             .map(shield);
    p.strokePath(inner, QPen(accent, 0.8));
    QFont f = MakeFont(g_serif, h * 0.5, true, false);
    // The initial is drawn in the paper colour so it reads against the ink-filled shield.
    DrawLine(p, initial, f, r.center().x(), r.top() + h * 0.62, QBrush(s.paperTop));
}

void DrawMedallion(QPainter& p, const QRectF& box, const Style& s, const QBrush& accent, const QBrush& ink,
                   const QString& initial, const QString& established) {
    // The ring radius is 46% of the shorter side. Dots sit 8 px inside it, 24 of them, one every
    // 15 degrees.
    const double radius = std::min(box.width(), box.height()) * 0.46;
    const QPointF c = box.center();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent, 2.2));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(accent, 0.8));
    p.drawEllipse(c, radius - 4, radius - 4);
    // Rays of dots round the ring.
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (radius - 8), 0.9, 0.9);
    }
    DrawLine(p, initial, MakeFont(g_serif, radius * 0.95, true, true), c.x(), c.y() + radius * 0.28, ink);
    // The "EST." line appears only when a year is given, and its font is at least 6 px.
    if (!established.isEmpty())
        DrawLine(p, QStringLiteral("EST. ") + established,
                 MakeFont(g_sans, std::max(6.0, radius * 0.16), true, false, 0.8), c.x(), c.y() + radius * 0.6, accent);
    (void)s;
}

void DrawLaurel(QPainter& p, const QRectF& box, const Style& s, const QBrush& leaf, const QBrush& ink,
                const QString& initial) {
    const QPointF c = box.center();
    const double radius = std::min(box.width(), box.height()) * 0.42;
    for (int side : {-1, 1}) {
        QPainterPath arc;
        for (int i = 0; i <= 8; ++i) {
            // Angle pi/2 points straight down in y-down coordinates. Each branch starts 0.35 rad
            // from the bottom and steps 0.28 rad over 9 points, up to 2.59 rad. This leaves the
            // wreath open at both the bottom and the top.
            const double a = M_PI / 2 + side * (0.35 + i * 0.28);
            const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * radius;
            if (i == 0)
                arc.moveTo(at);
            else
                arc.lineTo(at);
            // Leaves follow the tangent of the circle, turned a further 28 degrees outward on each
            // side.
            const double tangent = (a + side * M_PI / 2) * 180 / M_PI;
            DrawLeaf(p, at, radius * 0.36, tangent + side * 28, leaf, s.paperTop);
        }
        p.strokePath(arc, QPen(s.accent2, 1.2));
    }
    DrawLine(p, initial, MakeFont(g_serif, radius * 0.9, false, true), c.x(), c.y() + radius * 0.3, ink);
}

void DrawStars(QPainter& p, const QRectF& box, const QBrush& accent, std::mt19937& rng) {
    // One large four-point star with small ones about it.
    auto star = [&](QPointF c, double r) {
        QPainterPath path;
        for (int i = 0; i < 8; ++i) {
            // Eight vertices alternate between the full radius and 22% of it, starting at the top,
            // which gives a slim four-point star.
            const double a = i * M_PI / 4 - M_PI / 2;
            const double rr = i % 2 ? r * 0.22 : r;
            const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * rr;
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        path.closeSubpath();
        p.fillPath(path, accent);
    };
    star(box.center(), box.height() * 0.42);
    for (int i = 0; i < 7; ++i) {
        // The box must be at least 1 px each way, because its truncated size is the modulus. Each
        // of the 7 candidates takes two draws; only candidates farther than 0.3 of the box height
        // from the centre are drawn, and only those take a third draw for the size.
        const QPointF c(box.left() + static_cast<double>(rng() % static_cast<unsigned>(box.width())),
                        box.top() + static_cast<double>(rng() % static_cast<unsigned>(box.height())));
        if (std::hypot(c.x() - box.center().x(), c.y() - box.center().y()) > box.height() * 0.3)
            star(c, 3 + static_cast<double>(rng() % 5));
    }
}

void DrawBubbles(QPainter& p, const QRectF& box, const QBrush& accent, std::mt19937& rng) {
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 26; ++i) {
        // t is the bubble's height as a fraction of the box. Higher bubbles spread wider, up to
        // plus or minus 0.65 of the width at the top, and are smaller. At t = 0 the radius is
        // 1.2..5.66; at t = 1 it is 1.2.
        const double t = static_cast<double>(rng() % 1000) / 1000.0;
        const double x =
            box.center().x() + (static_cast<double>(rng() % 1000) / 1000.0 - 0.5) * box.width() * (0.3 + t);
        const double y = box.bottom() - t * box.height();
        const double r = 1.2 + (1 - t) * 4.5 * static_cast<double>(rng() % 100) / 100.0;
        p.setPen(QPen(accent, 1.0));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void DrawRibbon(QPainter& p, const QRectF& box, const Style& s, const QBrush& accent, const QString& text) {
    // A scroll: a band with folded ends, bearing a word.
    const double h = std::min(26.0, box.height() * 0.42);
    const QRectF band(box.left() + 14, box.center().y() - h / 2, box.width() - 28, h);
    // Tails are painted first so the band covers their inner ends. They reach 14 px beyond the
    // band, have a notch 8 px out, and drop 6 px, which makes them look folded behind.
    for (int side : {-1, 1}) {
        const double x = side < 0 ? band.left() : band.right();
        QPainterPath tail;
        tail.moveTo(x, band.top() + 6);
        tail.lineTo(x + side * 14, band.top() + 6);
        tail.lineTo(x + side * 8, band.center().y() + 3);
        tail.lineTo(x + side * 14, band.bottom() + 6);
        tail.lineTo(x, band.bottom() + 6);
        tail.closeSubpath();
        p.fillPath(tail, s.accent2.darker(120));
    }
    QPainterPath b;
    b.moveTo(band.topLeft());
    // Both long edges curve upward through a control point 6 px above them, so the band arches.
    b.quadTo(band.center().x(), band.top() - 6, band.right(), band.top());
    b.lineTo(band.bottomRight());
    b.quadTo(band.center().x(), band.bottom() - 6, band.left(), band.bottom());
    b.closeSubpath();
    p.fillPath(b, s.accent2);
    p.strokePath(b, QPen(accent, 1));
    DrawFitted(p, text, MakeFont(g_serif, 13, true, true, 1.5), band.adjusted(4, 0, -4, -3), 13, 8, QBrush(s.paperTop),
               false);
}

void DrawOrnament(QPainter& p, Ornament o, const QRectF& box, const Style& s, const QBrush& ink, const QBrush& accent,
                  const LabelArtText& t, std::mt19937& rng) {
    // Under foil, leaves and fruit share the foil brush. Otherwise White labels get a fixed pale
    // fruit colour and other families use the ink.
    const QBrush leaf = s.foil ? accent : QBrush(s.accent2);
    const QBrush fruit = s.foil ? accent : (s.family == Family::White ? QBrush(QColor(0xb9b45a)) : ink);
    switch (o) {
    case Ornament::Grapes:
        DrawGrapes(p, box, s, fruit, leaf);
        break;
    case Ornament::Leaves:
        DrawLeaves(p, box, s, leaf);
        break;
    case Ornament::Crest:
        DrawCrest(p, box, s, ink, accent, Initial(t.winery));
        break;
    case Ornament::Medallion:
        DrawMedallion(p, box, s, accent, ink, Initial(t.winery), t.established);
        break;
    case Ornament::Laurel:
        DrawLaurel(p, box, s, leaf, ink, Initial(t.winery));
        break;
    case Ornament::Stars:
        DrawStars(p, box, accent, rng);
        break;
    case Ornament::Bubbles:
        DrawBubbles(p, box, accent, rng);
        break;
    case Ornament::Ribbon:
        DrawRibbon(p, box, s, accent,
                   t.established.isEmpty() ? QStringLiteral("Rare & Old") : QStringLiteral("Since ") + t.established);
        break;
    }
}

// The small print under the variety: region, state, and the words every label carries.
QString RegionLine(const LabelArtText& t) {
    // Joins region and state with a middle dot, or gives whichever one is present; both empty
    // gives an empty line.
    if (t.region.isEmpty()) return t.state;
    if (t.state.isEmpty()) return t.region;
    return t.region + QStringLiteral(" \u00b7 ") + t.state;
}

QString FooterLine(const LabelArtText& t, std::mt19937& rng) {
    static const char* const words[] = {"PRODUCT OF AUSTRALIA", "WINE OF AUSTRALIA", "ESTATE GROWN & BOTTLED"};
    // The phrase choice always takes a draw; the "ESTABLISHED" override takes a second draw only
    // when a year exists, so a year changes every draw that follows.
    QString line = QString::fromLatin1(words[rng() % std::size(words)]);
    if (!t.established.isEmpty() && rng() % 3 == 0) line = QStringLiteral("ESTABLISHED ") + t.established;
    return line + QStringLiteral("  \u00b7  750 ml");
}

QString VarietyText(const LabelArtText& t) {
    // A given variety is upper-cased; without one, a generic name for the family is used.
    if (!t.variety.isEmpty()) return t.variety.toUpper();
    switch (FamilyOf(t.typeFlags)) {
    case Family::Red:
        return QStringLiteral("DRY RED WINE");
    case Family::White:
        return QStringLiteral("DRY WHITE WINE");
    case Family::Sparkling:
        return QStringLiteral("SPARKLING WINE");
    case Family::Fortified:
        return QStringLiteral("FORTIFIED WINE");
    }
    return {};
}

} // namespace

bool LoadLabelFonts() {
    static const char* const files[] = {
        "LiberationSerif-Regular.ttf",      "LiberationSerif-Bold.ttf",      "LiberationSerif-Italic.ttf",
        "LiberationSerif-BoldItalic.ttf",   "LiberationSans-Regular.ttf",    "LiberationSans-Bold.ttf",
        "LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf",
    };
    bool any = false;
    // Every file in a directory is tried, and the second directory is used only if nothing from
    // the first registered. The result says whether at least one file registered.
    for (const char* dir : {"/usr/share/fonts/truetype/liberation/", "/usr/share/fonts/truetype/liberation2/"}) {
        for (const char* file : files)
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(dir) + QString::fromLatin1(file)) >= 0)
                any = true;
        if (any) break;
    }
    return any;
}

QImage DrawLabel(const LabelArtText& t) {
    // The seed depends only on labelId, so redrawing the same label gives the same picture.
    std::mt19937 rng(static_cast<uint32_t>(t.labelId) * 2654435761u + 12345u);
    const Family family = FamilyOf(t.typeFlags);
    const Style s = MakeStyle(family, rng);
    // Shapes: 0..13 give landscape 320x232, 14..27 give narrow portrait 224x336, and the rest give
    // 240x320.
    const int shape = static_cast<int>(rng() % 100);
    const bool landscape = shape < 14;
    const QSize size = landscape ? QSize(320, 232) : (shape < 28 ? QSize(224, 336) : QSize(240, 320));

    // The image starts uninitialised; DrawPaper fills the whole rectangle first.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    DrawPaper(p, r, s, rng);
    // The foil gradient spans the whole label, so ink and accent show matching gold at each
    // position.
    const QBrush ink = s.foil ? FoilBrush(r) : QBrush(s.ink);
    const QBrush accent = s.foil ? FoilBrush(r) : QBrush(s.accent);
    DrawFrame(p, r, s, accent, rng);
    const Ornament ornament = PickOrnament(family, rng);

    const QString winery = t.winery.toUpper();
    const QString variety = VarietyText(t);
    const QString region = RegionLine(t);
    const QString footer = FooterLine(t, rng);
    // Short-circuit: the draws for italics and the sans name font are taken only for White labels.
    const bool italicName = family == Family::Fortified || (family == Family::White && rng() % 2);
    const QString& nameFamily = family == Family::White && rng() % 3 == 0 ? g_sans : g_serif;

    if (landscape) {
        // Ornament on the left, text on the right.
        const QRectF left(24, 30, 104, size.height() - 60);
        const QRectF text(134, 26, size.width() - 134 - 24, size.height() - 52);
        DrawOrnament(p, ornament, left.adjusted(0, 20, 0, -20), s, ink, accent, t, rng);
        p.fillRect(QRectF(129, 40, 1, size.height() - 80), accent);
        // Text is stacked from the top: winery at y 26, rule at 52, name box 60..134, variety at
        // 140, rule at 164. Region and footer are anchored to the text bottom (206), at 172 and
        // 190.
        double y = text.top();
        DrawFitted(p, winery, MakeFont(g_serif, 12, false, false, 2), QRectF(text.left(), y, text.width(), 22), 12, 7,
                   ink, false);
        y += 26;
        DrawRule(p, text.center().x(), y, text.width() * 0.3, accent);
        y += 8;
        const QRectF nameBox(text.left(), y, text.width(), 74);
        DrawFitted(p, t.label, MakeFont(nameFamily, 30, true, italicName), nameBox, 30, 11, ink, true);
        y += 80;
        DrawFitted(p, variety, MakeFont(g_sans, 11, true, false, 1.5), QRectF(text.left(), y, text.width(), 18), 11, 7,
                   ink, false);
        y += 24;
        DrawRule(p, text.center().x(), y, text.width() * 0.3, accent);
        DrawFitted(p, region, MakeFont(g_serif, 11, false, true),
                   QRectF(text.left(), text.bottom() - 34, text.width(), 16), 11, 7, QBrush(s.soft), false);
        DrawFitted(p, footer, MakeFont(g_narrow, 8, false, false, 0.6),
                   QRectF(text.left(), text.bottom() - 16, text.width(), 12), 8, 6, QBrush(s.soft), false);
        p.end();
        return image;
    }

    const double w = size.width(), h = size.height();
    // With 240x320 the inner area is 196x276. The winery sits at y 26, the rule at 52, the
    // ornament at 58..144.4 (27% of height), the name box at 150.4 (64 tall) and the variety at
    // 222.4. Region and footer are at 262 and 280, from the bottom.
    const QRectF inner(22, 22, w - 44, h - 44);
    double y = inner.top() + 4;
    DrawFitted(p, winery, MakeFont(g_serif, 14, false, false, 2.2), QRectF(inner.left(), y, inner.width(), 22), 14, 7,
               ink, false);
    y += 26;
    DrawRule(p, w / 2, y, inner.width() * 0.32, accent);
    y += 6;

    const double ornamentHeight = h * 0.27;
    DrawOrnament(p, ornament, QRectF(inner.left() + 10, y, inner.width() - 20, ornamentHeight), s, ink, accent, t, rng);
    y += ornamentHeight + 6;

    const double nameHeight = h * 0.2;
    const QRectF nameBox(inner.left(), y, inner.width(), nameHeight);
    // The band runs across the full width and 2 px past the name box on each side. White bands use
    // accent2 and others use the ink, with accent hairlines 3 px inside each edge.
    if (s.band) {
        // The name in paper colour on a band of ink across the label.
        const QRectF band(0, y - 2, w, nameHeight + 4);
        p.fillRect(band, family == Family::White ? s.accent2 : s.ink);
        p.fillRect(QRectF(0, band.top() + 3, w, 0.8), s.accent);
        p.fillRect(QRectF(0, band.bottom() - 3.8, w, 0.8), s.accent);
        // The band name is inset 4 px and capped at 30 px, against 32 without a band.
        DrawFitted(p, t.label, MakeFont(nameFamily, 30, true, italicName), nameBox.adjusted(4, 4, -4, -4), 30, 11,
                   QBrush(s.paperTop), true);
    } else {
        DrawFitted(p, t.label, MakeFont(nameFamily, 32, true, italicName), nameBox, 32, 11, ink, true);
    }
    y += nameHeight + 8;
    DrawFitted(p, variety, MakeFont(g_sans, 12, true, false, 1.6), QRectF(inner.left(), y, inner.width(), 18), 12, 7,
               ink, false);
    y += 24;
    DrawRule(p, w / 2, y, inner.width() * 0.22, accent);

    DrawFitted(p, region, MakeFont(g_serif, 11, false, true),
               QRectF(inner.left(), inner.bottom() - 36, inner.width(), 16), 11, 7, QBrush(s.soft), false);
    DrawFitted(p, footer, MakeFont(g_narrow, 8, false, false, 0.6),
               QRectF(inner.left(), inner.bottom() - 18, inner.width(), 12), 8, 6, QBrush(s.soft), false);
    p.end();
    return image;
}

// A fixed grey placeholder: no generator, no style and fixed coordinates laid out for 240x320.
QImage DrawDefaultCard() {
    const QSize size(240, 320);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xeeede8));
    g.setColorAt(1, QColor(0xdcdad3));
    p.fillRect(r, g);
    QPen dashed(QColor(0x9a978e), 1.5, Qt::DashLine);
    p.setPen(dashed);
    p.drawRoundedRect(r.adjusted(12, 12, -12, -12), 8, 8);

    // A plain bottle outline.
    const double cx = r.center().x();
    QPainterPath bottle;
    bottle.moveTo(cx - 7, 70);
    bottle.lineTo(cx - 7, 104);
    bottle.cubicTo(cx - 7, 122, cx - 24, 124, cx - 24, 146);
    bottle.lineTo(cx - 24, 212);
    bottle.quadTo(cx - 24, 218, cx - 18, 218);
    bottle.lineTo(cx + 18, 218);
    bottle.quadTo(cx + 24, 218, cx + 24, 212);
    bottle.lineTo(cx + 24, 146);
    bottle.cubicTo(cx + 24, 124, cx + 7, 122, cx + 7, 104);
    bottle.lineTo(cx + 7, 70);
    bottle.closeSubpath();
    p.fillPath(bottle, QColor(0xc9c6bd));
    p.strokePath(bottle, QPen(QColor(0x8a877e), 1.6));
    p.fillRect(QRectF(cx - 18, 160, 36, 34), QColor(0xf2f1ec));
    p.setPen(QPen(QColor(0x8a877e), 1));
    p.drawRect(QRectF(cx - 18, 160, 36, 34));
    p.fillRect(QRectF(cx - 8, 70, 16, 10), QColor(0x8a877e));

    const QBrush ink(QColor(0x5f5c55));
    DrawFitted(p, QStringLiteral("No label picture"), MakeFont(g_serif, 20, false, true),
               QRectF(20, 236, size.width() - 40, 28), 20, 10, ink, false);
    DrawFitted(p, QStringLiteral("THE VINTARO ZOZAZE"), MakeFont(g_sans, 9, true, false, 2),
               QRectF(20, 272, size.width() - 40, 14), 9, 6, QBrush(QColor(0x8a877e)), false);
    p.end();
    return image;
}

QImage Thumbnail(const QImage& picture) {
    // A wider picture fits a 64x48 box, and anything else, squares included, fits 48x64.
    // KeepAspectRatio truncates the other side: 320x232 becomes 64x46 and 240x320 becomes 48x64.
    const QSize box = picture.width() > picture.height() ? QSize(64, 48) : QSize(48, 64);
    // RGB888 stores three bytes per pixel, with no alpha or padding byte.
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
}
