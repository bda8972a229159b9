/*
 * Tests the small field widgets on their own. setTypedLimit caps what the user types or pastes,
 * but text the program sets stays as it is, and typedLimit reads the cap back. TSortedComboBox
 * keeps its items in case-insensitive order without disturbing the edit text. TLabelFrame must
 * keep every fitted panel inside its own rectangle. TImage reports mouse presses and moves in its
 * own coordinates.
 */
#include "GuiPrinters.h"
#include "window/Image.h"
#include "window/LabelFrame.h"
#include "window/LengthValidator.h"
#include "window/SortedComboBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(TypedLimit, RefusesOnlyTypingBeyondTheLimit) {
    const struct {
        const char* start; // set by the program
        const char* typed;
        const char* expected;
    } cases[] = {
        {"", "12345", "12"}, // typing stops at the limit
        {"100", "5", "100"}, // a longer text the program set is kept, and not lengthened
        {"2010*", "", "2010*"},
        {"1", "9", "19"},
    };
    // Each case gets a fresh edit, so no cap or text carries over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        QLineEdit edit;
        setTypedLimit(&edit, 2);
        edit.setText(QString::fromLatin1(c.start));
        // end(false) puts the cursor after the text without selecting it, so the typed keys
        // append; "1" then "9" gives "19", which fits a cap of 2.
        edit.end(false);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
        // The text counts as complete input, so editing-finished handlers still run.
        EXPECT_TRUE(edit.hasAcceptableInput());
    }
    QLineEdit merit;
    setTypedLimit(&merit, 2);
    EXPECT_EQ(typedLimit(&merit), 2);
    merit.setText(QStringLiteral("100"));
    merit.end(false);
    // Backspace shortens "100" to "10", and the 5 is then refused because two characters already
    // fill the cap.
    QTest::keyClick(&merit, Qt::Key_Backspace);
    EXPECT_EQ(merit.text(), QStringLiteral("10"));
    QTest::keyClick(&merit, Qt::Key_5);
    EXPECT_EQ(merit.text(), QStringLiteral("10"));
}

TEST(TypedLimit, PastingMoreThanFitsIsRefused) {
    QLineEdit edit;
    setTypedLimit(&edit, 4);
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    edit.paste();
    // Six pasted characters exceed the cap of 4, so the edit keeps at most 4.
    EXPECT_LE(edit.text().size(), 4);
}

TEST(TSortedComboBox, KeepsItsListInOrderAndTheTypedTextAlone) {
    TSortedComboBox box;
    setTypedLimit(&box, 47);
    EXPECT_EQ(typedLimit(&box), 47);
    QSignalSpy textChanges(&box, &QComboBox::editTextChanged);
    box.setSortedItems({QStringLiteral("yalumba"), QStringLiteral("Penfolds"), QStringLiteral("brown Brothers")});
    for (const char* item : {"Wynns", "d'Arenberg", "Abbey Vale", "penfolds"})
        box.addSorted(QString::fromLatin1(item));
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    // The order ignores case, so "brown Brothers" sits after "Abbey Vale". "Penfolds" and
    // "penfolds" compare equal, and the one added later lands after the one already there.
    EXPECT_EQ(items,
              (QStringList{"Abbey Vale", "brown Brothers", "d'Arenberg", "Penfolds", "penfolds", "Wynns", "yalumba"}));
    // Filling the list never puts an item into the edit.
    EXPECT_TRUE(box.currentText().isEmpty());
    EXPECT_EQ(textChanges.count(), 0);
    box.setEditText(QStringLiteral("Pen"));
    textChanges.clear();
    // Resetting the list keeps the typed "Pen" and sends no editTextChanged signal.
    box.setSortedItems({QStringLiteral("Zema")});
    EXPECT_EQ(box.currentText(), QStringLiteral("Pen"));
    EXPECT_EQ(textChanges.count(), 0);
    EXPECT_TRUE(box.containsExactly(QStringLiteral("Zema")));
    // containsExactly compares case and all, so "zema" is not found.
    EXPECT_FALSE(box.containsExactly(QStringLiteral("zema")));
}

TEST(TLabelFrame, EveryFittedPanelLiesInsideTheFrame) {
    // Panels as the label fitting places them for tall, wide, square and empty pictures.
    const QRect places[] = {{5, 104, 70, 105}, {4, 132, 72, 48},  {4, 120, 72, 72},
                            {4, 104, 72, 105}, {40, 105, 1, 105}, {5, 105, 72, 105}};
    TLabelFrame frame(QStringLiteral("PanelZozazeLabel"), QStringLiteral("ZozazeLabelImage"));
    EXPECT_EQ(frame.panel()->objectName(), QStringLiteral("PanelZozazeLabel"));
    EXPECT_EQ(frame.image()->objectName(), QStringLiteral("ZozazeLabelImage"));
    EXPECT_EQ(frame.image()->parentWidget(), frame.panel());
    for (const QRect& place : places) {
        // The trace number joins y and x, so {5, 104, …} shows as 104005.
        SCOPED_TRACE(place.y() * 1000 + place.x());
        frame.placePanel(place.x(), place.y(), place.width(), place.height());
        EXPECT_EQ(frame.panelPlace(), place);
        // frame.rect() is in the frame's own coordinates, the same ones the panel geometry uses.
        EXPECT_TRUE(frame.rect().contains(frame.panel()->geometry()));
    }
}

TEST(TImage, ReportsClicksAndPointerPositionsInItsOwnCoordinates) {
    TImage image;
    image.resize(200, 100);
    image.show();
    QSignalSpy clicked(&image, &TImage::clicked);
    QSignalSpy pressed(&image, &TImage::mousePressed);
    QSignalSpy moved(&image, &TImage::mouseMoved);
    QTest::mouseClick(&image, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toPoint(), QPoint(30, 40));
    QTest::mouseMove(&image, QPoint(150, 60));
    ASSERT_GE(moved.count(), 1);
    // A move can emit several signals along the way, so only the last one must carry the end
    // point.
    EXPECT_EQ(moved.last().at(0).toPoint(), QPoint(150, 60));
    // A right click is a press, not a click.
    QTest::mouseClick(&image, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(clicked.count(), 1);
}
