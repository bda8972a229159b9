// The start-up loader: started by the window's timer on its third tick, it fills the name lists of
// the reference pages from the reference tables, one step at a time on the user-interface thread,
// runs once per program run and is finished before the window goes.

#include "GuiPrinters.h"
#include "WindowFixture.h"
#include "reference/ReferenceDatabase.h"
#include "window/BgndInitThread.h"
#include "window/PreferencesPage.h"
#include "window/QtText.h"
#include "window/ReferencePage.h"
#include "window/SortedComboBox.h"
#include "window/WineFields.h"
#include "window/WineryPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QThread>

#include <atomic>

namespace {

class LoaderTest : public WindowTest {
protected:
    LoaderTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }
};

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The table's names 1..count after one empty item, in the order the lists keep them.
QStringList expectedList(int count, const std::function<std::string(int)>& nameOf) {
    QStringList names;
    for (int slot = 1; slot <= count; ++slot)
        names << toQ(nameOf(slot));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return QStringList{QString()} + names;
}

} // namespace

TEST_F(LoaderTest, StartsOnTheThirdTickAndFillsTheNameListsFromTheReferenceTables) {
    start([](SettingsRecord& s) { s.setVintagesPerWine(4); });
    const ReferenceDatabase& ref = *program.reference;
    ASSERT_GT(ref.wineryCount(), 100);
    for (TSortedComboBox* box : {reference().winery, reference().label, reference().variety, reference().region,
                                 form->TabSheet3->sWineryWinery, form->TabSheet3->sWineryRegion})
        EXPECT_EQ(box->count(), 0) << box->objectName().toStdString();
    {
        // A text the program put there (a typed one would be stored as the setting).
        GuardScope filling(form->state().EditGuard);
        form->TabSheet7->PrefVintages->setText(QStringLiteral("99"));
    }

    tick(2);
    EXPECT_EQ(form->loader(), nullptr);
    tick();
    ASSERT_NE(form->loader(), nullptr);
    runLoader();
    EXPECT_EQ(form->loader()->stepsRun(), 14);

    const QStringList wineries = expectedList(ref.wineryCount(), [&](int s) { return ref.wineryName(s); });
    EXPECT_EQ(itemsOf(reference().winery), wineries);
    EXPECT_EQ(itemsOf(form->TabSheet3->sWineryWinery), wineries);
    EXPECT_EQ(reference().winery->count(), ref.wineryCount() + 1);
    EXPECT_EQ(itemsOf(reference().label), expectedList(ref.labelCount(), [&](int s) { return ref.labelName(s); }));
    EXPECT_EQ(itemsOf(reference().variety),
              expectedList(ref.varietyCount(), [&](int s) { return ref.varietyName(s); }));
    const QStringList regions = expectedList(ref.regionCount(), [&](int s) { return ref.regionName(s); });
    EXPECT_EQ(itemsOf(reference().region), regions);
    EXPECT_EQ(itemsOf(form->TabSheet3->sWineryRegion), regions);
    // Step 8 shows the vintages displayed per wine; step 0 cleared the Wine Reference fields.
    EXPECT_EQ(form->TabSheet7->PrefVintages->text(), QStringLiteral("4"));
    EXPECT_EQ(reference().bottles->text(), QStringLiteral("1"));
    EXPECT_EQ(reference().purchased->text(), QStringLiteral("12 Dec 2026"));
    // Filling the lists leaves what the user typed alone and schedules nothing of its own.
    EXPECT_EQ(reference().winery->currentText(), QString());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(LoaderTest, RunsOnceEvenWhenAnotherCellarIsOpened) {
    start();
    runLoader();
    const TBgndInitThread* first = form->loader();
    const int itemCount = reference().winery->count();
    WriteEmptyCellar(cellarPath("Other.clr"));
    files.paths = {cellarPath("Other.clr")};
    form->FileOpen();
    tick(20);
    EXPECT_EQ(form->loader(), first);
    EXPECT_EQ(form->loader()->stepsRun(), 14);
    EXPECT_EQ(reference().winery->count(), itemCount);
}

TEST_F(LoaderTest, StepEightWhileAHandlerRunsLeavesTheVintagesFieldAlone) {
    start([](SettingsRecord& s) { s.setVintagesPerWine(6); });
    {
        // A text the program put there (a typed one would be stored as the setting).
        GuardScope filling(form->state().EditGuard);
        form->TabSheet7->PrefVintages->setText(QStringLiteral("2"));
    }
    {
        GuardScope handler(form->state().EditGuard);
        EXPECT_EQ(form->BgndInitStep(8), 9);
        EXPECT_EQ(form->TabSheet7->PrefVintages->text(), QStringLiteral("2"));
    }
    form->BgndInitStep(8);
    EXPECT_EQ(form->TabSheet7->PrefVintages->text(), QStringLiteral("6"));
}

TEST_F(LoaderTest, TheStepTableEndsAfterStepThirteen) {
    start();
    const struct {
        int step, next;
    } steps[] = {{1, 2}, {6, 7}, {7, 8}, {9, 10}, {12, 13}, {13, 100}, {14, 15}, {15, 100}, {99, 100}};
    for (const auto& s : steps)
        EXPECT_EQ(form->BgndInitStep(s.step), s.next) << s.step;
}

TEST_F(LoaderTest, AHandlerBusyOnTheStartingTickOnlyDelaysTheStart) {
    start();
    tick(2);
    {
        GuardScope handler(form->state().EditGuard);
        tick();
        EXPECT_EQ(form->loader(), nullptr);
    }
    tick();
    EXPECT_NE(form->loader(), nullptr);
    runLoader();
    EXPECT_EQ(form->loader()->stepsRun(), 14);
}

TEST_F(LoaderTest, TheWindowCanGoWhileTheLoaderIsHalfWay) {
    start();
    tick(3);
    ASSERT_NE(form->loader(), nullptr);
    // Let a few steps run, then close and destroy the window at once.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    form->close();
    EXPECT_TRUE(form->loader()->isFinished());
    EXPECT_LE(form->loader()->stepsRun(), 14);
    form.reset(); // no hang, no step on a destroyed window
}

TEST(BgndInitThread, HandsEveryStepToTheContextsThreadInOrder) {
    QObject context;
    std::vector<int> steps;
    std::atomic<bool> offThread{false};
    TBgndInitThread loader(&context, [&](int step) {
        if (QThread::currentThread() != context.thread()) offThread = true;
        steps.push_back(step);
        return step == 3 ? 100 : step + 1;
    });
    loader.start();
    while (!loader.isFinished())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    loader.wait();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(offThread.load());
    EXPECT_EQ(loader.Next, 100);
}

TEST(BgndInitThread, FinishingWhileAStepWaitsRunsNoMoreSteps) {
    QObject context;
    int steps = 0;
    TBgndInitThread loader(&context, [&](int step) {
        ++steps;
        return step + 1; // would never end on its own before 100
    });
    loader.start();
    QApplication::processEvents(); // maybe a step or two
    loader.finish();
    const int ran = steps;
    EXPECT_TRUE(loader.isFinished());
    QApplication::processEvents();
    EXPECT_EQ(steps, ran);
    EXPECT_LT(steps, 100);
}
