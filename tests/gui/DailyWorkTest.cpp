// A user's daily sequences through the real window, with mouse clicks and typed keys: whichever
// pages were visited and whatever moved records in between, a change hits the wine the user chose.

#include "GuiPrinters.h"
#include "WindowFixture.h"
#include "store/ZozazeLists.h"
#include "window/QtText.h"
#include "window/ReferencePage.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineFields.h"
#include "window/ZozazePage.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>

namespace {

// Answers the add question from inside an event loop of its own, as a modal box does, letting the
// window's timer tick meanwhile.
class EventLoopQuestion final : public YesNoCancelDialog {
public:
    // Each Ask takes the answer at the front; once the queue is empty every further Ask answers
    // Cancel, so a test that sets no answers gets Cancel.
    std::deque<YesNoCancelAnswer> answers;
    // Every message passed to Ask, in order, so a test can check both how often the question came
    // up and what it said.
    std::vector<std::string> asked;
    // Runs at the start of each Ask, before the loop spins, so a test can type or start a timer
    // while the question is up.
    std::function<void()> whileOpen;

    // Records the message, runs whileOpen, then spins a private event loop for 400 ms so that
    // queued events and the window's timer are handled as under a modal box, and only then hands
    // back the next scripted answer.
    YesNoCancelAnswer Ask(const std::string& message) override {
        asked.push_back(message);
        if (whileOpen) whileOpen();
        QEventLoop loop;
        // The loop is the context of the single shot; without this quit, exec would never return
        // and the test would hang.
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
        if (answers.empty()) return YesNoCancelAnswer::Cancel;
        const YesNoCancelAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Each test starts with an empty cellar on disk and drives the window as a person would, clicking
// tabs, cells, headings and buttons, while reading and altering the store directly to set up and
// check records.
class DailyWorkTest : public WindowTest {
protected:
    // Written in the constructor, so the cellar file exists before any test calls startWindow.
    DailyWorkTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }

    // Tests call this first: after start, the form's yes/no/cancel questions go to the scripted
    // question member.
    void startWindow() {
        start();
        form->setYesNoCancel(&question);
    }

    ZozazeStore& store() const { return *program.store; }
    TStringAlignGrid& cellarGrid() const { return *form->TabSheetZozaze->StringGridZozazeWines; }
    TStringAlignGrid& referenceGrid() const { return *form->TabSheetRef->StringGridAddWineWines; }

    // A wine typed by hand into the cellar, as an earlier session added it.
    int holdWine(const char* winery, const char* label, int quantity, const char* location = "") {
        // Starts from a copy of the store's filter entry and overwrites the fields a hand-typed
        // wine needs; the tests treat the returned value as the new wine's slot number.
        WineEntry w = store().ZozazeFilter;
        w.setWinery(winery);
        w.setLabel(label);
        w.setVariety("Shiraz");
        w.setRegion("Made Up Valley");
        w.setTypeFlags(WineRed);
        w.setVintage(YearToByte(2020));
        w.setVintageAsValued(YearToByte(2020));
        w.setPeak(YearToByte(2030));
        w.setMerit(88);
        w.setValue(30.0f);
        w.setReferenceYear(YearToByte(2026));
        return store().AddWine(w, static_cast<uint16_t>(quantity), 12, location, "750 ml", "01 Jan 2026", 25.0f, "");
    }
    // Slots count from 1 up to count(); the first slot with this winery wins, and 0 means no slot
    // holds it, which tests use to prove a record was dropped.
    int slotOf(const char* winery) const {
        for (int s = 1; s <= store().count(); ++s)
            if (store().slot(s).winery() == winery) return s;
        return 0;
    }
    // Finds the wine by winery anew on every call, so it still reads the right record after slots
    // have moved.
    int quantityOf(const char* winery) const { return store().slot(slotOf(winery)).quantity(); }

    // --- the mouse and keys ---
    void showPage(int page) {
        // Clicks the centre of the tab itself rather than setting the page, so the window sees a
        // user's switch; the assert then checks the page changed.
        QTabBar* tabs = form->WinePages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        processEvents();
        ASSERT_EQ(form->CurrentPage(), page);
    }
    static void clickCell(TStringAlignGrid& grid, int column, int row) {
        // Grid row 1 is the first wine, one past the model's row index, hence row - 1; scrolling
        // first keeps the cell inside the viewport so the click lands on it. cellRect is in grid
        // coordinates and is mapped into the viewport for the click.
        grid.scrollTo(grid.model()->index(row - 1, column));
        const QRect cell = grid.cellRect(column, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, cell.center()));
        processEvents();
    }
    static void clickHeading(TStringAlignGrid& grid, int column) {
        QHeaderView* heading = grid.horizontalHeader();
        // Aims at the middle of the section in viewport coordinates, which stays right when the
        // heading is scrolled sideways.
        const int x = heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2;
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(x, heading->height() / 2));
        processEvents();
    }
    static void doubleClickHeading(TStringAlignGrid& grid, int column) {
        QHeaderView* heading = grid.horizontalHeader();
        const QPoint at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                        heading->height() / 2);
        // A click and then a double click at the same point, the sequence a person's double click
        // gives the heading.
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(heading->viewport(), Qt::LeftButton, {}, at);
        processEvents();
    }
    static void press(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        processEvents();
    }
    // The cellar list row showing a winery, clicked.
    void clickCellarWine(const char* winery) {
        // Column 4 shows the winery; the click goes to column 5 of that row, and the test fails if
        // no row shows the winery.
        for (int row = 1; row < cellarGrid().rowCount(); ++row)
            if (cellarGrid().cell(4, row) == QLatin1String(winery)) {
                clickCell(cellarGrid(), 5, row);
                return;
            }
        FAIL() << winery << " is not listed";
    }
    // Like the cellar list, a reference row is clicked on its column 5.
    void clickReferenceWine(int row) { clickCell(referenceGrid(), 5, row); }
    // Lists the whole cellar on its page, as "Clear all Fields" and the countdown do.
    void listCellar() {
        // Ten ticks give the countdown started by Clear all Fields time to re-list the cellar.
        showPage(TMainForm::PageZozaze);
        press(form->TabSheetZozaze->ButtonZozazeClearFields);
        tick(10);
    }

    // A fixture member, so it outlives the form that holds a pointer to it from startWindow on.
    EventLoopQuestion question;
};

} // namespace

