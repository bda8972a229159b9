/*
 * Checks the window that opens when a page's label picture is clicked. Its caption names the
 * label's file, and it takes its size from the picture when one is found. It keeps the form's
 * designed layout when no picture is found, and it is gone from the main form once its OK button
 * closes it.
 */
#include "TestSupport.h"
#include "WindowFixture.h"
#include "reference/LabelPictures.h"
#include "window/AboutBox1.h"
#include "window/Image.h"
#include "window/LabelFrame.h"
#include "window/MainForm.h"
#include "window/ReferencePage.h"
#include "window/ZozazePage.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the open window showed, kept so it can still be checked after the window has closed.
struct Shown {
    QString caption;
    QSize size;
    QSize picture;
    QRect button;
};

// Clicks the picture and records the label window that opens, then closes it with its OK button.
Shown clickAndRecord(TMainForm& form, TImage* image) {
    Shown shown;
    // The zero-delay timer fires only inside an event loop, so this relies on the click running
    // one while the window is open; clicking OK ends that loop and lets the emit return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TAboutBox1*>(form.labelWindow());
        ASSERT_NE(box, nullptr);
        shown.caption = box->windowTitle();
        shown.size = box->size();
        shown.picture = box->PanelLabelImage->size();
        shown.button = box->OKButton->geometry();
        box->OKButton->click();
    });
    emit image->clicked();
    return shown;
}

} // namespace

class LabelWindowTest : public WindowTest {};

TEST_F(LabelWindowTest, OpensThePagesLabelAtItsOwnSize) {
    // A label picture made by the build, copied into this program directory.
    ASSERT_TRUE(CreateDir(dir.path() + "Images"));
    const std::string shipped = std::string(VINTARO_SHIPPED_REF) + "/../Images/";
    for (const char* name : {"AUS0.jpg", "AUS0.png", "AUS12.jpg", "AUS12.png"})
        WriteFileBytes(dir.path() + "Images/" + name, ReadFileText(shipped + name));
    start();

    form->SetPageLabelId(TMainForm::PageReference, 12);
    const Shown shown = clickAndRecord(*form, form->TabSheetRef->RefLabelFrame->image());
    EXPECT_EQ(shown.caption, QStringLiteral("Vintaro Zozaze Label - aus12.jpg"));
    // The expected layout is fitted from the size the picture panel actually got, so the check
    // follows the fitting rule rather than fixed pixel numbers.
    const LabelWindowLayout expected = FitLabelWindow(shown.picture.width(), shown.picture.height());
    EXPECT_GT(shown.picture.width(), 100) << "the panel takes the picture's size";
    EXPECT_EQ(shown.size, QSize(expected.clientWidth, expected.clientHeight));
    EXPECT_EQ(shown.button.left(), expected.button.left);
    EXPECT_EQ(form->labelWindow(), nullptr) << "the window is gone once closed";
}

TEST_F(LabelWindowTest, MissingPictureKeepsTheFormsLayout) {
    start();
    const size_t reportedBefore = errors.shown.size();
    // No picture files are copied in this test, so label 4711 has none to show.
    form->SetPageLabelId(TMainForm::PageZozaze, 4711);
    const Shown shown = clickAndRecord(*form, form->TabSheetZozaze->ZozazeLabelFrame->image());
    EXPECT_EQ(shown.caption, QStringLiteral("Vintaro Zozaze Label - aus4711.jpg"));
    const LabelWindowLayout form = LabelWindowFormLayout();
    EXPECT_EQ(shown.size, QSize(form.clientWidth, form.clientHeight));
    EXPECT_EQ(errors.shown.size(), reportedBefore) << "a missing picture is no error";
}
