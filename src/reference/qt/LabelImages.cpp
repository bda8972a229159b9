/*
 * Runs the label state's loading steps with the picture decoder and hands back the decoded QImage
 * along with the state's answer. LoaderInto captures a local buffer by reference. The label code
 * calls the loader with a path and learns only whether the file was read and its size, while the
 * pixels stay in the buffer for the caller to return.
 */
#include "LabelImages.h"

#include "PictureDecoder.h"

namespace {

// A loader for the label state that keeps the decoded picture (the page's loading buffer).
LabelPictureLoader LoaderInto(QImage& buffer) {
    // Each call overwrites the buffer, so the last picture loaded is the one returned; the closure
    // must not outlive the caller's buffer.
    return [&buffer](const std::string& path) {
        const LoadedPicture picture = LoadPicture(path);
        buffer = picture.image;
        return LabelPictureLoad{picture.fileRead(), buffer.width(), buffer.height()};
    };
}

} // namespace

std::optional<PageLabelPicture> FitPageLabelPicture(LabelPictures& labels, int page) {
    QImage buffer;
    const std::optional<LabelPanelPlace> place = labels.FitLabelPicture(page, LoaderInto(buffer));
    if (!place) return std::nullopt;
    return PageLabelPicture{*place, buffer};
}

QImage LoadLabelImage(const std::string& imagesDir, int32_t labelId) {
    QImage buffer;
    LabelPictureLoad loaded;
    LoadLabelPictureFile(imagesDir, labelId, LoaderInto(buffer), loaded);
    return buffer;
}

LabelWindowContent PrepareLabelWindow(const std::string& imagesDir, const std::string& fileName) {
    LabelWindowContent content;
    content.caption = LabelWindowCaption(fileName);
    content.layout = LabelWindowFormLayout();
    const LoadedPicture picture = LoadPicture(imagesDir + fileName);
    if (!picture.fileRead()) return content; // the form as laid out, with an empty picture
    content.fileOpened = true;
    content.image = picture.image;
    // A file that was read but held no valid picture still counts as opened, and its null image
    // gives FitLabelWindow a 0 x 0 size.
    content.layout = FitLabelWindow(picture.image.width(), picture.image.height());
    return content;
}