// Alder Run is chosen, the Reference page re-lists in between, then Bramble Hill is chosen: the
// uncork must land on Bramble Hill (6 to 5) and leave Alder Run at 6, with no error shown.
TEST_F(DailyWorkTest, UncorkHitsTheRowClickedAfterVisitingTheReferencePage) {
    startWindow();
    holdWine("Alder Run", "First", 6);
    holdWine("Bramble Hill", "Second", 6);
    listCellar();
    clickCellarWine("Alder Run");

    // A winery prefix typed on the Wine Reference page re-lists its list.
    showPage(TMainForm::PageReference);
    // Typing "Al" into the winery box on the Reference page, then ticking, lets that page re-list
    // while the cellar page still holds its earlier choice.
    QTest::keyClicks(reference().winery->lineEdit(), QStringLiteral("Al"));
    tick(10);

    showPage(TMainForm::PageZozaze);
    clickCellarWine("Bramble Hill");
    EXPECT_EQ(zozaze().winery->currentText(), QStringLiteral("Bramble Hill"));
    press(form->TabSheetZozaze->ButtonZozaze);

    EXPECT_EQ(quantityOf("Bramble Hill"), 5);
    EXPECT_EQ(quantityOf("Alder Run"), 6);
    EXPECT_EQ(errors.shown.size(), 0u);
}

