// The data the build makes into bin/: the label pictures in Images (every marker has its picture,
// and every file decodes with the program's own decoder at the size the label frames expect), and
// the sample cellar, which the program must open as it opens any cellar.

#include "TestSupport.h"
#include "base/Clock.h"
#include "program/Program.h"
#include "reference/LabelPictures.h"
#include "reference/qt/LabelImages.h"
#include "reference/qt/PictureDecoder.h"
#include "startup/Environment.h"
#include "store/ZozazeStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

// Every path in this file is built by appending a name to these two, which is why both end in a
// slash.
const std::string BinDir = std::string(VINTARO_SHIPPED_DATA) + "/";
const std::string ImagesDir = BinDir + "Images/";

// A file counts as a marker when its name starts with "AUS" and PictureFormatOf reports PNG. Its
// label picture is the file of the same base name with a ".jpg" extension, and both files must
// load with LoadPicture.
TEST(ShippedDataTest, EveryMarkerHasAPictureAndBothDecode) {
    int labels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ImagesDir)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 only tests the prefix, so "AUS0001.png" passes and "xAUS.png" does
        // not. Files in other formats are skipped here and are reached only through their marker.
        if (name.rfind("AUS", 0) != 0 || PictureFormatOf(name) != PictureFormat::Png) continue;
        SCOPED_TRACE(name);
        const LoadedPicture marker = LoadPicture(entry.path().string());
        ASSERT_TRUE(marker.loaded());
        EXPECT_LE(std::max(marker.image.width(), marker.image.height()), 64);

        // The last four characters of the marker's name, its ".png" extension, are replaced by
        // ".jpg", so "AUS0001.png" looks for "AUS0001.jpg".
        const LoadedPicture picture = LoadPicture(ImagesDir + name.substr(0, name.size() - 4) + ".jpg");
        ASSERT_TRUE(picture.loaded());
        EXPECT_GE(picture.image.width(), 200);
        EXPECT_GE(picture.image.height(), 200);
        // The area is capped rather than each side, so a 200 by 578 picture (115600 pixels,
        // exactly 340 * 340) still passes.
        EXPECT_LE(picture.image.width() * picture.image.height(), 340 * 340);
        ++labels;
    }
    // A lower bound on the markers found makes an empty or wrongly placed Images directory fail
    // here, instead of passing with no loop iterations.
    EXPECT_GT(labels, 500);
}

TEST(ShippedDataTest, TheDefaultPictureFillsThePageFrames) {
    Paths paths;
    paths.ImagesDir = ImagesDir;
    LabelPictures labels(paths);
    labels.PageLabelId[1] = 65000; // no such label: its marker is missing
    // CheckLabelPicture is expected to set a page's label id back to 0 when the label has no
    // marker, and the test checks exactly that.
    labels.CheckLabelPicture(1, [] {});
    EXPECT_EQ(labels.PageLabelId[1], 0);
    const std::optional<PageLabelPicture> shown = FitPageLabelPicture(labels, 1);
    ASSERT_TRUE(shown.has_value());
    // With the id at 0, FitPageLabelPicture must still return a picture, and its size and place
    // must match the fixed values below.
    EXPECT_EQ(shown->image.size(), QSize(240, 320));
    EXPECT_EQ(shown->place, (LabelPanelPlace{4, 108, 72, 96}));
}

TEST(ShippedDataTest, TheSampleCellarOpensWithItsHistoriesAndNotes) {
    // A copy, so that opening it leaves the shipped files alone.
    TempDir home;
    namespace fs = std::filesystem;
    // Each of the three shipped directories is copied whole into a fresh TempDir, so the test sees
    // the shipped cellar, texts and reference files as a unit.
    fs::copy(BinDir + "Zozazes", home.path() + "Zozazes", fs::copy_options::recursive);
    fs::copy(BinDir + "Text", home.path() + "Text", fs::copy_options::recursive);
    fs::copy(BinDir + "Ref", home.path() + "Ref", fs::copy_options::recursive);
    // A fixed clock keeps every date the program reads or writes during start-up the same from run
    // to run.
    FixedClock clock({2026, 1, 10, 9, 0, 0, 0});
    RecordingErrorDialog dialog;
    Program program(clock);
    program.errors.setDialog(&dialog);
    program.startUp(home.path() + "vintaro", Program::StartOptions{false});
    ZozazeStore& store = *program.store;
    store.OpenZozaze(home.path() + "Zozazes/Sample Zozaze.clr");
    // The streamed text is evaluated only when the assertion fails, that is when shown is not
    // empty, so front() always has an element to return.
    ASSERT_TRUE(dialog.shown.empty()) << dialog.shown.front().text;
    ASSERT_GE(store.count(), 12);

    std::set<int> types;
    int uncorked = 0, modified = 0, notes = 0;
    std::set<std::string> dates;
    // Slots are numbered from 1 up to count() inclusive.
    for (int s = 1; s <= store.count(); ++s) {
        const ZozazeRecord& r = store.slot(s);
        SCOPED_TRACE(r.winery() + " " + r.label());
        types.insert(r.typeFlags());
        EXPECT_GT(r.quantity(), 0);
        EXPECT_NE(r.labelId(), 0);
        EXPECT_FALSE(r.location().empty());
        EXPECT_GT(r.price(), 0.0f);
        ASSERT_EQ(r.historyEntry(0).kind() == HistoryEmpty, false);
        for (int i = 0; i < StockHistoryLength; ++i) {
            const StockHistoryEntry e = r.historyEntry(i);
            uncorked += e.kind() == HistoryUncorked;
            modified += e.kind() == HistoryModified;
            // substr(7) keeps the date text from its eighth character on. Collecting these pieces
            // in a set counts distinct years, not entries.
            if (e.kind() != HistoryEmpty) dates.insert(e.date().substr(7)); // the year
        }
        if (FileExists(store.NotesFilePath(r.notesNumber()))) ++notes;
    }
    // The set must equal these four flags exactly, so a record with combined or other type flags
    // fails the test.
    EXPECT_EQ(types, (std::set<int>{WineRed, WineWhite, WineSparkling, WineFortified}));
    EXPECT_GE(uncorked, 10);
    EXPECT_GE(modified, 2);
    EXPECT_GE(notes, 10);
    EXPECT_GE(dates.size(), 4u); // spread over the years
    // The store has to report that closing the sample cellar succeeded.
    EXPECT_TRUE(store.CloseZozaze());
}

} // namespace
