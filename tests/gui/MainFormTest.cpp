#include "TestSupport.h"
#include "startup/Program.h"
#include "store/Clock.h"
#include "window/MainForm.h"
#include "window/QtServices.h"
#include "window/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainForm, ShowsTheProgramTitleAndMinimumSize) {
    TempDir dir;
    FixedClock clock({2026, 12, 12, 10, 0, 0, 0});
    Program program(clock);
    RecordingErrorDialog dialog;
    program.errors.setDialog(&dialog);
    program.startUp(dir.path() + "vintaro");
    TMainForm form(program);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("The Vintaro Zozaze"));
    EXPECT_GE(form.width(), 640);
    EXPECT_GE(form.height(), 480);
    form.resize(100, 100);
    EXPECT_GE(form.width(), 640);
    EXPECT_GE(form.height(), 480);
}

TEST(QtErrorDialog, ShowsACaptionedErrorBoxWithOneButton) {
    QtErrorDialog dialog;
    int helpAsked = -1;
    dialog.helpRequested = [&](int context) { helpAsked = context; };
    QString caption, text;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(box, &f1);
        box->accept();
    });
    dialog.showError("F311: Error while reading cellar file!", 311);
    EXPECT_EQ(caption, QStringLiteral("Error"));
    EXPECT_EQ(text, QStringLiteral("F311: Error while reading cellar file!"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(helpAsked, 311);
}

TEST(QtText, RecordTextsConvertBothWays) {
    EXPECT_EQ(toQ("Ros\xE9"), QString::fromUtf8("Ros\xC3\xA9"));
    EXPECT_EQ(fromQ(QString::fromUtf8("Ros\xC3\xA9 \xE2\x82\xAC")), "Ros\xE9 \x80");
}
