/*
 * Tests the arithmetic that fits a label picture into its panel and the label window round it, the
 * label file names and caption, and the per-page label state in LabelPictures. The fixture stands
 * in for the disk with a set of existing paths and a map of picture sizes. Its tick passes
 * CheckLabelPicture an existence check and a show step that calls FitLabelPicture with a recording
 * loader. The tests trace when a page's label change is noticed, when its picture loads, that each
 * picture loads only once, and how a missing label falls back to AUS0.
 */
#include "reference/LabelPictures.h"

#include "TestSupport.h"
#include "startup/Environment.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct PanelCase {
    int width, height;
    LabelPanelPlace place;
};

// The expected places follow left = 5 + (70 - w) / 2 and top = 105 + (103 - h) / 2, cut towards
// zero, where w x h is the picture scaled into 72 x 105. For example, 0 x 0 counts as square, so
// it becomes 72 x 72 with left 5 - 1 = 4 and top 105 + 15 = 120.
TEST(FitLabelPanelTest, SizesAndCentresThePanelInTheFrame) {
    const PanelCase cases[] = {
        {200, 300, {5, 104, 70, 105}}, // ratio 0.667, not above 72/105: 105 x 0.667 = 70
        {300, 200, {4, 132, 72, 48}},  // ratio 1.5: 72 / 1.5 = 48, top 27.5 cut to 27
        {0, 0, {4, 120, 72, 72}},      // an empty picture counts as square
        {57, 0, {4, 120, 72, 72}},     // so does any picture without height
        {240, 320, {4, 108, 72, 96}},  // full width: left -1 + 5
        {72, 105, {4, 104, 72, 105}},  // exactly the frame's proportions fill it
        {100, 1000, {35, 104, 10, 105}},  {0, 100, {40, 104, 0, 105}},
        {71, 105, {5, 104, 71, 105}}, // (70 - 71) / 2 = -0.5 is cut towards zero, not down
        {72, 104, {4, 105, 72, 104}}, // likewise (103 - 104) / 2
        {4000, 10, {4, 156, 72, 0}},  // a sliver has no height left
        {-5, -5, {4, 120, 72, 72}},   // nonsense sizes count as empty
        {32767, 32767, {4, 120, 72, 72}},
    };
    // Each case is checked on its own, so the trace names the size that failed.
    for (const PanelCase& c : cases)
        EXPECT_EQ(FitLabelPanel(c.width, c.height), c.place) << c.width << " x " << c.height;
}

TEST(LabelWindowTest, FitsRoundThePictureOrKeepsTheForm) {
    const LabelWindowLayout form = LabelWindowFormLayout();
    EXPECT_EQ(form, (LabelWindowLayout{{8, 8, 473, 412}, {487, 12, 75, 25}, 563, 428}));

    // The fitted window puts the picture at 8, 8 at its own size and the button 8 to its right.
    // Its client height, 360, is the picture height plus 40.
    const LabelWindowLayout fitted = FitLabelWindow(240, 320);
    EXPECT_EQ(fitted.panel, (LabelPanelPlace{8, 8, 240, 320}));
    EXPECT_EQ(fitted.button, (LabelPanelPlace{256, 12, 75, 25})); // 2 x 8 + 240
    EXPECT_EQ(fitted.clientWidth, 256 + 75 + 8);
    EXPECT_EQ(fitted.clientHeight, 360);

    // A file that holds no valid picture gives an empty picture and a window round the button.
    const LabelWindowLayout empty = FitLabelWindow(0, 0);
    EXPECT_EQ(empty.button.left, 16);
    EXPECT_EQ(empty.clientWidth, 99);
    EXPECT_EQ(empty.clientHeight, 40);
}

TEST(LabelNamesTest, FileNamesAndCaption) {
    EXPECT_EQ(LabelPictureName(0), "AUS0.jpg");
    EXPECT_EQ(LabelPictureName(12), "AUS12.jpg");
    EXPECT_EQ(LabelMarkerName(604), "AUS604.png");
    // The caption shows the file name in lower case after a fixed prefix.
    EXPECT_EQ(LabelWindowCaption("AUS12.jpg"), "Vintaro Zozaze Label - aus12.jpg");
    EXPECT_EQ(LabelWindowCaption(""), "Vintaro Zozaze Label - ");
}

TEST(LabelFileReadableTest, OpensForReading) {
    TempDir dir;
    // Only the file written here exists, so the second path must not open.
    WriteFileBytes(dir.path() + "AUS3.png", "x");
    EXPECT_TRUE(LabelFileReadable(dir.path() + "AUS3.png"));
    EXPECT_FALSE(LabelFileReadable(dir.path() + "AUS4.png"));
}

// The label state with fake picture files: a set of files that exist and the sizes of the pictures
// in them. The tick does what the main window's timer does, ShowPageLabel included.
class LabelPicturesTest : public ::testing::Test {
protected:
    // ImagesDir must match the "/images/" prefix of the fake paths, or every lookup misses.
    LabelPicturesTest() { paths.ImagesDir = "/images/"; }

