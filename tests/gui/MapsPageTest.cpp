// The Maps page and the Winery Reference page on the real window, driven with the mouse: the pointer
// over a label, clicks that open a state's map and return, a region label that opens the Winery
// Reference page with its region, a missing map picture; and the winery list's clicks, heading and
// "Clear all Fields".

#include "window/MapsPage.h"
#include "WindowFixture.h"
#include "refcompile/RefCompiler.h"
#include "reference/Maps.h"
#include "window/Image.h"
#include "window/MapsController.h"
#include "window/QtText.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineryPage.h"
#include "window/ZozazePage.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <QFontMetrics>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {} // namespace

class MapsPageTest : public WindowTest {
protected:
    MapsPageTest() {
        CopyMapPictures(dir.path());
        WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
    }

    TMapsPage& page() const { return *form->TabSheetMap; }
    TImage* layer() const { return page().MapTextImage; }
    const Maps& maps() const { return form->mapsController()->maps(); }

    // Opens the Maps page with a click on its tab.
    void openMapsPage() {
        QTabBar* tabs = form->WinePages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TMainForm::PageMaps).center());
        processEvents();
        ASSERT_EQ(form->CurrentPage(), TMainForm::PageMaps);
    }

    // The centre of a label of the current map as last drawn.
    QPoint labelCentre(std::string_view text) const {
        const int first = maps().CurrentMapIndex();
        for (int i = first; i < maps().mapEnd(first); ++i) {
            const MapEntry& e = maps().MapTable()[static_cast<size_t>(i)];
            if (e.Text == text) return QPoint((e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2);
        }
        ADD_FAILURE() << "no label " << text;
        return {};
    }

    // Moves the pointer onto a label and clicks it, as the user does.
    void clickLabel(std::string_view text) {
        const QPoint at = labelCentre(text);
        QTest::mouseMove(layer(), at);
        QTest::mouseClick(layer(), Qt::LeftButton, {}, at);
        processEvents();
    }

    std::string currentMap() const {
        return std::string(maps().MapTable()[static_cast<size_t>(maps().CurrentMapIndex())].Map);
    }
};

TEST_F(MapsPageTest, TheTopMapFillsThePageWithItsLabelsInPlace) {
    start();
    openMapsPage();
    EXPECT_EQ(currentMap(), "a");
    const QRect panel = page().MapMapPanel->geometry();
    const QSize pageSize = page().MapPagePanel->size();
    // Fitted at the picture's shape: the full height of the page, centred.
    EXPECT_EQ(panel.height(), pageSize.height());
    EXPECT_NEAR(panel.center().x(), pageSize.width() / 2, 2);
    EXPECT_EQ(layer()->size(), panel.size());
    EXPECT_FALSE(page().MapImage->pixmap().isNull());
    EXPECT_EQ(page().StringAlignGridMapRatings->cell(0, 0), QStringLiteral("Vintage"));
    EXPECT_EQ(page().StringAlignGridMapRatings->cell(4, 0), QStringLiteral("F"));
    EXPECT_FALSE(page().MapLeftPanel->isVisible());
    // "Territory" goes on the line under "Northern".
    const MapEntry& northern = maps().MapTable()[2];
    const MapEntry& territory = maps().MapTable()[3];
    EXPECT_EQ(territory.Top, northern.Bottom);
    EXPECT_TRUE(errors.shown.empty()) << errors.shown.front().text;
}

