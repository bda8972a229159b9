/*
 * Runs a prepared report through its callbacks, turns it into pages of bands, then paints those
 * pages. layOut calls QReportBeforePrint, PageheaderBeforePrint for each new page, QReportNeedData
 * once per wine and QRSummaryBeforePrint, and copies each band's captions and positions into
 * m_pages as it goes. paintPage draws a page from those records, reading only the memo's left edge
 * and the label pictures afresh. layOut must therefore run before paint or pageImage; print and
 * WriteReportPdf can run it first. Report pixels reach each device by scaling the painter.
 */
#include "ReportRenderer.h"

#include "base/Cp1252.h"
#include "reference/qt/LabelImages.h"
#include "store/ZozazeStore.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr const char* SansFamily = "Liberation Sans";
constexpr const char* SerifFamily = "Liberation Serif";
constexpr double TitlePoints = 18, RowPoints = 10, MemoPoints = 8, FooterPoints = 8;

// The report contents hold Windows-1252 text; it passes through UTF-8 to become a QString.
QString qtext(const std::string& cp1252) {
    return QString::fromUtf8(Cp1252ToUtf8(cp1252));
}

// A font of `points` points at 96 pixels per inch, whatever the resolution of the device it is
// used on: the painter's transform maps report pixels to the device's.
QFont reportFont(const char* family, double points, const QPaintDevice* device, bool bold = false) {
    QFont f{QString::fromLatin1(family)};
    f.setStyleHint(family == SerifFamily ? QFont::Serif : QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No device, or one that reports no resolution, counts as 96 dpi.
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    // Undoes the device's resolution, so the painter's scale alone sizes the text: on a device
    // reporting 600 dpi, 10 points becomes 1.6 points, and the painter's scale of 6.25 brings it
    // back to 10 points.
    f.setPointSizeF(points * 96.0 / dpi);
    f.setBold(bold);
    return f;
}

// The device the layout measures texts on: 96 pixels per inch.
const QImage& measuringDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 3780 dots per metre is 96 dots per inch, so widths measured here are report pixels.
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return image;
}

Qt::Alignment qtAlignment(ReportAlign a) {
    switch (a) {
    case ReportAlign::Right:
        return Qt::AlignRight;
    case ReportAlign::Centre:
        return Qt::AlignHCenter;
    case ReportAlign::Left:
        break;
    }
    // Left, and any value not listed, aligns left.
    return Qt::AlignLeft;
}

} // namespace

ReportRenderer::ReportRenderer(ReportContents& contents, std::string imagesDir)
    : m_contents(contents), m_imagesDir(std::move(imagesDir)) {}

QImage ReportRenderer::ProgramPicture() {
    // A glass of red wine: drawn here, so that the report needs no picture file.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bowl;
    bowl.moveTo(8, 3);
    bowl.lineTo(24, 3);
    bowl.cubicTo(25, 14, 22, 19, 16, 19);
    bowl.cubicTo(10, 19, 7, 14, 8, 3);
    QPainterPath wine;
    wine.moveTo(8.6, 9);
    wine.lineTo(23.4, 9);
    wine.cubicTo(23.5, 15, 21, 18, 16, 18);
    wine.cubicTo(11, 18, 8.5, 15, 8.6, 9);
    p.fillPath(wine, QColor(128, 0, 32));
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.drawPath(bowl);
    p.drawLine(QPointF(16, 19), QPointF(16, 27));
    p.drawLine(QPointF(10, 28), QPointF(22, 28));
    return image;
}

void ReportRenderer::SetUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
}

// The metrics the memo is laid out with, made once.
const QFontMetricsF& memoMetrics() {
    // wrapMemo and layOut's memo line height both come from these metrics, so wrapped lines and
    // the room they take agree.
    static const QFontMetricsF fm(reportFont(SerifFamily, MemoPoints, &measuringDevice()), &measuringDevice());
    return fm;
}

