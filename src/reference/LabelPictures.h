#pragma once
// Label pictures: which label each page of the main window wants and shows, the deferred loading
// on the main window's timer, the fitting of a picture into a page's label frame, and the layout of
// the label window. Plain arithmetic and bookkeeping; the window layer loads the files (through
// the picture decoder) and moves the widgets.
//
// The pictures live in the Images directory: "AUS" + n + ".jpg" is the picture of label n (n = 0 the
// default picture) and "AUS" + n + ".png", a small companion, marks that label n has a picture at
// all. A label without a marker is shown as the default picture.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct Paths;

inline constexpr int LabelPageCount = 7;
// The pages that show labels: the Wine Zozaze page and the Wine Reference page.
inline constexpr int ZozazeLabelPage = 0;
inline constexpr int ReferenceLabelPage = 1;

// A page frame's panel, in the frame's coordinates: the frame is 72 x 105 pixels with its top-left
// corner at (5, 105); a panel may start one pixel left of or above it.
struct LabelPanelPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const LabelPanelPlace&) const = default;
};

inline constexpr int LabelFrameWidth = 72;
inline constexpr int LabelFrameHeight = 105;

// The panel for a picture of the given size: as large as the frame allows at the picture's
// proportions, centred. A picture with no height is sized as a square one.
LabelPanelPlace FitLabelPanel(int pictureWidth, int pictureHeight);

// The label window (TAboutBox1): client size, picture panel and OK button.
struct LabelWindowLayout {
    LabelPanelPlace panel;
    LabelPanelPlace button;
    int clientWidth = 0;
    int clientHeight = 0;
    bool operator==(const LabelWindowLayout&) const = default;
};

// The window as the form lays it out; it stays so when the picture file cannot be opened.
LabelWindowLayout LabelWindowFormLayout();
// The window fitted round a picture of the given size: the panel takes the picture's size, the OK
// button moves to the panel's right and the window closes round both.
LabelWindowLayout FitLabelWindow(int pictureWidth, int pictureHeight);

// "AUS" + n + ".jpg": the picture shown and opened for label n.
std::string LabelPictureName(int32_t labelId);
// "AUS" + n + ".png": the marker whose presence says that label n has a picture.
std::string LabelMarkerName(int32_t labelId);
// The label window's caption: "Vintaro Zozaze Label - " and the file name in lower case.
std::string LabelWindowCaption(const std::string& fileName);

// Whether a file can be opened for reading (the marker test).
using LabelFileProbe = std::function<bool(const std::string& path)>;
bool LabelFileReadable(const std::string& path);

// What loading one picture file gave: whether the file could be read at all, and the size of the
// picture in it (0 x 0 when its content is no valid picture).
struct LabelPictureLoad {
    bool fileRead = false;
    int width = 0;
    int height = 0;
};
// Loads one picture file into the caller's loading buffer.
using LabelPictureLoader = std::function<LabelPictureLoad(const std::string& path)>;

// Loads the picture of a label: its own file, or the default picture when that file cannot be read,
// or nothing (a 0 x 0 picture) when neither can. Returns the path whose picture was loaded, empty
// when none; `loaded` gets its size.
std::string LoadLabelPictureFile(const std::string& imagesDir, int32_t labelId, const LabelPictureLoader& load,
                                 LabelPictureLoad& loaded);

// The label-picture state of the main window's pages.
class LabelPictures {
public:
    // paths.ImagesDir is read at each use, so the object can be made before the paths are built.
    explicit LabelPictures(const Paths& paths);

    // The label each page wants to show (set by the pages; 0 = the default picture) and the one
    // on screen. Pages 0 and 1 start with -1 shown, so that their first check shows the default.
    std::array<int32_t, LabelPageCount> PageLabelId{};
    std::array<int32_t, LabelPageCount> ShownLabelId{};
    // A picture is to be shown on the next tick.
    bool LabelPicturePending = false;

    // One timer tick on the current page: a pending picture is shown first (showPageLabel runs
    // ShowPageLabel, which calls FitLabelPicture for pages 0 and 1), then a changed identifier whose
    // marker file is missing becomes 0, and the change is shown on the next tick. A page outside
    // 0..6 only gets the pending picture shown.
    void CheckLabelPicture(int page, const LabelFileProbe& exists, const std::function<void()>& showPageLabel);
    void CheckLabelPicture(int page, const std::function<void()>& showPageLabel) {
        CheckLabelPicture(page, LabelFileReadable, showPageLabel);
    }

    // Whether page shows a different label from the one it wants.
    bool LabelChanged(int page) const;

    // Fits the wanted label of page into its frame: nothing (nullopt) when the page already shows it;
    // otherwise loads the picture through `load` (falling back to the default picture, then to an
    // empty frame, so that a missing file never stops the timer), records the label as shown and
    // returns the panel's place.
    std::optional<LabelPanelPlace> FitLabelPicture(int page, const LabelPictureLoader& load);

    std::string ImagesDir() const;
    // ImagesDir + LabelPictureName(labelId).
    std::string PicturePath(int32_t labelId) const { return ImagesDir() + LabelPictureName(labelId); }

private:
    static bool validPage(int page) { return page >= 0 && page < LabelPageCount; }

    const Paths& m_paths;
};