TEST_F(DailyWorkTest, AnAddThatCompactsTheCellarLeavesTheShownWineShown) {
    startWindow();
    // Held first, so its record sits before the other two; once it is dropped, every later slot
    // moves down.
    const int empty = holdWine("Empty Cask", "Gone", 6);
    holdWine("Alder Run", "First", 6);
    holdWine("Bramble Hill", "Second", 6);
    // Set straight in the store, with no window action, so the page still lists the wine as it
    // was.
    store().slot(empty).setQuantity(0); // its last bottle went
    listCellar();
    clickCellarWine("Bramble Hill");
    const int before = slotOf("Bramble Hill");

    // A wine added from the Wine Reference page drops the empty record: every slot after it moves.
    showPage(TMainForm::PageReference);
    clickReferenceWine(1);
    press(form->TabSheetRef->ButtonAddWineSave);
    ASSERT_NE(slotOf("Bramble Hill"), before);
    ASSERT_EQ(slotOf("Empty Cask"), 0);

    showPage(TMainForm::PageZozaze);
    // The raw bytes of Alder Run's record, taken before the uncork, prove it stayed byte for byte
    // the same while Bramble Hill lost one bottle.
    const std::string alder =
        std::string(reinterpret_cast<const char*>(store().slot(slotOf("Alder Run")).bytes.data()), ZozazeRecordSize);
    press(form->TabSheetZozaze->ButtonZozaze);
    EXPECT_EQ(quantityOf("Bramble Hill"), 5);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(store().slot(slotOf("Alder Run")).bytes.data()), ZozazeRecordSize),
        alder);
}

TEST_F(DailyWorkTest, YesAddsBottlesKeepsTheHeldWineAndCanBeUndone) {
    startWindow();
    showPage(TMainForm::PageReference);
    // Vintage, winery and label of the first reference row, kept to find that same wine again
    // after the list may have re-sorted.
    const QString vintage = referenceGrid().cell(0, 1), winery = referenceGrid().cell(4, 1),
                  label = referenceGrid().cell(5, 1);
    clickReferenceWine(1);
    press(form->TabSheetRef->ButtonAddWineSave);
    ASSERT_EQ(store().count(), 1);
    ZozazeRecord& held = store().slot(1);
    const std::string notesPath = store().NotesFilePath(held.notesNumber());
    // Notes, location, quantity and alcohol are given values of the user's own, which a Yes that
    // adds bottles must keep.
    WriteFileBytes(notesPath, "My own tasting notes\r\n");
    held.setLocation("Rack 3");
    held.setQuantity(6);
    held.setAlcohol(141);
    const ZozazeRecord before = held;

    // The same wine again, from wherever the list shows it now.
    tick(10);
    int again = 0;
    // Scans from row 1 for the row matching all three cells; the loop stops at the first match.
    for (int r = 1; r < referenceGrid().rowCount() && !again; ++r)
        if (referenceGrid().cell(0, r) == vintage && referenceGrid().cell(4, r) == winery &&
            referenceGrid().cell(5, r) == label)
            again = r;
    ASSERT_GT(again, 0);
    // A pause, as a person makes: the same cell clicked again at once would be a double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    clickReferenceWine(again);
    // Asks for more bottles of the same wine; Yes is scripted before the press so the one question
    // gets it.
    QTest::keyClicks(reference().total, QStringLiteral("2"));
    question.answers = {YesNoCancelAnswer::Yes};
    press(form->TabSheetRef->ButtonAddWineSave);

    ASSERT_EQ(question.asked.size(), 1u);
    // The question names where the held bottles are, taken from the location set above.
    EXPECT_NE(question.asked[0].find("at location Rack 3"), std::string::npos);
    ASSERT_EQ(store().count(), 1);
    const ZozazeRecord& now = store().slot(1);
    // Only that bottles were added is checked, not how many.
    EXPECT_GT(now.quantity(), 6);
    EXPECT_EQ(now.winery(), before.winery());
    EXPECT_EQ(now.label(), before.label());
    EXPECT_EQ(now.typeFlags(), before.typeFlags());
    EXPECT_EQ(now.alcohol(), 141);
    EXPECT_EQ(now.location(), "Rack 3");
    EXPECT_EQ(ReadFileText(notesPath), "My own tasting notes\r\n");
    EXPECT_NE(fromQ(form->UndoButton->toolTip()).find("Add bottles to"), std::string::npos);

    // Undo takes back exactly the bottles added.
    QTest::mouseClick(form->UndoButton, Qt::LeftButton);
    processEvents();
    // Undo brings the quantity back to the 6 set by hand, and the winery is still the reference
    // wine's.
    EXPECT_EQ(store().slot(1).quantity(), 6);
    EXPECT_EQ(store().slot(1).winery(), fromQ(winery));
}

