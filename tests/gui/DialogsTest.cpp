/*
 * Tests the program's modal dialogs: the Continue question, the About box and the label window. A
 * dialog that blocks in its own event loop is answered by whenModal, which queues a callback
 * before the blocking call so that it runs inside that loop once the dialog is modal. The Confirm
 * test reuses one dialog through its ConfirmDialog interface for each way of answering. It also
 * records the texts and the default button while the dialog is still open, since they are checked
 * only after the call returns.
 */
#include "GuiPrinters.h"
#include "Version.h"
#include "startup/Environment.h"
#include "window/AboutBox.h"
#include "window/AboutBox1.h"
#include "window/Confirm.h"
#include "window/Image.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `answer` on the modal dialog once it is up.
void whenModal(const std::function<void(QDialog&)>& answer) {
    // A zero-delay timer fires on the next pass of an event loop, and that pass is the dialog's
    // modal loop, so whenModal must be called before Confirm or exec, not after.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

} // namespace

TEST(TfConfirm, OnlyOkAnswersYes) {
    const struct {
        const char* how;
        std::function<void(TfConfirm&)> answer;
        bool expected;
    } answers[] = {
        {"OK button", [](TfConfirm& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); }, true},
        {"Enter key", [](TfConfirm& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
        {"Cancel button", [](TfConfirm& d) { QTest::mouseClick(d.CancelButton, Qt::LeftButton); }, false},
        {"Escape key", [](TfConfirm& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"window closed", [](TfConfirm& d) { d.close(); }, false},
    };
    TfConfirm confirm;
    // Calling through the base reference tests the interface callers use rather than the concrete
    // dialog.
    ConfirmDialog& question = confirm;
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        QString caption, message, continueText;
        bool okIsDefault = false;
        // The texts are copied here because by the time Confirm returns the dialog has been
        // answered and hidden.
        whenModal([&](QDialog& d) {
            auto& c = static_cast<TfConfirm&>(d);
            caption = c.windowTitle();
            message = c.MessageLabel->text();
            continueText = c.ContinueLabel->text();
            okIsDefault = c.OKButton->isDefault();
            a.answer(c);
        });
        // Only OK and Enter give true; Cancel, Escape and closing the window all count as a no.
        EXPECT_EQ(question.Confirm("Displayed Wine in Wine Reference has not yet been saved!"), a.expected);
        EXPECT_EQ(caption, QStringLiteral("Confirm"));
        EXPECT_EQ(message, QStringLiteral("Displayed Wine in Wine Reference has not yet been saved!"));
        EXPECT_EQ(continueText, QStringLiteral("Continue?"));
        EXPECT_TRUE(okIsDefault);
        // The same dialog object serves every round, so each way of answering must leave it hidden
        // for the next.
        EXPECT_FALSE(confirm.isVisible());
    }
}

TEST(TfConfirm, ShowsMessagesWithRecordTexts) {
    TfConfirm confirm;
    QString message;
    whenModal([&](QDialog& d) {
        message = static_cast<TfConfirm&>(d).MessageLabel->text();
        d.accept();
    });
    confirm.Confirm("This wine is already in your cellar at location Caf\xE9 <b>3</b>.");
    // The single byte in the record text comes back as its two-byte UTF-8 form, and the markup
    // stays as literal characters.
    EXPECT_EQ(message, QString::fromUtf8("This wine is already in your cellar at location Caf\xC3\xA9 <b>3</b>."));
    // Plain text keeps the tags in a record showing as typed instead of being rendered as bold.
    EXPECT_EQ(confirm.MessageLabel->textFormat(), Qt::PlainText);
}

TEST(TAboutBox, ShowsTheProductTitleAndVersion) {
    TAboutBox about;
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8(AppTitle));
    EXPECT_EQ(about.ProductName->text(), QString::fromUtf8(AppTitle));
    EXPECT_TRUE(about.VersionLabel->text().contains(QString::fromUtf8(VintaroVersion)));
    // Return presses the default button, so exec reports Accepted.
    whenModal([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST(TAboutBox1, LabelWindowHasItsFormLayout) {
    TAboutBox1 window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vintaro Zozaze Label"));
    // The size and child geometries are fixed numbers from the form layout, so any layout change
    // breaks them.
    EXPECT_EQ(window.size(), QSize(563, 428));
    EXPECT_EQ(window.PanelLabelImage->objectName(), QStringLiteral("PanelLabelImage"));
    EXPECT_EQ(window.PanelLabelImage->geometry(), QRect(8, 8, 473, 412));
    EXPECT_EQ(window.LabelImage->parentWidget(), window.PanelLabelImage);
    EXPECT_EQ(window.OKButton->geometry(), QRect(487, 12, 75, 25));
    EXPECT_EQ(window.OKButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(window.OKButton->isDefault());
    QTest::mouseClick(window.OKButton, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}