QStringList ReportRenderer::wrapMemo(const std::string& text, double width) const {
    const QFontMetricsF& fm = memoMetrics();
    // Paragraphs are split at CRLF: "Dry\r\nFruity\r\n" gives "Dry", "Fruity" and "", and the
    // empty last one is dropped; an empty paragraph between others stays as a blank line.
    QStringList paragraphs = qtext(text).split(QStringLiteral("\r\n"));
    // The memo's text ends with a line break, which ends its last line rather than starting one.
    if (!paragraphs.isEmpty() && paragraphs.back().isEmpty()) paragraphs.removeLast();
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // A paragraph that fits is kept as it is, runs of spaces included.
        if (fm.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        // Fills each line greedily, word by word, splitting at single spaces.
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            // A word wider than the memo is cut where it reaches the edge.
            line = word;
            // Cuts off the longest prefix that fits, but always at least one character, so the
            // loop moves on even when a single character is too wide; the remainder stays in line
            // and can take the following words.
            while (line.size() > 1 && fm.horizontalAdvance(line) > width) {
                qsizetype n = line.size() - 1;
                while (n > 1 && fm.horizontalAdvance(line.left(n)) > width)
                    --n;
                lines << line.left(n);
                line = line.mid(n);
            }
        }
        lines << line;
    }
    return lines;
}

void ReportRenderer::startPage() {
    // Lets the contents recompute the header labels and columns first; headings keep their
    // captions, while columns keep only their geometry because each row brings its own texts.
    m_contents.PageheaderBeforePrint();
    Page page;
    page.title = qtext(m_contents.QRLabelTitle.caption);
    page.header = qtext(m_contents.QRLabelHeader.caption);
    page.date = qtext(m_contents.QRDate);
    page.shapeWidth = m_contents.QRShape1Width;
    page.thumbnail = m_contents.QRImageLabel;
    for (int i = 0; i < ReportContents::LabelCount; ++i) {
        const ReportLabel& head = m_contents.QRHead[static_cast<size_t>(i)];
        if (head.enabled && head.visible)
            page.headings.push_back({qtext(head.caption), double(head.left), double(head.width), head.alignment});
        const ReportLabel& col = m_contents.QRCol[static_cast<size_t>(i)];
        if (col.enabled && col.visible)
            page.columns.push_back({{}, double(col.left), double(col.width), col.alignment});
    }
    m_pages.push_back(std::move(page));
    // The page's bands start below the header.
    m_y = HeaderHeight;
}

int ReportRenderer::layOut() {
    // Held for the whole layout, the early return of 0 included, so the store's shared record
    // buffers are as before afterwards, as the declaration states.
    ReportBufferScope keep(m_contents.store());
    m_pages.clear();

    // The columns decide the width: a row wider than the paper shrinks the whole page.
    const int paperWidth = ReportContents::A4ReportWidth;
    // The first run at paper width finds how far right the columns reach; a wider result runs the
    // report start again at that width, e.g. columns ending 100 pixels past the paper widen the
    // page by 100.
    m_contents.setReportWidth(paperWidth);
    m_contents.QReportBeforePrint();
    m_contents.PageheaderBeforePrint();
    const int width = std::max(paperWidth, m_contents.layoutRight());
    if (width != paperWidth) {
        m_contents.setReportWidth(width);
        m_contents.QReportBeforePrint();
    }
    m_width = width;
    // The height grows in the same ratio as the width, so the page keeps its shape when painting
    // shrinks it to the paper: 1.25 times the paper width gives about 1.25 × 1046.9 ≈ 1309 report
    // pixels.
    m_height = (PaperHeight - 2 * Margin) * width / paperWidth;
    const double bottom = m_height - FooterHeight;
    m_memoLine = memoMetrics().lineSpacing();

    while (m_contents.QReportNeedData()) {
        // What the wine's bands hold, taken before the next page header lays the columns out again.
        const bool memo = m_contents.QRMemo.enabled;
        const QStringList lines = memo ? wrapMemo(m_contents.QRMemo.text, m_contents.QRMemo.width) : QStringList();
        Band row;
        row.kind = Band::Row;
        for (const ReportLabel& col : m_contents.QRCol)
            if (col.enabled && col.visible) row.texts.push_back(qtext(col.caption));
        if (m_contents.QRImageLabel.enabled) row.labelId = m_contents.QRImageLabel.labelId;
        row.height = m_contents.QRImageLabel.enabled ? ThumbnailRowHeight : RowHeight;

        // The first page starts only with the first wine, so when no wine matches there is no page
        // and layOut returns 0.
        if (m_pages.empty()) startPage();
        qsizetype next = 0;
        // The memo and its row go on one page: a page that already holds bands is ended first, and
        // only a memo too tall for an empty page is split. With 12-pixel lines and 600 pixels of
        // room, 60 lines and an 18-pixel row need 738, so 50 lines fill this page and 10 lines
        // with the row go on the next.
        while (true) {
            const double room = bottom - m_y;
            const qsizetype left = lines.size() - next;
            if (left * m_memoLine + row.height <= room) break;
            if (m_y > HeaderHeight) {
                startPage();
                continue;
            }
            // Taller than a whole page: the memo goes on over the next pages.
            const qsizetype fit = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(room / m_memoLine)));
            const qsizetype n = std::min(fit, left);
            Band part;
            part.kind = Band::Memo;
            part.top = m_y;
            part.lines = lines.mid(next, n);
            part.height = n * m_memoLine;
            m_pages.back().bands.push_back(std::move(part));
            next += n;
            startPage();
        }
        // What is left of the memo sits above its row on the current page.
        if (next < lines.size()) {
            Band rest;
            rest.kind = Band::Memo;
            rest.top = m_y;
            rest.lines = lines.mid(next);
            rest.height = rest.lines.size() * m_memoLine;
            m_y += rest.height;
            m_pages.back().bands.push_back(std::move(rest));
        }
        row.top = m_y;
        m_y += row.height;
        m_pages.back().bands.push_back(std::move(row));
    }
    // Without pages the summary callback is not run.
    if (m_pages.empty()) return 0;

    m_contents.QRSummaryBeforePrint();
    if (m_contents.QRSummaryEnabled) {
        // A summary that does not fit goes on a new page, which repeats the page header.
        if (m_y + SummaryHeight > bottom) startPage();
        Band summary;
        summary.kind = Band::Summary;
        summary.top = m_y;
        summary.height = SummaryHeight;
        for (const ReportLabel* l : {&m_contents.QRSummary1, &m_contents.QRSummary2, &m_contents.QRSummary3})
            if (l->enabled)
                summary.summary.push_back({qtext(l->caption), double(l->left), double(l->width), l->alignment});
        m_y += SummaryHeight;
        m_pages.back().bands.push_back(std::move(summary));
    }
    return pageCount();
}