TEST_F(DailyWorkTest, UndoOfAnUncorkAfterYesTakesBackOnlyTheUncork) {
    startWindow();
    holdWine("Alder Run", "First", 6);
    listCellar();
    clickCellarWine("Alder Run");
    const ZozazeRecord before = store().slot(slotOf("Alder Run"));
    press(form->TabSheetZozaze->ButtonZozaze);
    ASSERT_EQ(quantityOf("Alder Run"), 5);

    // Undo of the uncork brings back every field, the value guide and its year included.
    QTest::mouseClick(form->UndoButton, Qt::LeftButton);
    processEvents();
    const ZozazeRecord& after = store().slot(slotOf("Alder Run"));
    EXPECT_EQ(after.quantity(), 6);
    EXPECT_EQ(after.value(), before.value());
    EXPECT_EQ(after.referenceYear(), before.referenceYear());
    EXPECT_EQ(after.price(), before.price());
}

// With the fields cleared, a click on the Winery heading of the reference list must leave Save
// disabled and the page out of its Displayed state.
TEST_F(DailyWorkTest, AHeadingReleaseOnTheReferenceListEnablesNothing) {
    startWindow();
    showPage(TMainForm::PageReference);
    press(form->TabSheetRef->ButtonAddWineClearFields);
    tick(10);
    ASSERT_FALSE(form->TabSheetRef->ButtonAddWineSave->isEnabled());
    clickHeading(referenceGrid(), 4);
    EXPECT_FALSE(form->TabSheetRef->ButtonAddWineSave->isEnabled());
    EXPECT_NE(form->state().AddWinePageState, AddWineState::Displayed);
}

TEST_F(DailyWorkTest, NoReListingRunsWhileTheQuestionIsOpen) {
    startWindow();
    showPage(TMainForm::PageReference);
    clickReferenceWine(1);
    press(form->TabSheetRef->ButtonAddWineSave);
    ASSERT_EQ(store().count(), 1);
    const std::string heldWinery = store().slot(1).winery();

    tick(10);
    clickReferenceWine(1);
    // A re-listing is due soon after typing; the timer runs while the question is open.
    question.whileOpen = [this] {
        QTest::keyClicks(reference().variety->lineEdit(), QStringLiteral("x"));
        form->Timer1->start();
    };
    // No here ends in a second record of the same wine, as the checks below show.
    question.answers = {YesNoCancelAnswer::No};
    press(form->TabSheetRef->ButtonAddWineSave);
    // Stopped so the timer does not keep ticking through the checks.
    form->Timer1->stop();

    ASSERT_EQ(store().count(), 2);
    EXPECT_EQ(store().slot(2).winery(), heldWinery);
    EXPECT_EQ(store().slot(2).label(), store().slot(1).label());
    EXPECT_GT(form->state().RefreshCountdown, 0) << "the re-listing ran behind the question";
}