TEST_F(MapsPageTest, ThePointerBecomesAHandOverALinkOnly) {
    start();
    openMapsPage();
    QTest::mouseMove(layer(), labelCentre("Victoria"));
    EXPECT_EQ(layer()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(layer(), labelCentre("ACT")); // no link
    EXPECT_EQ(layer()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(layer(), labelCentre("Wine Regions of Australia")); // the title
    EXPECT_EQ(layer()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MapsPageTest, AStateNameOpensItsMapAndTheReturnLineLeadsBack) {
    start();
    openMapsPage();
    const QImage top = page().MapImage->pixmap().toImage();
    clickLabel("Victoria");
    EXPECT_EQ(currentMap(), "VIC");
    EXPECT_NE(page().MapImage->pixmap().toImage(), top);
    // A redraw (page change, resize) keeps the map shown.
    form->resize(form->width() + 40, form->height() + 30);
    processEvents();
    EXPECT_EQ(currentMap(), "VIC");
    EXPECT_EQ(layer()->size(), page().MapMapPanel->size());

    clickLabel("Return to map of Australia");
    EXPECT_EQ(currentMap(), "a");
    clickLabel("Queensland");
    clickLabel("South Burnett");
    EXPECT_EQ(currentMap(), "burnett");
    clickLabel("Return to map of Australia");
    EXPECT_EQ(currentMap(), "a");
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(MapsPageTest, AClickOffEveryLabelWithTheHandLeftOverChangesNothing) {
    start();
    openMapsPage();
    QTest::mouseMove(layer(), labelCentre("Victoria"));
    ASSERT_TRUE(form->mapsController()->pointingHand());
    // Pressed far from any label: whether or not the hand is left over, nothing is followed.
    QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(2, layer()->height() - 2));
    processEvents();
    EXPECT_EQ(currentMap(), "a");
    // Exactly on a label's left border is off the label too.
    const MapEntry& victoria = maps().MapTable()[8];
    QTest::mouseMove(layer(), QPoint(victoria.Left + 1, victoria.Top + 2));
    QTest::mouseClick(layer(), Qt::LeftButton, {}, QPoint(victoria.Left, victoria.Top + 2));
    processEvents();
    EXPECT_EQ(currentMap(), "a");
}

TEST_F(MapsPageTest, ARegionLabelOpensTheWineryPageWithItsRegion) {
    start();
    openMapsPage();
    clickLabel("South Australia");
    ASSERT_EQ(currentMap(), "SA");
    QTest::mouseMove(layer(), labelCentre("Barossa Valley"));
    EXPECT_EQ(layer()->cursor().shape(), Qt::PointingHandCursor);
    clickLabel("Barossa Valley");

    EXPECT_EQ(form->CurrentPage(), TMainForm::PageWinery);
    TWineryPage& winery = *form->TabSheet3;
    EXPECT_EQ(winery.sWineryRegion->currentText(), QStringLiteral("AUS SA Barossa Valley"));
    EXPECT_TRUE(winery.sWineryWinery->currentText().isEmpty());
    TStringAlignGrid* grid = winery.StringGridWineryWines;
    ASSERT_GT(grid->rowCount(), 2);
    EXPECT_LE(grid->rowCount(), 101);
    for (int r = 1; r < grid->rowCount(); ++r)
        EXPECT_EQ(grid->cell(7, r), QStringLiteral("AUS SA Barossa Valley")) << r;
    // The list stays: no re-listing is pending from the filled fields.
    const int rows = grid->rowCount();
    tick(6);
    EXPECT_EQ(grid->rowCount(), rows);
    // Back on the Maps page the state's map is still shown.
    openMapsPage();
    EXPECT_EQ(currentMap(), "SA");
}

TEST_F(MapsPageTest, AMissingPictureIsReportedOnceAndTheMapStays) {
    std::filesystem::remove(dir.path() + "Images/MapVic.png");
    start();
    openMapsPage();
    const QImage top = page().MapImage->pixmap().toImage();
    clickLabel("Victoria");
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_NE(errors.shown[0].text.find("MapVic.png"), std::string::npos) << errors.shown[0].text;
    EXPECT_EQ(currentMap(), "a");
    EXPECT_EQ(page().MapImage->pixmap().toImage(), top);
    // Neither a second click nor a redraw reports it again; the program goes on.
    clickLabel("Victoria");
    form->resize(form->width() + 20, form->height());
    processEvents();
    EXPECT_EQ(errors.shown.size(), 1u);
    clickLabel("Tasmania");
    EXPECT_EQ(currentMap(), "TAS");
}

// The Winery Reference page over a small library of its own: one winery with notes and one without.
class WineryPageTest : public WindowTest {
protected:
    WineryPageTest() {
        WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
        const std::string src = dir.path() + "src/";
        std::filesystem::create_directories(src);
        WriteFileBytes(src + "regions.csv", "region\r\nAUS SA Barossa Valley\r\nAUS VIC Yarra Valley\r\n");
        WriteFileBytes(src + "wineries.csv",
                       "winery,region,title,address1,address2,phone,fax,email,winemaker,established,"
                       "cases_per_year,open,web,description\r\n"
                       "Kestrel Rise,AUS SA Barossa Valley,Kestrel Rise Wines,1 Test Road,Tanunda SA 5352,"
                       "(08) 5550 0001,,,Ann Test,1901,900,Daily,www.kestrel.example,\"Old vines on a ridge.\"\r\n"
                       "Quiet Creek,AUS VIC Yarra Valley,Quiet Creek,2 Test Lane,,,,,,1990,,,,\r\n");
        WriteFileBytes(src + "wines.csv",
                       "wine,winery,label,variety,type,rating,merit,valued_vintage,value,reference_year,label_id,"
                       "brief_notes,partaker_notes,winemaker_notes\r\n"
                       "1,Kestrel Rise,Ridge Block,Shiraz,red,90,91,2020,30.00,2020,0,\"Plum and pepper.\",,\r\n"
                       "2,Quiet Creek,Creek Bed,Chardonnay,white,88,89,2021,25.00,2021,0,\"Peach and cream.\",,\r\n");
        WriteFileBytes(src + "vintages.csv", "wine,vintage,peak,merit,gold,silver,bronze,trophies,alcohol\r\n"
                                             "1,2019,2030,91,0,0,0,0,14.5\r\n1,2020,2031,92,0,0,0,0,14.5\r\n"
                                             "2,2021,2026,89,0,0,0,0,13.0\r\n");
        std::string error;
        const bool compiled = CompileReference(src, dir.path() + "Ref", error);
        EXPECT_TRUE(compiled) << error;
    }

    TWineryPage& page() const { return *form->TabSheet3; }
    TStringAlignGrid* grid() const { return page().StringGridWineryWines; }

    void openWineryPage() {
        QTabBar* tabs = form->WinePages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TMainForm::PageWinery).center());
        processEvents();
        ASSERT_EQ(form->CurrentPage(), TMainForm::PageWinery);
    }

    int rowOf(const char* winery) const {
        for (int r = 1; r < grid()->rowCount(); ++r)
            if (grid()->cell(4, r) == QLatin1String(winery)) return r;
        return 0;
    }

    void clickRow(int row) {
        grid()->scrollTo(grid()->model()->index(row - 1, 4));
        const QRect cell = grid()->cellRect(4, row);
        ASSERT_FALSE(cell.isEmpty());
        // The cell's rectangle is in the grid's coordinates; the mouse goes to its viewport.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center() - grid()->viewport()->pos());
        processEvents();
    }

    std::string memo(const QPlainTextEdit* m) const { return fromQ(m->toPlainText()); }
};

TEST_F(WineryPageTest, AClickedWineShowsItsWineryDetailsAndNotes) {
    start();
    openWineryPage();
    // Each wine once, with its newest vintage.
    ASSERT_EQ(grid()->rowCount(), 3);
    const int kestrel = rowOf("Kestrel Rise");
    ASSERT_GT(kestrel, 0);
    EXPECT_EQ(grid()->cell(0, kestrel), QStringLiteral("2020"));
    clickRow(kestrel);
    EXPECT_EQ(page().sWineryWinery->currentText(), QStringLiteral("Kestrel Rise"));
    EXPECT_EQ(page().sWineryRegion->currentText(), QStringLiteral("AUS SA Barossa Valley"));
    const std::string details = memo(page().MemoWineryDetails);
    EXPECT_NE(details.find("Kestrel Rise Wines"), std::string::npos) << details;
    EXPECT_NE(details.find("Winemaker: Ann Test"), std::string::npos) << details;
    EXPECT_NE(memo(page().MemoWineryNotes).find("Old vines on a ridge."), std::string::npos);
    EXPECT_NE(memo(page().MemoWineryWine).find("Plum and pepper."), std::string::npos);
    EXPECT_EQ(form->lists().PageFilters[TMainForm::PageWinery].winery(), "Kestrel Rise");
    // The filled fields schedule no re-listing: the memos stay.
    tick(6);
    EXPECT_NE(memo(page().MemoWineryWine).find("Plum and pepper."), std::string::npos);
}

TEST_F(WineryPageTest, AWineryWithoutNotesShowsTheDefaultText) {
    start();
    openWineryPage();
    clickRow(rowOf("Quiet Creek"));
    EXPECT_EQ(memo(page().MemoWineryNotes),
              "Established in 1990, Quiet Creek is a small winery in the Yarra Valley region.\n");
    EXPECT_NE(memo(page().MemoWineryWine).find("Peach and cream."), std::string::npos);
}

TEST_F(WineryPageTest, AHeadingClickChangesOnlyTheStatusLineAndTheWidths) {
    start();
    openWineryPage();
    clickRow(rowOf("Kestrel Rise"));
    form->ShowStatus("Something to clear");
    const std::string details = memo(page().MemoWineryDetails);
    // The user widens the label column on the heading of the winery list.
    grid()->setColumnWidth(5, 210);
    QHeaderView* heading = grid()->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(2) + 5, heading->height() / 2));
    processEvents();
    EXPECT_EQ(status(), "");
    EXPECT_EQ(program.env.settings.columnWidth(5), 210);
    EXPECT_EQ(form->TabSheetZozaze->StringGridZozazeWines->columnWidth(5), 210);
    EXPECT_EQ(memo(page().MemoWineryDetails), details);
    EXPECT_EQ(page().sWineryWinery->currentText(), QStringLiteral("Kestrel Rise"));
}

