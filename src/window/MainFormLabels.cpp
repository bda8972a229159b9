// The label pictures' click handlers: a click on a page's label opens the label window at the
// picture's own size.

#include "AboutBox1.h"
#include "Image.h"
#include "LabelFrame.h"
#include "MainForm.h"
#include "QtText.h"
#include "ReferencePage.h"
#include "ZozazePage.h"
#include "program/Program.h"
#include "reference/qt/LabelImages.h"

#include <QFrame>
#include <QPushButton>

namespace {

// Clicks on the cellar page's and reference page's label pictures open a modal box that shows the
// page's current label. ShowLabelWindow sizes the box's panel, picture and button from a prepared
// layout. It keeps m_labelWindow pointing at that stack-held box only while exec runs.
QRect rectOf(const LabelPanelPlace& p) {
    return QRect(p.left, p.top, p.width, p.height);
}

} // namespace

void TMainForm::connectLabelWindows() {
    connect(TabSheetZozaze->ZozazeLabelFrame->image(), &TImage::clicked, this, [this] { ZozazeLabelImageClick(); });
    connect(TabSheetRef->RefLabelFrame->image(), &TImage::clicked, this, [this] { AddWineLabelImageClick(); });
}

void TMainForm::ShowLabelWindow(const std::string& fileName) {
    const LabelWindowContent content = PrepareLabelWindow(m_program.env.paths.ImagesDir, fileName);
    TAboutBox1 box(this);
    box.setWindowTitle(toQ(content.caption));
    box.PanelLabelImage->setGeometry(rectOf(content.layout.panel));
    box.LabelImage->setGeometry(0, 0, content.layout.panel.width, content.layout.panel.height);
    // A null image is shown as an empty pixmap rather than converted.
    box.LabelImage->setPixmap(content.image.isNull() ? QPixmap() : QPixmap::fromImage(content.image));
    box.OKButton->setGeometry(rectOf(content.layout.button));
    box.setFixedSize(content.layout.clientWidth, content.layout.clientHeight);
    // The pointer refers to a local dialog, so it is reset to null right after exec returns,
    // before the box is destroyed.
    m_labelWindow = &box;
    box.exec();
    m_labelWindow = nullptr;
}

void TMainForm::ZozazeLabelImageClick() {
    ShowLabelWindow(LabelPictureName(m_labels.PageLabelId[PageZozaze]));
}

void TMainForm::AddWineLabelImageClick() {
    // The id is read once so that the window and the reload below use the same label.
    const int32_t id = m_labels.PageLabelId[PageReference];
    ShowLabelWindow(LabelPictureName(id));
    // The page's picture is loaded again afterwards, as it stands, without fitting its frame.
    const QImage image = LoadLabelImage(m_program.env.paths.ImagesDir, id);
    TabSheetRef->RefLabelFrame->image()->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}
