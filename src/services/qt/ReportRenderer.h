#pragma once
// The banded report engine: runs a prepared report (ReportContents) through its callbacks, lays its
// bands out on A4 portrait pages with 10 mm margins, and paints the pages on any QPainter, a
// printer or a PDF writer.
//
// Bands, top to bottom: the page header on every page (program picture, title, date, header line,
// page number, column headings, a line), then per wine the notes memo and its row, kept on one
// page (a memo taller than a page goes on over the next pages), the summary after the last wine,
// and the page footer with the disclaimer on every page. Lengths are screen pixels at 96 per inch;
// a row wider than the paper makes the whole page smaller, so that no column is cut off.

#include "services/ReportContents.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

class ReportRenderer {
public:
    // Paper and bands, in report pixels (96 per inch).
    static constexpr double PaperWidth = 210.0 / 25.4 * 96.0;
    static constexpr double PaperHeight = 297.0 / 25.4 * 96.0;
    static constexpr double Margin = 10.0 / 25.4 * 96.0;
    static constexpr double HeaderHeight = 90;
    static constexpr double FooterHeight = 30;
    static constexpr double RowHeight = 18;
    static constexpr double ThumbnailRowHeight = 40;
    static constexpr double SummaryHeight = 26;

    // imagesDir: where the label pictures are, for the thumbnail option.
    ReportRenderer(ReportContents& contents, std::string imagesDir);

    // Runs the report from QReportBeforePrint to the summary and lays out its pages. The store's
    // shared record buffers are as before afterwards. Returns the number of pages; 0 when no wine
    // matched.
    int layOut();
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The page's size in report pixels, after any shrinking to fit the row (printable area only).
    double pageWidth() const { return m_width; }
    double pageHeight() const { return m_height; }

    // Paints page `index` (from 0) with the printable area's top left corner at the painter's
    // origin, in report pixels.
    void paintPage(QPainter& painter, int index) const;
    // Lays the report out and paints every page on a printer or PDF writer set to A4 portrait with
    // 10 mm margins. False, with nothing painted, when no wine matched or painting could not start.
    bool print(QPagedPaintDevice& device);
    // Paints the pages laid out last on a device already set up (SetUpPage); false when there is
    // no page or painting could not start.
    bool paint(QPagedPaintDevice& device) const;
    // The whole page (paper with margins) as an image at `dpi`, after layOut.
    QImage pageImage(int index, double dpi = 96) const;

    // The 32 x 32 program picture of the page header.
    static QImage ProgramPicture();
    // Sets a device to A4 portrait with 10 mm margins.
    static void SetUpPage(QPagedPaintDevice& device);

private:
    struct PlacedLabel {
        QString text;
        double left = 0, width = 0;
        ReportAlign alignment = ReportAlign::Left;
    };
    struct Band {
        enum Kind { Memo, Row, Summary } kind = Row;
        double top = 0, height = 0;
        QStringList lines;          // memo lines
        std::vector<QString> texts; // row captions, in the order of the page's columns
        int32_t labelId = -1;       // row thumbnail; -1 when none
        std::vector<PlacedLabel> summary;
    };
    struct Page {
        std::vector<PlacedLabel> headings;
        std::vector<PlacedLabel> columns;
        QString title, header, date;
        double shapeWidth = 0;
        ReportThumbnail thumbnail;
        std::vector<Band> bands;
    };

    void startPage();
    QStringList wrapMemo(const std::string& text, double width) const;
    // A label's text in its box; clipped to the box unless `clip` is false.
    void paintLabel(QPainter& painter, const PlacedLabel& label, double top, double height, bool clip = true) const;

    ReportContents& m_contents;
    std::string m_imagesDir;
    std::vector<Page> m_pages;
    double m_width = 0, m_height = 0;
    double m_y = 0;
    double m_memoLine = 12;
};

// Lays out the report (unless layOutFirst is false: the pages laid out last) and writes it to a PDF
// file titled `title` (Windows-1252). The file is replaced only by a complete new one. False, with a
// reason in `error` (UTF-8), when there is no page (no file is written) or the file could not be
// written.
bool WriteReportPdf(ReportRenderer& renderer, const std::string& path, const std::string& title, std::string& error,
                    bool layOutFirst = true);