TEST_F(WineryPageTest, ClearingBothFieldsRelistsEverythingAMomentLater) {
    start();
    openWineryPage();
    clickRow(rowOf("Kestrel Rise"));
    // A typed filter narrows the list once the typing stops.
    page().sWineryWinery->setEditText(QStringLiteral("Kes"));
    tick(3);
    ASSERT_EQ(grid()->rowCount(), 2);
    QTest::mouseClick(page().WineryRefClearButton, Qt::LeftButton);
    EXPECT_TRUE(page().sWineryWinery->currentText().isEmpty());
    EXPECT_TRUE(page().sWineryRegion->currentText().isEmpty());
    // Each emptied field restarted the countdown: the list follows half a second after the click.
    tick(4);
    EXPECT_EQ(grid()->rowCount(), 2);
    tick(1);
    EXPECT_EQ(grid()->rowCount(), 3); // every wine again
    EXPECT_TRUE(memo(page().MemoWineryDetails).empty());
}

// Not a check: the top map, a state map and the Winery Reference page with a wine's details, as
// PNG files. Run on demand:
//   VINTARO_SHOT_DIR=docs/screenshots gui_tests --gtest_also_run_disabled_tests --gtest_filter='*MapScreenshots*'
TEST_F(MapsPageTest, DISABLED_MapScreenshots) {
    const char* shotDir = std::getenv("VINTARO_SHOT_DIR");
    if (!shotDir) GTEST_SKIP() << "VINTARO_SHOT_DIR not set";
    const QString dirName = QString::fromLocal8Bit(shotDir);
    start();
    openMapsPage();
    // The sizes the map pictures are fitted for: the map panel and a label line.
    std::printf("map panel %dx%d, page panel %dx%d, label line %d\n", page().MapMapPanel->width(),
                page().MapMapPanel->height(), page().MapPagePanel->width(), page().MapPagePanel->height(),
                QFontMetrics(layer()->font()).height());
    EXPECT_TRUE(form->grab().save(dirName + QStringLiteral("/maps-812x480.png")));
    clickLabel("Victoria");
    QTest::mouseMove(layer(), labelCentre("Yarra Valley"));
    EXPECT_TRUE(form->grab().save(dirName + QStringLiteral("/maps-victoria.png")));
    clickLabel("Return to map of Australia");
    clickLabel("South Australia");
    clickLabel("Barossa Valley");
    TStringAlignGrid* grid = form->TabSheet3->StringGridWineryWines;
    const QRect cell = grid->cellRect(4, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center() - grid->viewport()->pos());
    processEvents();
    EXPECT_TRUE(form->grab().save(dirName + QStringLiteral("/winery-details.png")));
}
