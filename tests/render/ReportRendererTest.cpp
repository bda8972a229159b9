// The printed reports as pages: PDF files read back as text with pdftotext, and a page painted into
// an image.

#include "services/qt/ReportRenderer.h"
#include "ListsFixture.h"
#include "base/FileIo.h"
#include "reference/WineryDetails.h"
#include "services/ReportContents.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// Fonts and PDF output need a Qt application; one is made for the whole run and kept.
void ensureApplication() {
    // An application made elsewhere in the run is left alone; otherwise one is made and never
    // destroyed.
    if (QGuiApplication::instance()) return;
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

std::string pdfText(const std::string& pdf) {
    // -layout keeps report columns on their lines, and the trailing dash sends the text to
    // standard output; the path is single-quoted for the shell.
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    std::string out;
    // If the command cannot be started the text stays empty, so every find in the calling test
    // fails.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Searching again from one past each match also counts overlapping matches.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct ReportRendererTest : ::testing::Test {
    static void SetUpTestSuite() { ensureApplication(); }

    // Order matters: each member below is built from the ones above it, and members are
    // constructed in declaration order.
    ListsWorld w;
    WineryDetailsReader details{w.env.paths, w.errors};
    ReportContents report{w.store, w.lists, *w.ref, details, w.env.settings, w.clock};
    ReportRenderer renderer{report, w.env.paths.ImagesDir};

    // Every wine gets quantity 2 at 20.00, so n wines total 2n bottles worth 40n: 3 give 6 and
    // 120.00, 70 give 140 and 2800.00.
    void fillCellar(int wines) {
        w.createCellar("Home Cellar.clr");
        std::vector<ZozazeRecord> records;
        for (int i = 1; i <= wines; ++i)
            records.push_back(MakeCellarRecord(i, "Pendarra", "Gravel " + std::to_string(i), "Shiraz", 1995, 20.0f, 2));
        w.putRecords(records);
    }
    std::string writePdf(int kind, const std::string& name) {
        // The report kind must be set up before writing; a failed write is reported with its error
        // text, but the path is returned anyway.
        report.SetUpReport(kind);
        const std::string path = w.dir.path() + name;
        std::string error;
        EXPECT_TRUE(WriteReportPdf(renderer, path, report.jobTitle, error)) << error;
        return path;
    }
};

TEST_F(ReportRendererTest, CellarInventoryAsPdf) {
    fillCellar(3);
    const std::string text = pdfText(writePdf(ReportZozaze, "inventory.pdf"));
    EXPECT_NE(text.find("The Vintaro Zozaze"), std::string::npos) << text;
    EXPECT_NE(text.find("Zozaze: Home Cellar"), std::string::npos);
    EXPECT_NE(text.find("15 Jun 1999"), std::string::npos);
    EXPECT_NE(text.find("Page 1"), std::string::npos);
    EXPECT_NE(text.find("Vintage"), std::string::npos);
    EXPECT_NE(text.find("Variety"), std::string::npos);
    EXPECT_NE(text.find("Qty"), std::string::npos);
    // A row, and the totals under Qty and Value: 6 bottles worth 120.00.
    EXPECT_NE(text.find("Pendarra"), std::string::npos);
    EXPECT_NE(text.find("Gravel 2"), std::string::npos);
    EXPECT_NE(text.find("20.00"), std::string::npos);
    EXPECT_NE(text.find("120.00"), std::string::npos);
    EXPECT_NE(text.find(" 6 "), std::string::npos);
    EXPECT_NE(text.find("Disclaimer: Vintaro Software makes no claim"), std::string::npos);
    // Three rows fit on one page.
    EXPECT_EQ(renderer.pageCount(), 1);
}

TEST_F(ReportRendererTest, HeaderAndFooterOnEveryPage) {
    // 70 rows need a second page.
    fillCellar(70);
    const std::string text = pdfText(writePdf(ReportZozaze, "long.pdf"));
    ASSERT_EQ(renderer.pageCount(), 2);
    EXPECT_NE(text.find("Page 2"), std::string::npos);
    EXPECT_EQ(count(text, "The Vintaro Zozaze"), 4u) << "title and disclaimer on both pages";
    EXPECT_EQ(count(text, "Disclaimer:"), 2u);
    // No Purchased heading: with the settings here that column is left out.
    EXPECT_EQ(count(text, "Purchased"), 0u);
    EXPECT_EQ(count(text, "Variety"), 2u) << "the headings on both pages";
    EXPECT_NE(text.find("Gravel 70"), std::string::npos);
    EXPECT_NE(text.find("2800.00"), std::string::npos);
}

TEST_F(ReportRendererTest, MemoAndRowStayTogetherAndLongNotesGoOnOverPages) {
    // Turns on printing of each wine's notes, before the cellar is filled and the report set up.
    w.env.settings.setZozazeReportFlag(FlagWineNotes, 1);
    fillCellar(2);
    std::string notes;
    // 120 CRLF-ended lines, too many for one page, so the notes must go on over at least two.
    for (int i = 1; i <= 120; ++i)
        notes += "Tasting line " + std::to_string(i) + "\r\n";
    const std::string path = w.store.NotesFilePath(1);
    // The notes file's directory is made first, since the cellar's store may not have it yet.
    CreateDir(path.substr(0, path.rfind('/') + 1));
    WriteFileBytes(path, notes);
    const std::string text = pdfText(writePdf(ReportZozaze, "notes.pdf"));
    EXPECT_GE(renderer.pageCount(), 2);
    EXPECT_NE(text.find("Tasting line 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Tasting line 120"), std::string::npos);
    // The first wine's row follows its notes; the second wine's follows it on the same page.
    const size_t lastLine = text.find("Tasting line 120");
    const size_t row1 = text.find("Gravel 1");
    // Notes come before their wine's row, so the last notes line precedes wine 1's row.
    EXPECT_LT(lastLine, row1);
}

TEST_F(ReportRendererTest, ReferenceReportAsPdf) {
    w.env.settings.setReportPage(1);
    const std::string text = pdfText(writePdf(ReportWineReference, "reference.pdf"));
    EXPECT_NE(text.find("The Vintaro Wine Reference"), std::string::npos) << text;
    EXPECT_NE(text.find("Hill of Stone"), std::string::npos);
    EXPECT_NE(text.find("Value"), std::string::npos);
    // The reference report has no quantity column.
    EXPECT_EQ(text.find("Qty"), std::string::npos);
}

TEST_F(ReportRendererTest, NoWineNoPageNoFile) {
    fillCellar(1);
    WineEntry f = ZozazeLists::MatchAllFilter();
    // A filter on a winery no wine has, so the report has no rows.
    f.setWinery("Nobody");
    w.lists.PageFilters[0] = f;
    report.SetUpReport(ReportZozaze);
    const std::string path = w.dir.path() + "none.pdf";
    std::string error;
    // With nothing to print, no file is created and the error says why.
    EXPECT_FALSE(WriteReportPdf(renderer, path, report.jobTitle, error));
    EXPECT_EQ(renderer.pageCount(), 0);
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(error.empty());
}

TEST_F(ReportRendererTest, UnwritableFileIsAFailure) {
    fillCellar(1);
    report.SetUpReport(ReportZozaze);
    std::string error;
    // The directory does not exist, so the file cannot be created.
    EXPECT_FALSE(WriteReportPdf(renderer, w.dir.path() + "no such dir/out.pdf", report.jobTitle, error));
    EXPECT_NE(error.find("Cannot write"), std::string::npos);
}

TEST_F(ReportRendererTest, PageImageShowsThePictureAndTheHeadingLine) {
    fillCellar(1);
    report.SetUpReport(ReportZozaze);
    // layOut returns the number of pages.
    ASSERT_EQ(renderer.layOut(), 1);
    // Page 0 painted at 96 dots per inch; the positions below are in those pixels, offset by the
    // margin.
    const QImage page = renderer.pageImage(0, 96);
    const int m = static_cast<int>(ReportRenderer::Margin);
    // The program picture: the wine in the glass at the top left.
    EXPECT_NE(page.pixelColor(m + 16, m + 14), QColor(Qt::white));
    // The 4-pixel line under the headings, across the report.
    for (int x : {m + 10, m + 300, m + 700})
        EXPECT_LT(page.pixelColor(x, m + 82).lightness(), 80) << x;
    // Nothing above the line between the picture and the title.
    EXPECT_EQ(page.pixelColor(m + 100, m + 20), QColor(Qt::white));
}

TEST_F(ReportRendererTest, WideRowsShrinkThePageInsteadOfCuttingColumns) {
    // Four more columns, each switched on by its own flag, make the row wider than an A4 report.
    for (int f : {FlagSize, FlagLocation, FlagPurchased, FlagPrice})
        w.env.settings.setZozazeReportFlag(f, 1);
    ZozazeRecord r = MakeCellarRecord(1, "Pendarra", "Gravel", "Shiraz", 1995, 20.0f, 2);
    r.setLocation("Cellar Rack");
    w.createCellar("Wide.clr");
    w.putRecords({r});
    const std::string text = pdfText(writePdf(ReportZozaze, "wide.pdf"));
    // The page is widened to hold every column, so Location and its value still appear.
    EXPECT_GT(renderer.pageWidth(), ReportContents::A4ReportWidth);
    EXPECT_NE(text.find("Location"), std::string::npos);
    EXPECT_NE(text.find("Cellar Rack"), std::string::npos);
}

} // namespace