TEST_F(DailyWorkTest, TheListShowsAnUncorkAtOnceAndTheLastBottleLeavesIt) {
    startWindow();
    holdWine("Alder Run", "First", 2);
    holdWine("Bramble Hill", "Second", 6);
    listCellar();
    clickCellarWine("Alder Run");
    press(form->TabSheetZozaze->ButtonZozaze);
    int row = 0;
    for (int r = 1; r < cellarGrid().rowCount(); ++r)
        if (cellarGrid().cell(4, r) == QLatin1String("Alder Run")) row = r;
    ASSERT_GT(row, 0);
    // Column 11 is the stock count: 2 bottles less one uncork shows 1, at once, without a re-list.
    EXPECT_EQ(cellarGrid().cell(11, row), QStringLiteral("1"));

    // The last bottle goes: the row leaves the list and the uncork button is disabled, with no
    // wine left chosen.
    press(form->TabSheetZozaze->ButtonZozaze);
    EXPECT_EQ(quantityOf("Alder Run"), 0);
    for (int r = 1; r < cellarGrid().rowCount(); ++r)
        EXPECT_NE(cellarGrid().cell(4, r), QLatin1String("Alder Run"));
    EXPECT_FALSE(form->TabSheetZozaze->ButtonZozaze->isEnabled());
}

TEST_F(DailyWorkTest, ARowClickRightAfterASortLoadsTheWineTheRowShows) {
    startWindow();
    holdWine("Cypress Bend", "C", 3);
    holdWine("Alder Run", "A", 4);
    holdWine("Bramble Hill", "B", 5);
    listCellar();
    // Sorts by the Winery column; every row clicked afterwards must load the wine that row shows,
    // skipping blank rows.
    doubleClickHeading(cellarGrid(), 4);
    for (int row = 1; row < cellarGrid().rowCount() - 0; ++row) {
        const QString shown = cellarGrid().cell(4, row);
        if (shown.isEmpty()) continue;
        clickCell(cellarGrid(), 5, row);
        EXPECT_EQ(zozaze().winery->currentText(), shown);
    }
}

TEST_F(DailyWorkTest, SavingDetailsKeepsWhatThePageDoesNotShow) {
    startWindow();
    const int slot = holdWine("Alder Run", "First", 6);
    // Alcohol and trophies are set in the store only; the page's fields never show them, yet they
    // must survive the save.
    store().slot(slot).setAlcohol(135);
    store().slot(slot).setTrophies(2);
    listCellar();
    clickCellarWine("Alder Run");
    // Replaces the whole location text with "Bin 9" before the button is pressed.
    zozaze().location->selectAll();
    QTest::keyClicks(zozaze().location, QStringLiteral("Bin 9"));
    press(form->TabSheetZozaze->ButtonZozaze);
    const ZozazeRecord& r = store().slot(slotOf("Alder Run"));
    EXPECT_EQ(r.location(), "Bin 9");
    EXPECT_EQ(r.alcohol(), 135);
    EXPECT_EQ(r.trophies(), 2);
}

TEST_F(DailyWorkTest, ANewCellarClearsThePageOfTheOldOne) {
    startWindow();
    holdWine("Alder Run", "First", 6);
    listCellar();
    clickCellarWine("Alder Run");
    // The scripted file dialog answers with a fresh path, so File New makes a new cellar without
    // asking the user.
    files.paths = {cellarPath("Fresh.clr")};
    form->actFileNew->trigger();
    processEvents();
    EXPECT_EQ(zozaze().winery->currentText(), QString());
    EXPECT_EQ(form->TabSheetZozaze->MemoZozazeLog->toPlainText(), QString());
    EXPECT_EQ(form->zozazeRecordIndex(), 0);
}

TEST_F(DailyWorkTest, AnUncorkTheFileDidNotTakeIsNotAnnouncedAsDone) {
    startWindow();
    holdWine("Alder Run", "First", 6);
    listCellar();
    clickCellarWine("Alder Run");
    // The store writes through these faults until the pointer is cleared right after the press, so
    // only the uncork meets the full disk.
    const WriteFaults full{0, false, false, false}; // the disk is full
    store().writeFaults = &full;
    press(form->TabSheetZozaze->ButtonZozaze);
    store().writeFaults = nullptr;
    // One error box is shown, and the status line must not claim the bottle was uncorked.
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].helpContext, 310);
    EXPECT_EQ(status().find("uncorked"), std::string::npos) << status();
}