void ReportRenderer::paintLabel(QPainter& p, const PlacedLabel& label, double top, double height, bool clip) const {
    const QRectF box(label.left, top, label.width, height);
    // Clipping is costly in a PDF file: only a text wider than its box is clipped.
    clip = clip && p.fontMetrics().horizontalAdvance(label.text) >= label.width;
    if (!clip) {
        p.drawText(box, static_cast<int>(qtAlignment(label.alignment) | Qt::AlignVCenter | Qt::TextSingleLine),
                   label.text);
        return;
    }
    p.save();
    p.setClipRect(box);
    p.drawText(box, static_cast<int>(qtAlignment(label.alignment) | Qt::AlignVCenter | Qt::TextSingleLine), label.text);
    p.restore();
}

void ReportRenderer::paintPage(QPainter& p, int index) const {
    // An index out of range paints nothing.
    if (index < 0 || index >= pageCount()) return;
    const Page& page = m_pages[static_cast<size_t>(index)];
    const QPaintDevice* device = p.device();
    const QFont sans = reportFont(SansFamily, RowPoints, device);
    const QFont bold = reportFont(SansFamily, RowPoints, device, true);
    p.save();
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // Page header.
    p.drawImage(QRectF(0, 0, 32, 32), ProgramPicture());
    p.setFont(reportFont(SansFamily, TitlePoints, device));
    p.drawText(QRectF(0, 0, m_width, 34), Qt::AlignHCenter | Qt::AlignVCenter, page.title);
    p.setFont(sans);
    p.drawText(QRectF(m_width - 200, 0, 200, 18), Qt::AlignRight | Qt::AlignVCenter, page.date);
    p.drawText(QRectF(0, 38, m_width, 18), Qt::AlignHCenter | Qt::AlignVCenter, page.header);
    p.drawText(QRectF(m_width - 120, 38, 120, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Page %1").arg(index + 1));
    // A heading may reach into the gap after its column ("Peak" is wider than four characters).
    for (const PlacedLabel& h : page.headings)
        paintLabel(p, h, 60, 18, false);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap));
    // The heading rule is 4 pixels thick at y 82, as long as the header shape.
    p.drawLine(QPointF(0, 82), QPointF(page.shapeWidth, 82));
    p.setPen(Qt::black);

    // Details and summary.
    const QFont memo = reportFont(SerifFamily, MemoPoints, device);
    for (const Band& band : page.bands) {
        switch (band.kind) {
        case Band::Memo:
            p.setFont(memo);
            for (qsizetype i = 0; i < band.lines.size(); ++i)
                p.drawText(QRectF(m_contents.QRMemo.left, band.top + i * m_memoLine, m_width, m_memoLine),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, band.lines[i]);
            break;
        case Band::Row: {
            p.setFont(sans);
            // Only as many texts as the page has columns are painted, and the reverse.
            const size_t n = std::min(band.texts.size(), page.columns.size());
            for (size_t i = 0; i < n; ++i) {
                PlacedLabel l = page.columns[i];
                l.text = band.texts[i];
                paintLabel(p, l, band.top, RowHeight);
            }
            if (band.labelId >= 0) {
                // Loaded again on every paint; a missing picture leaves the thumbnail blank. It
                // keeps its aspect ratio inside the row less 2 pixels above and below, anchored
                // top left: a 300 × 400 picture in a 60 × 36 box is drawn 27 × 36.
                const QImage picture = LoadLabelImage(m_imagesDir, band.labelId);
                if (!picture.isNull()) {
                    const QRectF room(page.thumbnail.left, band.top + 2, page.thumbnail.width, band.height - 4);
                    QSizeF size = QSizeF(picture.size()).scaled(room.size(), Qt::KeepAspectRatio);
                    p.drawImage(QRectF(room.topLeft(), size), picture);
                }
            }
            break;
        }
        case Band::Summary:
            p.setFont(bold);
            p.drawLine(QPointF(ReportContents::FirstLeft, band.top + 2), QPointF(page.shapeWidth, band.top + 2));
            for (const PlacedLabel& l : band.summary)
                paintLabel(p, l, band.top + 5, RowHeight);
            break;
        }
    }

    // Page footer.
    p.setFont(reportFont(SansFamily, FooterPoints, device));
    // The disclaimer wraps within the footer, 6 pixels below its top edge.
    p.drawText(QRectF(ReportContents::FirstLeft, m_height - FooterHeight + 6, m_width - 2 * ReportContents::FirstLeft,
                      FooterHeight - 6),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromLatin1(ReportContents::DisclaimerText));
    p.restore();
}