    // A label counts as present only with its .png marker. addPicture alone gives a picture whose
    // label is ignored, as the marker-less test shows.
    void addLabel(int32_t id, int width, int height) {
        files.insert("/images/" + LabelMarkerName(id));
        addPicture(id, width, height);
    }
    void addPicture(int32_t id, int width, int height) {
        files.insert("/images/" + LabelPictureName(id));
        sizes["/images/" + LabelPictureName(id)] = {width, height};
    }

    // The show step fits only pages 0 and 1. It stores a frame only when FitLabelPicture returns a
    // place, so frames keeps a page's last shown place.
    void tick(int page) {
        labels.CheckLabelPicture(
            page, [this](const std::string& path) { return files.count(path) > 0; },
            [this, page] {
                if (page != ZozazeLabelPage && page != ReferenceLabelPage) return;
                if (auto place = labels.FitLabelPicture(page, loader())) frames[page] = *place;
            });
    }
    void ticks(int page, int n) {
        for (int i = 0; i < n; ++i)
            tick(page);
    }

    LabelPictureLoader loader() {
        // Each requested path is logged before the lookup, so loads also records failed attempts.
        // A missing file gives a default LabelPictureLoad, which the last test shows has fileRead
        // false and width 0.
        return [this](const std::string& path) {
            loads.push_back(path);
            if (files.count(path) == 0) return LabelPictureLoad{};
            const auto size = sizes[path];
            return LabelPictureLoad{true, size.first, size.second};
        };
    }

    Paths paths;
    LabelPictures labels{paths};
    std::set<std::string> files;
    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<std::string> loads;
    std::map<int, LabelPanelPlace> frames;
};

TEST_F(LabelPicturesTest, StartValues) {
    // Pages 0 and 1 start at -1 against a PageLabelId of 0, so the first tick on either page sees
    // a change.
    EXPECT_EQ(labels.ShownLabelId[0], -1);
    EXPECT_EQ(labels.ShownLabelId[1], -1);
    for (int p = 2; p < LabelPageCount; ++p)
        EXPECT_EQ(labels.ShownLabelId[static_cast<size_t>(p)], 0);
    for (int32_t id : labels.PageLabelId)
        EXPECT_EQ(id, 0);
    EXPECT_FALSE(labels.LabelPicturePending);
}

TEST_F(LabelPicturesTest, ANewLabelShowsOnTheTickAfterTheOneThatNoticedIt) {
    addLabel(0, 300, 200);
    addLabel(12, 200, 300);
    // The noticing tick only sets LabelPicturePending, and the next tick loads.
    tick(0);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(labels.LabelPicturePending);
    tick(0);
    EXPECT_EQ(loads, std::vector<std::string>{"/images/AUS0.jpg"});
    EXPECT_EQ(frames[0], (LabelPanelPlace{4, 132, 72, 48}));

    labels.PageLabelId[0] = 12;
    tick(0);
    // The tick after the id changes loads nothing yet, again one tick behind.
    EXPECT_EQ(loads.size(), 1u);
    ticks(0, 5);
    EXPECT_EQ(loads.back(), "/images/AUS12.jpg");
    EXPECT_EQ(loads.size(), 2u); // loaded once, not on every tick
    EXPECT_EQ(frames[0], (LabelPanelPlace{5, 104, 70, 105}));
    EXPECT_EQ(labels.ShownLabelId[0], 12);
    EXPECT_FALSE(labels.LabelPicturePending);
}

TEST_F(LabelPicturesTest, ALabelWithoutMarkerShowsTheDefaultPicture) {
    addLabel(0, 300, 200);
    addPicture(13, 200, 300); // a picture, but no marker
    labels.PageLabelId[1] = 13;
    ticks(1, 3);
    // Without a marker the page's label id is reset to 0, so only the default picture loads.
    EXPECT_EQ(labels.PageLabelId[1], 0);
    EXPECT_EQ(labels.ShownLabelId[1], 0);
    EXPECT_EQ(loads, std::vector<std::string>{"/images/AUS0.jpg"});
}

TEST_F(LabelPicturesTest, SwitchingPagesKeepsEachPagesPicture) {
    addLabel(0, 300, 200);
    addLabel(12, 200, 300);
    addLabel(7, 300, 200);
    labels.PageLabelId[0] = 12;
    labels.PageLabelId[1] = 7;
    ticks(0, 2);
    ticks(1, 2);
    ASSERT_EQ(loads, (std::vector<std::string>{"/images/AUS12.jpg", "/images/AUS7.jpg"}));
    for (int i = 0; i < 4; ++i) {
        ticks(0, 3);
        // Page 3 has no label frame. Ticking it must neither load nor disturb pages 0 and 1.
        ticks(3, 3); // a page without labels
        ticks(1, 3);
    }
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(labels.ShownLabelId[0], 12);
    EXPECT_EQ(labels.ShownLabelId[1], 7);

    // Only the page whose label changed loads again.
    labels.PageLabelId[1] = 12;
    ticks(0, 3);
    EXPECT_EQ(loads.size(), 2u);
    ticks(1, 2);
    EXPECT_EQ(loads.back(), "/images/AUS12.jpg");
    EXPECT_EQ(loads.size(), 3u);
    EXPECT_EQ(frames[1], (LabelPanelPlace{5, 104, 70, 105}));
}

