// The map pictures as committed in data/Images: each decodes with the program's own decoder at a
// legible size, and every clickable label of the map table lands inside its picture, both at the
// picture's own size and at the size the default window gives the map. Also the label drawing.

#include "reference/Maps.h"
#include "reference/qt/MapDrawing.h"
#include "reference/qt/PictureDecoder.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string ImagesDir = std::string(VINTARO_SOURCE_IMAGES) + "/";

// Fonts need the application object; one for all tests of this file, kept to the end of the run
// (destroying it among the exit handlers would outlive Qt's own statics).
void ensureApplication() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

// The map page panel of the 812 x 476 window (as measured on the Maps page).
constexpr int DefaultPageWidth = 800;
constexpr int DefaultPageHeight = 368;

TEST(MapPicturesTest, EveryMapPictureDecodesAtALegibleSize) {
    ensureApplication();
    Maps maps;
    int pictures = 0;
    for (int first = 0; first < MapTableSize - 1; first = maps.mapEnd(first)) {
        const std::string_view name = maps.MapTable()[static_cast<size_t>(first)].Picture;
        SCOPED_TRACE(std::string(name));
        const std::string path = MapPicturePath(ImagesDir, name);
        ASSERT_TRUE(std::filesystem::exists(path));
        // Palette pictures: small enough to ship, large enough for a big window.
        EXPECT_LT(std::filesystem::file_size(path), 120u * 1024u);
        const LoadedPicture picture = LoadPicture(path);
        ASSERT_TRUE(picture.loaded());
        EXPECT_GE(std::max(picture.image.width(), picture.image.height()), 800);
        EXPECT_LE(std::max(picture.image.width(), picture.image.height()), 1200);
        EXPECT_GE(std::min(picture.image.width(), picture.image.height()), 400);
        ++pictures;
    }
    EXPECT_EQ(pictures, 10);
}

TEST(MapPicturesTest, EveryClickableLabelLandsInsideItsPicture) {
    ensureApplication();
    const QFont font = QGuiApplication::font();
    Maps maps;
    for (int first = 0; first < MapTableSize - 1; first = maps.mapEnd(first)) {
        const MapEntry& head = maps.MapTable()[static_cast<size_t>(first)];
        const LoadedPicture picture = LoadMapPicture(ImagesDir, head.Picture);
        ASSERT_TRUE(picture.loaded()) << head.Picture;
        const MapPanelPlace fitted =
            FitMapPanel(DefaultPageWidth, DefaultPageHeight, picture.image.width(), picture.image.height());
        for (const QSize layer : {picture.image.size(), QSize(fitted.width, fitted.height)}) {
            // Walk to this map through the table's own links, as a user would.
            Maps shown;
            shown.setCurrentMapIndex(first);
            ASSERT_EQ(shown.CurrentMapIndex(), first);
            shown.LayoutMap(layer.width(), layer.height(), [&font](std::string_view text, MapLabelStyle style) {
                return MeasureMapLabel(font, text, style);
            });
            for (int i = first; i < shown.mapEnd(first); ++i) {
                const MapEntry& e = shown.MapTable()[static_cast<size_t>(i)];
                if (e.Link.empty() && e.X != 100) continue;
                SCOPED_TRACE(std::string(head.Picture) + " " + std::string(e.Text) + " at " +
                             std::to_string(layer.width()) + "x" + std::to_string(layer.height()));
                EXPECT_GE(e.Left, 0);
                EXPECT_GE(e.Top, 0);
                EXPECT_LE(e.Right, layer.width());
                EXPECT_LE(e.Bottom, layer.height());
            }
        }
    }
}

TEST(MapDrawingTest, DrawsEachLabelInItsBoxOnATransparentLayer) {
    ensureApplication();
    const QFont font = QGuiApplication::font();
    Maps maps;
    const std::vector<MapLabel> labels = maps.LayoutMap(
        600, 500, [&font](std::string_view text, MapLabelStyle style) { return MeasureMapLabel(font, text, style); });
    const QImage layer = DrawMapLabels(QSize(600, 500), labels, font);
    ASSERT_EQ(layer.size(), QSize(600, 500));
    EXPECT_EQ(qAlpha(layer.pixel(599, 250)), 0); // nothing drawn off the labels
    for (const MapLabel& label : labels) {
        const MapEntry& e = maps.MapTable()[static_cast<size_t>(label.index)];
        int ink = 0;
        for (int y = e.Top; y < e.Bottom && y < 500; ++y)
            for (int x = e.Left; x < e.Right && x < 600; ++x)
                if (qAlpha(layer.pixel(x, y)) > 128) ++ink;
        EXPECT_GT(ink, 10) << e.Text;
    }
    // Bold titles are wider than the same text plain; links are underlined.
    const MapTextSize plain = MeasureMapLabel(font, "Wine Regions of Australia", MapLabelStyle{false, false});
    const MapTextSize bold = MeasureMapLabel(font, "Wine Regions of Australia", MapLabelStyle{true, false});
    EXPECT_GT(bold.width, plain.width);
    EXPECT_TRUE(MapLabelFont(font, MapLabelStyle{false, true}).underline());
}

TEST(MapDrawingTest, AMissingOrDamagedPictureIsNoPicture) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vintaro-map-pictures";
    std::filesystem::create_directories(dir);
    const std::string imagesDir = dir.string() + "/";
    EXPECT_EQ(LoadMapPicture(imagesDir, "MapNowhere").status, PictureLoadStatus::FileError);
    {
        std::FILE* f = std::fopen((imagesDir + "MapBroken.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("\x89PNG\r\n\x1a\nnot really", f);
        std::fclose(f);
    }
    EXPECT_EQ(LoadMapPicture(imagesDir, "MapBroken").status, PictureLoadStatus::NotAPicture);
    std::filesystem::remove_all(dir);
}

} // namespace
