#pragma once
// Label pictures as Qt images: the label state's loading steps carried out with the picture
// decoder, for the page frames (FitLabelPicture), the page image's reload after the label window,
// and the label window itself (FormActivate).

#include "reference/LabelPictures.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>

struct PageLabelPicture {
    LabelPanelPlace place; // the panel in the frame's coordinates
    QImage image;          // null for an empty frame
};

// FitLabelPicture for the page: nothing when the page already shows its label; otherwise the
// picture (its own, else the default, else none) and the panel it is stretched over.
std::optional<PageLabelPicture> FitPageLabelPicture(LabelPictures& labels, int page);

// The picture of a label with the same fallbacks, without any fitting.
QImage LoadLabelImage(const std::string& imagesDir, int32_t labelId);

struct LabelWindowContent {
    std::string caption;      // "Vintaro Zozaze Label - aus12.jpg"
    LabelWindowLayout layout; // the form's layout when the file could not be opened
    QImage image;             // null when the file is missing or holds no valid picture
    bool fileOpened = false;
};

// What the label window shows for ImagesDir + fileName.
LabelWindowContent PrepareLabelWindow(const std::string& imagesDir, const std::string& fileName);