TEST_F(LabelPicturesTest, AMissingPictureShowsTheDefaultOnceInsteadOfFailingEveryTick) {
    addLabel(0, 300, 200);
    files.insert("/images/AUS14.png"); // marker present, picture missing
    labels.PageLabelId[0] = 14;
    ticks(0, 10);
    // The label picture is tried once, then the default once. ShownLabelId still becomes 14, which
    // stops a retry on later ticks.
    EXPECT_EQ(loads, (std::vector<std::string>{"/images/AUS14.jpg", "/images/AUS0.jpg"}));
    EXPECT_EQ(frames[0], (LabelPanelPlace{4, 132, 72, 48})); // the default picture's frame
    EXPECT_EQ(labels.ShownLabelId[0], 14);
    EXPECT_EQ(labels.PageLabelId[0], 14);
    EXPECT_FALSE(labels.LabelPicturePending);
}

TEST_F(LabelPicturesTest, AMissingDefaultPictureLeavesAnEmptyFrameOnce) {
    // No files at all: not even the default picture or its marker.
    ticks(0, 10);
    EXPECT_EQ(loads, std::vector<std::string>{"/images/AUS0.jpg"});
    // With no default either, the empty picture gives the square 72 x 72 frame.
    EXPECT_EQ(frames[0], (LabelPanelPlace{4, 120, 72, 72}));
    EXPECT_EQ(labels.ShownLabelId[0], 0);

    // A label whose picture and the default are both missing tries each once.
    files.insert("/images/AUS9.png");
    labels.PageLabelId[0] = 9;
    ticks(0, 10);
    // Label 9's failure tries AUS9 and then AUS0 again, one attempt each.
    EXPECT_EQ(loads, (std::vector<std::string>{"/images/AUS0.jpg", "/images/AUS9.jpg", "/images/AUS0.jpg"}));
    EXPECT_EQ(frames[0], (LabelPanelPlace{4, 120, 72, 72}));
    EXPECT_EQ(labels.ShownLabelId[0], 9);
}

TEST_F(LabelPicturesTest, AFileThatIsNoPictureGivesAnEmptyPictureWithoutFallback) {
    addLabel(0, 300, 200);
    addLabel(5, 0, 0); // read, but no valid picture in it
    labels.PageLabelId[0] = 5;
    ticks(0, 4);
    // The file was read, so a 0 x 0 result is shown as it is and AUS0 is not tried.
    EXPECT_EQ(loads, std::vector<std::string>{"/images/AUS5.jpg"});
    EXPECT_EQ(frames[0], (LabelPanelPlace{4, 120, 72, 72}));
}

TEST_F(LabelPicturesTest, APendingPictureIsShownWhateverThePage) {
    addLabel(0, 300, 200);
    tick(0); // notices page 0's change
    ASSERT_TRUE(labels.LabelPicturePending);
    int shown = 0;
    // Page 99 is outside the label pages, yet the pending picture is shown once and the flag is
    // cleared.
    labels.CheckLabelPicture(
        99, [](const std::string&) { return true; }, [&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(labels.LabelPicturePending);
    // Out-of-range page numbers report no change, and a non-label page gets no place.
    EXPECT_FALSE(labels.LabelChanged(99));
    EXPECT_FALSE(labels.LabelChanged(-1));
    EXPECT_FALSE(labels.FitLabelPicture(7, loader()).has_value());
}

TEST_F(LabelPicturesTest, LoadLabelPictureFileReportsWhatWasLoaded) {
    addLabel(0, 30, 40);
    addPicture(3, 200, 300);
    LabelPictureLoad loaded;
    // The returned path names the file actually loaded: the label's own file, else the default.
    EXPECT_EQ(LoadLabelPictureFile("/images/", 3, loader(), loaded), "/images/AUS3.jpg");
    EXPECT_EQ(loaded.width, 200);
    EXPECT_EQ(LoadLabelPictureFile("/images/", 4, loader(), loaded), "/images/AUS0.jpg");
    EXPECT_EQ(loaded.height, 40);
    files.clear();
    // With no files at all the path is empty and the load result is reset, not left from the
    // previous call.
    EXPECT_EQ(LoadLabelPictureFile("/images/", 4, loader(), loaded), "");
    EXPECT_FALSE(loaded.fileRead);
    EXPECT_EQ(loaded.width, 0);
}

} // namespace
