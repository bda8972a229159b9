#include "window/SpinButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// The repeat timing itself is Qt's timer; these tests wait for the repeats to happen, never for a
// time to pass, so that a slow machine only makes them slower.

namespace {

class SpinButtonTest : public ::testing::Test {
protected:
    SpinButtonTest() : up(&spin, &TSpinButton::upClick), down(&spin, &TSpinButton::downClick) { window.show(); }
    QWidget window;
    TSpinButton spin{&window};
    QSignalSpy up;
    QSignalSpy down;
};

} // namespace

TEST_F(SpinButtonTest, EachHalfClicksOnItsOwn) {
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 0);
    QTest::mouseClick(spin.downButton(), Qt::LeftButton);
    QTest::mouseClick(spin.downButton(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
    EXPECT_FALSE(spin.repeatTimer().isActive());
    // Clicking an arrow leaves the focus in the field beside it.
    EXPECT_EQ(spin.upButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(SpinButtonTest, HoldingAHalfRepeatsAfter400msThenEvery100msUntilReleased) {
    for (QToolButton* half : {spin.upButton(), spin.downButton()}) {
        QSignalSpy& clicks = half == spin.upButton() ? up : down;
        QSignalSpy& other = half == spin.upButton() ? down : up;
        clicks.clear();
        other.clear();
        QTest::mousePress(half, Qt::LeftButton);
        // The press itself clicks once and arms the first, longer delay.
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_TRUE(spin.repeatTimer().isActive());
        EXPECT_EQ(spin.repeatTimer().interval(), TSpinButton::FirstRepeatMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.count() >= 2; }, 5000));
        EXPECT_EQ(spin.repeatTimer().interval(), TSpinButton::RepeatMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.count() >= 4; }, 5000));
        QTest::mouseRelease(half, Qt::LeftButton);
        EXPECT_FALSE(spin.repeatTimer().isActive());
        const qsizetype afterRelease = clicks.count();
        QTest::qWait(3 * TSpinButton::RepeatMs);
        EXPECT_EQ(clicks.count(), afterRelease);
        EXPECT_EQ(other.count(), 0);
    }
}

TEST_F(SpinButtonTest, StopsRepeatingWhenItsHandlerDisablesIt) {
    QObject::connect(&spin, &TSpinButton::upClick, &spin, [&] {
        if (up.count() >= 1) spin.setEnabled(false);
    });
    QTest::mousePress(spin.upButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spin.repeatTimer().isActive(); }, 5000));
    EXPECT_LE(up.count(), 2);
}