bool ReportRenderer::print(QPagedPaintDevice& device) {
    SetUpPage(device);
    // The && stops before painting when layout found no page.
    return layOut() != 0 && paint(device);
}

bool ReportRenderer::paint(QPagedPaintDevice& device) const {
    if (pageCount() == 0) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The printable area in device pixels; scaling report pixels to it fits the (maybe widened)
    // page across the paper. At 600 dpi, 190 mm is about 4488 pixels, so a page 718.1 report
    // pixels wide is scaled by 6.25.
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double scale = area.width() / m_width;
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) device.newPage();
        painter.save();
        // Saved and restored per page so that the scale does not pile up from page to page.
        painter.scale(scale, scale);
        paintPage(painter, i);
        painter.restore();
    }
    // The result of end() is returned, so a failure to finish the output counts as failure.
    return painter.end();
}

QImage ReportRenderer::pageImage(int index, double dpi) const {
    // Covers the whole paper: at 150 dpi the scale is 1.5625 and the image 1241 × 1754 pixels
    // (793.7 and 1122.5 report pixels, rounded up).
    const double scale = dpi / 96.0;
    QImage image(static_cast<int>(std::ceil(PaperWidth * scale)), static_cast<int>(std::ceil(PaperHeight * scale)),
                 QImage::Format_RGB32);
    // dpi / 0.0254 turns dots per inch into dots per metre; 96 gives 3780, as on the measuring
    // device.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    p.translate(Margin, Margin);
    // A page widened past the paper is shrunk to fit between the margins; without a layout the
    // scale stays 1.
    const double fit = m_width > 0 ? (PaperWidth - 2 * Margin) / m_width : 1.0;
    p.scale(fit, fit);
    paintPage(p, index);
    return image;
}

bool WriteReportPdf(ReportRenderer& renderer, const std::string& path, const std::string& title, std::string& error,
                    bool layOutFirst) {
    QByteArray bytes;
    {
        // The PDF is first made in memory, so that a report with nothing to print never touches
        // the file; the block ends the writer and buffer before the bytes are saved.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromUtf8(Cp1252ToUtf8(title)));
        writer.setCreator(QStringLiteral("The Vintaro Zozaze"));
        // At 600 dpi reportFont shrinks the point sizes and paint scales them back up by 6.25.
        writer.setResolution(600);
        ReportRenderer::SetUpPage(writer);
        // Either failure, an empty report or painting that could not start, gives the same
        // message.
        if (layOutFirst ? !renderer.print(writer) : !renderer.paint(writer)) {
            error = "There is nothing to print: no wine matches the selection";
            return false;
        }
    }
    QSaveFile file(QString::fromUtf8(path));
    // A short write or a failed commit leaves the old file as it was, since QSaveFile replaces it
    // only on commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "Cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}
