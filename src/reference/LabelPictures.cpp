#include "LabelPictures.h"

#include "base/FileIo.h"
#include "startup/Contexts.h"

namespace {

// The frame's centring box is two pixels smaller than the frame, so a panel that fills the frame
// starts one pixel before it (the panel's bevel sits on the frame's edge).
constexpr int CentringWidth = LabelFrameWidth - 2;
constexpr int CentringHeight = LabelFrameHeight - 2;
constexpr int FrameLeft = 5;
constexpr int FrameTop = 105;

constexpr LabelPanelPlace FormPanel{8, 8, 473, 412};
constexpr LabelPanelPlace FormButton{487, 12, 75, 25};
constexpr int FormClientWidth = 563;
constexpr int FormClientHeight = 428;
// The window's height beyond the picture panel.
constexpr int WindowExtraHeight = 40;

} // namespace

LabelPanelPlace FitLabelPanel(int pictureWidth, int pictureHeight) {
    // ratio = w / h (1.0 for h = 0) compared with 72 / 105, and the cut sizes, in whole numbers so
    // that sizes such as 200 x 300, whose ratio times 105 is exactly 70, come out exact.
    const int64_t w = pictureWidth > 0 ? pictureWidth : 0;
    const int64_t h = pictureHeight > 0 ? pictureHeight : 0;
    LabelPanelPlace place{0, 0, LabelFrameWidth, LabelFrameHeight};
    if (h == 0)
        place.height = LabelFrameWidth; // ratio 1.0 is wider than the frame
    else if (w * LabelFrameHeight > LabelFrameWidth * h)
        place.height = static_cast<int>(LabelFrameWidth * h / w);
    else
        place.width = static_cast<int>(LabelFrameHeight * w / h);
    // Integer division cuts towards zero, as the centring must (a 72-wide panel: -2 / 2 = -1).
    place.left = (CentringWidth - place.width) / 2 + FrameLeft;
    place.top = (CentringHeight - place.height) / 2 + FrameTop;
    return place;
}

LabelWindowLayout LabelWindowFormLayout() {
    return LabelWindowLayout{FormPanel, FormButton, FormClientWidth, FormClientHeight};
}

LabelWindowLayout FitLabelWindow(int pictureWidth, int pictureHeight) {
    LabelWindowLayout layout = LabelWindowFormLayout();
    layout.panel.width = pictureWidth > 0 ? pictureWidth : 0;
    layout.panel.height = pictureHeight > 0 ? pictureHeight : 0;
    layout.button.left = 2 * layout.panel.left + layout.panel.width;
    layout.clientWidth = layout.button.left + layout.button.width + layout.panel.left;
    layout.clientHeight = layout.panel.height + WindowExtraHeight;
    return layout;
}

std::string LabelPictureName(int32_t labelId) {
    return "AUS" + std::to_string(labelId) + ".jpg";
}

std::string LabelMarkerName(int32_t labelId) {
    return "AUS" + std::to_string(labelId) + ".png";
}

std::string LabelWindowCaption(const std::string& fileName) {
    std::string lower = fileName;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return "Vintaro Zozaze Label - " + lower;
}

bool LabelFileReadable(const std::string& path) {
    IoStatus io;
    BinaryFile file;
    const bool opened = file.openRead(path, io);
    file.close();
    return opened;
}

std::string LoadLabelPictureFile(const std::string& imagesDir, int32_t labelId, const LabelPictureLoader& load,
                                 LabelPictureLoad& loaded) {
    std::string path = imagesDir + LabelPictureName(labelId);
    loaded = load(path);
    if (loaded.fileRead) return path;
    // A label whose picture file is missing (its marker present) shows the default picture, and a
    // missing default leaves the frame empty: the timer must go on without an error every tick.
    if (labelId != 0) {
        path = imagesDir + LabelPictureName(0);
        loaded = load(path);
        if (loaded.fileRead) return path;
    }
    loaded = LabelPictureLoad{};
    return {};
}

LabelPictures::LabelPictures(const Paths& paths) : m_paths(paths) {
    ShownLabelId[ZozazeLabelPage] = -1;
    ShownLabelId[ReferenceLabelPage] = -1;
}

std::string LabelPictures::ImagesDir() const {
    return m_paths.ImagesDir;
}

bool LabelPictures::LabelChanged(int page) const {
    return validPage(page) && PageLabelId[static_cast<size_t>(page)] != ShownLabelId[static_cast<size_t>(page)];
}

void LabelPictures::CheckLabelPicture(int page, const LabelFileProbe& exists,
                                      const std::function<void()>& showPageLabel) {
    if (LabelPicturePending) {
        if (showPageLabel) showPageLabel();
        LabelPicturePending = false;
    }
    if (!LabelChanged(page)) return;
    int32_t& wanted = PageLabelId[static_cast<size_t>(page)];
    if (!exists(ImagesDir() + LabelMarkerName(wanted))) wanted = 0;
    LabelPicturePending = true;
}

std::optional<LabelPanelPlace> LabelPictures::FitLabelPicture(int page, const LabelPictureLoader& load) {
    if (!LabelChanged(page)) return std::nullopt;
    const size_t p = static_cast<size_t>(page);
    LabelPictureLoad loaded;
    LoadLabelPictureFile(ImagesDir(), PageLabelId[p], load, loaded);
    ShownLabelId[p] = PageLabelId[p];
    return FitLabelPanel(loaded.width, loaded.height);
}
