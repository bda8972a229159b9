// The main window's behaviour on a temporary program directory with the shipped reference library:
// the start sequence, page changes and status texts, the guards against losing unsaved work, the
// page buttons, the deferred re-listing, the shared column widths, the ageing label, undo, help,
// printing and the way out.

#include "GuiPrinters.h"
#include "Version.h"
#include "WindowFixture.h"
#include "reference/ReferenceDatabase.h"
#include "startup/Environment.h"
#include "store/ZozazeImage.h"
#include "window/AboutBox.h"
#include "window/HelpWindow.h"
#include "window/MapsPage.h"
#include "window/PreferencesPage.h"
#include "window/QtText.h"
#include "window/ReferencePage.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineFields.h"
#include "window/WineryPage.h"
#include "window/WriterPage.h"
#include "window/ZozazePage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

namespace {

// The fake confirm dialog records each question it is asked, and the guard tests compare that
// record with these exact texts and their order, so any change of wording in the window must be
// made here too.
const char* const AddWineQuestion = "Displayed Wine in Wine Reference has not yet been saved!";
const char* const ZozazeQuestion = "Modified Wine in Zozaze has not yet been saved!";

// compare clamps the length to s, so a prefix longer than s compares unequal and gives false
// instead of throwing.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A cellar with one wine of the reference (added through the store, as the Wine Reference page
// will), so that lists and undo have something to show.
int addWine(Program& program, const std::string& winery, const std::string& label, int vintage, int quantity) {
    // The record starts as a copy of the store's filter, so every field not set below keeps the
    // filter's value. Each wine is a red Shiraz whose peak is ten years after its vintage. The
    // slot number comes from AddWine, and the undo test expects slot 1 for the first wine in an
    // empty cellar.
    ZozazeStore& store = *program.store;
    store.CurrentWine = store.ZozazeFilter;
    store.CurrentWine.setWinery(winery);
    store.CurrentWine.setLabel(label);
    store.CurrentWine.setVariety("Shiraz");
    store.CurrentWine.setTypeFlags(WineRed);
    store.CurrentWine.setVintage(YearToByte(vintage));
    store.CurrentWine.setPeak(YearToByte(vintage + 10));
    // The quantity is narrowed to uint16_t for AddWine. The remaining arguments are the same for
    // every wine these tests add.
    return store.AddWine(static_cast<uint16_t>(quantity), 12, "Rack 1", "750 ml", "01 Jan 2026", 20.0f, "");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The window's plain state

TEST(WindowState, CountdownsFireOnTheirTicks) {
    // Each case pairs a starting countdown with the tick on which the refresh fires, which is the
    // tick whose decrement leaves 2. For example, 5 goes to 4, 3 and then 2 on tick 3, and 3
    // reaches 2 on tick 1. A start of 2 or 0 never fires (firesOnTick 0 means none), yet every
    // start still runs down to zero.
    const struct {
        int start;
        int firesOnTick;
    } cases[] = {{5, 3}, {7, 5}, {10, 8}, {3, 1}, {2, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        WindowState s;
        s.RefreshCountdown = c.start;
        int fired = 0, firedOn = 0;
        // Twelve ticks are enough for the largest start, 10, to reach zero, so the final check
        // holds for every case.
        for (int t = 1; t <= 12; ++t)
            if (s.tick().refresh) {
                ++fired;
                firedOn = t;
            }
        EXPECT_EQ(fired, c.firesOnTick ? 1 : 0);
        EXPECT_EQ(firedOn, c.firesOnTick);
        EXPECT_EQ(s.RefreshCountdown, 0);
    }
}

// Over ten ticks from StartupTicks, startLoader must come out on tick 3 and on no other tick.
TEST(WindowState, TheLoaderStartsOnTheThirdTickOnce) {
    WindowState s;
    s.StartupCountdown = WindowState::StartupTicks;
    std::vector<int> starts;
    for (int t = 1; t <= 10; ++t)
        if (s.tick().startLoader) starts.push_back(t);
    EXPECT_EQ(starts, std::vector<int>{3});
}

// From idle ScheduleRefresh sets 5. One tick leaves 4, and since the countdown is still running
// the next call restarts it at 7. It is set back to 0 before each later call so that the call
// counts as a fresh one again.
TEST(WindowState, ScheduleRefreshStartsAtFiveRestartsAtSevenAndIsQuietInsideTwoGuards) {
    WindowState s;
    s.ScheduleRefresh();
    EXPECT_EQ(s.RefreshCountdown, 5);
    s.tick();
    s.ScheduleRefresh();
    EXPECT_EQ(s.RefreshCountdown, 7);
    s.RefreshCountdown = 0;
    GuardScope outer(s.EditGuard);
    s.ScheduleRefresh(); // one level: code filling fields still lets a refresh be scheduled
    EXPECT_EQ(s.RefreshCountdown, 5);
    s.RefreshCountdown = 0;
    // The outer scope already holds the guard, so this entry is refused and the counter stands at
    // 2. At that depth ScheduleRefresh leaves the countdown at zero.
    GuardScope inner(s.EditGuard);
    EXPECT_FALSE(inner.entered());
    s.ScheduleRefresh();
    EXPECT_EQ(s.RefreshCountdown, 0);
}

// Each scope adds one to the counter and its destructor takes one off. entered() is true only when
// the counter was zero on entry. Once both scopes close the count is back at 0, so a new scope
// gets in again.
TEST(WindowState, GuardsBalanceAndOnlyTheFirstEntryGetsIn) {
    GuardCounter g;
    {
        GuardScope a(g);
        EXPECT_TRUE(a.entered());
        {
            GuardScope b(g);
            EXPECT_FALSE(b.entered());
            EXPECT_EQ(g.value(), 2);
        }
        EXPECT_EQ(g.value(), 1);
    }
    EXPECT_EQ(g.value(), 0);
    GuardScope c(g);
    EXPECT_TRUE(c.entered());
}

// setPageStatus keeps the text for any valid page but returns true only for the current page.
// Pages 7 and -1 are refused and read back as empty.
TEST(WindowState, StatusTextsAreKeptPerPageAndShownOnlyForTheCurrentOne) {
    WindowState s;
    s.CurrentPage = 1;
    EXPECT_TRUE(s.setPageStatus("one", 1));
    EXPECT_FALSE(s.setPageStatus("two", 2));
    EXPECT_FALSE(s.setPageStatus("nowhere", 7));
    EXPECT_FALSE(s.setPageStatus("nowhere", -1));
    EXPECT_EQ(s.pageStatus(2), "two");
    EXPECT_EQ(s.pageStatus(7), "");
}

// ---------------------------------------------------------------------------------------------
// Start

class StartTest : public WindowTest {};

// A first run opens the empty sample cellar on the Wine Reference page. The reference grid holds a
// heading row plus 100 wines, which is 101 rows, and the status text gives the same 100.
TEST_F(StartTest, FirstRunOpensTheSampleCellarAndListsTheReferenceOnTheWineReferencePage) {
    WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
    start();
    // gtest evaluates the streamed message only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(errors.shown.empty()) << errors.shown.front().text;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("The Vintaro Zozaze"));
    EXPECT_EQ(form->CurrentPage(), TMainForm::PageReference);
    EXPECT_EQ(form->WinePages->currentIndex(), TMainForm::PageReference);
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("Sample Zozaze"));
    EXPECT_EQ(program.env.settings.currentCellar(), cellarPath("Sample Zozaze.clr"));
    // The reference list of the page, with its heading, and its status line.
    auto* grid = form->TabSheetRef->StringGridAddWineWines;
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("Vintage"));
    EXPECT_EQ(grid->cell(7, 0), QStringLiteral("Region"));
    EXPECT_EQ(grid->rowCount(), 101);
    EXPECT_TRUE(startsWith(status(), "100 of ")) << status();
    EXPECT_TRUE(status().ends_with(" matching wines displayed")) << status();
    // Today in the purchase field; the authoring controls out of sight.
    EXPECT_EQ(reference().purchased->text(), QStringLiteral("12 Dec 2026"));
    EXPECT_FALSE(form->WinePages->isTabVisible(TMainForm::PageWriter));
    EXPECT_TRUE(form->TabSheetRef->ButtonWrite1->isHidden());
    EXPECT_TRUE(form->TabSheetRef->ButtonWrite2->isHidden());
    // The test expects four start-up ticks still to come after start().
    EXPECT_EQ(form->state().StartupCountdown, 4);
    EXPECT_FALSE(form->actEditUndo->isEnabled());
    EXPECT_EQ(form->UndoButton->toolTip(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(form->TabSheetZozaze->ButtonZozaze->text(), QStringLiteral("Click on a wine"));
    // In a Qt caption, "&&" stands for one literal ampersand, since a single & marks a mnemonic.
    // The hint texts in the page-button test use a single &.
    EXPECT_EQ(form->TabSheetRef->ButtonAddWineSave->text(), QStringLiteral("Enter Winery && Variety"));
}

// The form is built by hand instead of through start(), so the timer can be checked before and
// after FormCreate. Only FormCreate starts it, with an interval of 100 ms.
TEST_F(StartTest, FormCreateStartsTheTimer) {
    WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
    program.startUp(dir.path() + "vintaro");
    form = std::make_unique<TMainForm>(program);
    form->setDialogs(nullptr, &confirm);
    form->setFileDialogs(&files);
    EXPECT_FALSE(form->Timer1->isActive());
    form->FormCreate();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 100);
}

// Every busy cursor shown while opening the missing sample cellar must be restored again, even
// though the opening fails, and the busy depth must return to 0. The display is detached at the
// end because the recording cursor is a local that is destroyed when the test returns, while the
// program lives on in the fixture.
TEST_F(StartTest, OpeningTheLastCellarShowsTheBusyCursorAndRestoresItWhenOpeningFails) {
    RecordingCursor cursor;
    program.busy.setDisplay(&cursor);
    start(); // no sample cellar: it cannot be opened
    EXPECT_GE(cursor.hourglassShown, 1);
    EXPECT_EQ(cursor.restored, cursor.hourglassShown);
    EXPECT_EQ(program.busy.depth(), 0);
    program.busy.setDisplay(nullptr);
}

// A missing last cellar gives one error, with help context 315, and clears the remembered cellar.
// The import action stays disabled until FileNew creates the cellar named by the fake file
// dialog's path.
TEST_F(StartTest, AMissingLastCellarIsReportedOnceAndLeavesTheWindowUsable) {
    start();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].helpContext, 315);
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("The Zozaze is Closed"));
    EXPECT_TRUE(program.env.settings.currentCellar().empty());
    EXPECT_FALSE(form->actImportZozaze->isEnabled());
    // Still a working window: a new cellar can be made.
    files.paths = {cellarPath("New One.clr")};
    form->FileNew();
    EXPECT_EQ(program.env.settings.currentCellar(), cellarPath("New One.clr"));
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("New One"));
    EXPECT_TRUE(form->actImportZozaze->isEnabled());
}

// 600 bytes of 'x' do not form a valid cellar image, so opening fails with help context 313. The
// cellar grid then keeps two rows, the same count the unlisted grids show, and the file on disk is
// not rewritten.
TEST_F(StartTest, ADamagedLastCellarIsReportedAndTheCellarStaysClosed) {
    std::filesystem::create_directories(dir.path() + "Zozazes");
    WriteFileBytes(cellarPath("Sample Zozaze.clr"), std::string(600, 'x'));
    start();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].helpContext, 313);
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("The Zozaze is Closed"));
    EXPECT_TRUE(program.env.settings.currentCellar().empty());
    // The cellar page lists nothing, and the damaged file is left as it was.
    form->ShowPage(TMainForm::PageZozaze);
    EXPECT_EQ(form->TabSheetZozaze->StringGridZozazeWines->rowCount(), 2);
    EXPECT_EQ(ReadFileText(cellarPath("Sample Zozaze.clr")), std::string(600, 'x'));
}

// Each case builds a separate program, directory and window, so the saved page is read by a fresh
// FormCreate. Pages 0 to 2 are restored as saved. Page 3 (Maps), negative values and values past
// the last page open page 1, the Wine Reference page. Both the last page and the report page in
// the settings are rewritten to the page that opened.
TEST_F(StartTest, TheLastPageOfTheSettingsOpensAndAnUnknownOneGivesTheWineReferencePage) {
    const struct {
        int saved;
        int opened;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {-5, 1}, {1000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        TempDir other;
        CopyShippedReference(other.path());
        WriteEmptyCellar(other.path() + "Zozazes/Sample Zozaze.clr");
        FixedClock otherClock({2026, 12, 12, 10, 0, 0, 0});
        Program p(otherClock);
        RecordingErrorDialog quiet;
        p.errors.setDialog(&quiet);
        p.startUp(other.path() + "vintaro");
        p.env.settings.setLastPage(c.saved);
        TMainForm w(p);
        w.setDialogs(nullptr, &confirm);
        w.setFileDialogs(&files);
        w.FormCreate();
        // The window lives on the stack for this case only, so its timer is stopped and no tick
        // reaches it.
        w.Timer1->stop();
        EXPECT_EQ(w.CurrentPage(), c.opened);
        EXPECT_EQ(w.WinePages->currentIndex(), c.opened);
        EXPECT_EQ(p.env.settings.lastPage(), c.opened);
        EXPECT_EQ(p.env.settings.reportPage(), c.opened);
        EXPECT_TRUE(quiet.shown.empty());
    }
}

// The lambda edits the settings before the window reads them. A report flag set to 0 shows
// unchecked, a nonzero flag shows checked, and the flags left alone here (quantity, wine notes)
// are expected checked. The count flag's value 7 appears in the reference vintages field, while
// VintagesPerWine shows as 3. The user label names become captions on both sets of wine fields,
// and the defaults fill their location and bottle-size fields.
TEST_F(StartTest, PreferencesAndUserLabelsComeFromTheSettings) {
    WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
    start([](SettingsRecord& s) {
        s.setZozazeReportFlag(FlagSize, 1);
        s.setZozazeReportFlag(FlagVintage, 0);
        s.setReferenceReportFlag(FlagWineryDetails, 0);
        s.setReferenceReportFlag(FlagCount, 7);
        s.setUserLabel1Name("Bin");
        s.setUserLabel2Name("Format");
        s.setUserLabel1Default("Cellar A");
        s.setUserLabel2Default("Magnum");
        s.setVintagesPerWine(3);
    });
    TPreferencesPage* prefs = form->TabSheet7;
    EXPECT_TRUE(prefs->ChkPrefZozazeSize->isChecked());
    EXPECT_FALSE(prefs->ChkPrefZozazeVintage->isChecked());
    EXPECT_TRUE(prefs->ChkPrefZozazeQty->isChecked());
    EXPECT_FALSE(prefs->ChkPrefRefWineryDetails->isChecked());
    EXPECT_TRUE(prefs->ChkPrefRefWineNotes->isChecked());
    EXPECT_EQ(prefs->sPrefRefVintagesPerWine->text(), QStringLiteral("7"));
    EXPECT_EQ(prefs->PrefVintages->text(), QStringLiteral("3"));
    for (TWineFields* f : {&zozaze(), &reference()}) {
        EXPECT_EQ(f->label1->text(), QStringLiteral("Bin"));
        EXPECT_EQ(f->label2->text(), QStringLiteral("Format"));
        EXPECT_EQ(f->location->text(), QStringLiteral("Cellar A"));
        EXPECT_EQ(f->bottleSize->text(), QStringLiteral("Magnum"));
    }
    EXPECT_EQ(prefs->sLabel1Name->text(), QStringLiteral("Bin"));
    EXPECT_EQ(prefs->sLabel2Default->text(), QStringLiteral("Magnum"));
}

// ---------------------------------------------------------------------------------------------
// Pages and the status line

class PagesTest : public WindowTest {
protected:
    // Every test of this fixture starts with an empty sample cellar on disk, so start() opens it
    // without an error.
    PagesTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }
};

// Pages 3 and 4 (Maps and Preferences) hide the status line. Each list page shows its own text
// again on its return. The Winery page is listed on its first visit, and its text must come back
// unchanged later, which shows it is not listed a second time.
TEST_F(PagesTest, MapsAndPreferencesHideTheStatusLineAndEachListPageShowsItsOwnText) {
    start();
    form->MainUpdateStatus("reference text", TMainForm::PageReference);
    const struct {
        int page;
        bool lineShown;
    } steps[] = {{3, false}, {4, false}, {1, true}, {2, true}, {3, false}, {2, true}, {0, true}};
    std::string winery;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page);
        form->WinePages->setCurrentIndex(step.page);
        EXPECT_EQ(form->CurrentPage(), step.page);
        EXPECT_EQ(!form->StatusLine->isHidden(), step.lineShown);
        if (step.page == 1) {
            EXPECT_EQ(status(), "reference text");
        }
        if (step.page == 2) {
            if (winery.empty()) winery = status();
            EXPECT_EQ(status(), winery); // listed once, shown again unchanged
            EXPECT_TRUE(startsWith(winery, "100 of ")) << winery;
        }
    }
    // The settings remember the last list page, not the Maps or Preferences page.
    EXPECT_EQ(program.env.settings.lastPage(), 0);
    form->WinePages->setCurrentIndex(4);
    EXPECT_EQ(program.env.settings.lastPage(), 0);
    EXPECT_EQ(program.env.settings.reportPage(), 0);
}

// A status written for a page that is not current is stored without being shown. ShowStatus
// changes only the current page's text, so on the way back the Wine Reference page still shows its
// earlier text.
TEST_F(PagesTest, AStatusWrittenForAnotherPageShowsWhenThatPageBecomesCurrent) {
    start();
    form->ShowPage(TMainForm::PageWinery);
    form->ShowPage(TMainForm::PageReference);
    const std::string before = status();
    form->MainUpdateStatus("for the winery page", TMainForm::PageWinery);
    EXPECT_EQ(status(), before);
    form->ShowPage(TMainForm::PageWinery);
    EXPECT_EQ(status(), "for the winery page");
    form->ShowStatus("");
    EXPECT_EQ(status(), "");
    form->ShowPage(TMainForm::PageReference);
    EXPECT_EQ(status(), before);
}

// Before a list page is first shown its grid holds headings only, two rows. After the first
// showing the Winery grid holds 101 rows. The empty cellar reports zero wines and a zero value,
// with the amount padded to a fixed width.
TEST_F(PagesTest, EachListPageIsListedTheFirstTimeItIsShown) {
    start();
    auto* cellar = form->TabSheetZozaze->StringGridZozazeWines;
    auto* winery = form->TabSheet3->StringGridWineryWines;
    EXPECT_EQ(winery->rowCount(), 2); // headings only until the page is shown
    form->ShowPage(TMainForm::PageWinery);
    EXPECT_EQ(winery->rowCount(), 101);
    EXPECT_EQ(winery->cell(4, 0), QStringLiteral("Winery"));
    form->ShowPage(TMainForm::PageZozaze);
    EXPECT_EQ(cellar->cell(11, 0), QStringLiteral("Stock"));
    EXPECT_EQ(status(), "0 matching wines displayed  (0 bottles valued at $    0.00)");
}

// ---------------------------------------------------------------------------------------------
// Guards

class GuardsTest : public WindowTest {
protected:
    // The fixture writes the sample cellar so that start() succeeds.
    GuardsTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }

    // A wine shown on the Wine Reference page and not yet added.
    void showReferenceWine(const QString& vintage) {
        reference().winery->setEditText(QStringLiteral("Wilga Gully"));
        reference().variety->setEditText(QStringLiteral("Semillon"));
        reference().vintage->setText(vintage);
        // The state is set directly. Typing into the fields alone does not make a wine count as
        // displayed until a refresh runs.
        form->state().AddWinePageState = AddWineState::Displayed;
    }
    void modifyZozazeRecord() {
        // The state is set before the text changes, and the guard test later checks both the state
        // and the field.
        form->state().ZozazePageState = ZozazeState::Modified;
        zozaze().location->setText(QStringLiteral("Rack 9"));
    }
};

// The commands are called through member pointers so that one loop can drive the same three rounds
// of answers for each. The answer lists feed the fake confirm dialog in order.
TEST_F(GuardsTest, BothGuardsAskInOrderAndCancelStopsTheCommand) {
    start();
    const struct {
        const char* name;
        void (TMainForm::*command)();
        bool zozazeGuard; // the cellar question is asked too
    } commands[] = {
        {"FileNew", &TMainForm::FileNew, true},
        {"FileOpen", &TMainForm::FileOpen, true},
        {"ImportZozazeClick", &TMainForm::ImportZozazeClick, true},
        {"FileSaveAs", &TMainForm::FileSaveAs, false},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // Cancel in the first question: nothing else is asked, nothing changes, no dialog opens.
        showReferenceWine(QStringLiteral("2010"));
        // Every command starts with both a displayed reference wine and an edited cellar record,
        // so each guard has something to protect.
        modifyZozazeRecord();
        confirm.asked.clear();
        files.requests.clear();
        confirm.answers = {false};
        (form.get()->*c.command)();
        EXPECT_EQ(confirm.asked, std::vector<std::string>{AddWineQuestion});
        EXPECT_TRUE(files.requests.empty());
        EXPECT_EQ(form->state().AddWinePageState, AddWineState::Displayed);
        EXPECT_EQ(reference().winery->currentText(), QStringLiteral("Wilga Gully"));
        EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Modified);

        // OK, then Cancel in the second: the reference fields are cleared, the cellar record stays.
        confirm.asked.clear();
        // The second round answers OK to the reference question, which clears the reference fields
        // and state, and then Cancel to the cellar question.
        confirm.answers = {true, false};
        (form.get()->*c.command)();
        EXPECT_EQ(form->state().AddWinePageState, AddWineState::None);
        EXPECT_EQ(reference().winery->currentText(), QString());
        EXPECT_EQ(reference().vintage->text(), QString());
        if (c.zozazeGuard) {
            EXPECT_EQ(confirm.asked, (std::vector<std::string>{AddWineQuestion, ZozazeQuestion}));
            EXPECT_TRUE(files.requests.empty());
            EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Modified);
            EXPECT_EQ(zozaze().location->text(), QStringLiteral("Rack 9"));
        } else {
            // Save as keeps an edited cellar record: only the reference question is asked.
            EXPECT_EQ(confirm.asked, std::vector<std::string>{AddWineQuestion});
            EXPECT_EQ(files.requests.size(), 1u);
        }

        // Both OK: the command goes on to its dialog (cancelled here).
        if (!c.zozazeGuard) continue;
        showReferenceWine(QStringLiteral("2010"));
        confirm.asked.clear();
        confirm.answers = {true, true};
        (form.get()->*c.command)();
        EXPECT_EQ(confirm.asked, (std::vector<std::string>{AddWineQuestion, ZozazeQuestion}));
        EXPECT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(form->state().ZozazePageState, ZozazeState::None);
        EXPECT_EQ(zozaze().location->text(), QString());
    }
}

// The reference question is asked only when the vintage field reads as a year from 1900 to 2100
// inclusive. An empty field, 1899, 2101 or letters go straight to the file dialog and leave the
// state at Displayed.
TEST_F(GuardsTest, AVintageOutsideTheYearsAsksNothing) {
    start();
    for (const QString& vintage : {QString(), QStringLiteral("1899"), QStringLiteral("2101"), QStringLiteral("abc")}) {
        SCOPED_TRACE(vintage.toStdString());
        showReferenceWine(vintage);
        confirm.asked.clear();
        files.requests.clear();
        form->FileNew();
        EXPECT_TRUE(confirm.asked.empty());
        EXPECT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(form->state().AddWinePageState, AddWineState::Displayed);
    }
    // 1900 and 2100 are years.
    for (const QString& vintage : {QStringLiteral("1900"), QStringLiteral("2100")}) {
        showReferenceWine(vintage);
        confirm.asked.clear();
        confirm.answers = {false};
        form->FileNew();
        EXPECT_EQ(confirm.asked, std::vector<std::string>{AddWineQuestion});
    }
}

// With Cancel on the cellar question, FileExit must leave the window open. Calling close()
// directly runs neither guard, even with the cellar record edited.
TEST_F(GuardsTest, ExitRunsBothGuardsButClosingTheWindowAsksNothing) {
    start();
    showReferenceWine(QStringLiteral("2010"));
    modifyZozazeRecord();
    confirm.answers = {true, false};
    form->FileExit();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(confirm.asked, (std::vector<std::string>{AddWineQuestion, ZozazeQuestion}));

    modifyZozazeRecord();
    confirm.asked.clear();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(confirm.asked.empty());
}

// Export opens its file dialog without either question, although both pages hold unsaved work.
TEST_F(GuardsTest, ExportAsksNothing) {
    start();
    showReferenceWine(QStringLiteral("2010"));
    modifyZozazeRecord();
    form->ExportClick();
    EXPECT_TRUE(confirm.asked.empty());
    EXPECT_EQ(files.requests.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Page buttons

TEST_F(PagesTest, PageButtonsFollowThePageStates) {
    // The cellar button's caption and tooltip are always the same text. The button and the memo
    // are enabled together, and both are disabled only in the None state.
    start();
    const struct {
        ZozazeState state;
        const char* caption;
        bool enabled;
    } zozazeCases[] = {
        {ZozazeState::None, "Click on a wine", false},
        {ZozazeState::Selected, "Uncork a Bottle", true},
        {ZozazeState::Modified, "Save Wine details", true},
    };
    for (const auto& c : zozazeCases) {
        SCOPED_TRACE(c.caption);
        form->state().ZozazePageState = c.state;
        form->UpdateActionButtons();
        QPushButton* b = form->TabSheetZozaze->ButtonZozaze;
        EXPECT_EQ(b->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.caption));
        EXPECT_EQ(b->isEnabled(), c.enabled);
        EXPECT_EQ(form->TabSheetZozaze->ZozazeMemo->isEnabled(), c.enabled);
    }

    // The Add button is enabled only in the first case: an open cellar, Displayed, and both winery
    // and variety filled. With the cellar closed, filled fields give "Wine Saved" and empty fields
    // give the prompt, so a missing field is checked before the open cellar is.
    const struct {
        bool open;
        AddWineState state;
        const char* winery;
        const char* variety;
        const char* caption;
        const char* hint;
        bool enabled;
    } addCases[] = {
        {true, AddWineState::Displayed, "Wilga Gully", "Semillon", "Add wine to Zozaze", "Add wine to Zozaze", true},
        {true, AddWineState::Saved, "Wilga Gully", "Semillon", "Wine Saved", "Wine Saved", false},
        {true, AddWineState::None, "Wilga Gully", "", "Enter Winery && Variety", "Enter Winery & Variety", false},
        {true, AddWineState::None, "", "Semillon", "Enter Winery && Variety", "Enter Winery & Variety", false},
        {false, AddWineState::Displayed, "Wilga Gully", "Semillon", "Wine Saved", "Wine Saved", false},
        {false, AddWineState::Displayed, "", "", "Enter Winery && Variety", "Enter Winery & Variety", false},
    };
    for (const auto& c : addCases) {
        SCOPED_TRACE(c.caption);
        // OpenZozaze with an empty path closes the cellar. Nothing reopens it, so the closed cases
        // must come last.
        if (!c.open && program.store->isOpen()) program.store->OpenZozaze("");
        reference().winery->setEditText(QString::fromLatin1(c.winery));
        reference().variety->setEditText(QString::fromLatin1(c.variety));
        form->state().AddWinePageState = c.state;
        form->UpdateActionButtons();
        QPushButton* b = form->TabSheetRef->ButtonAddWineSave;
        EXPECT_EQ(b->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.hint));
        EXPECT_EQ(b->isEnabled(), c.enabled);
    }
}

// Each case starts from Saved and lets the refresh recompute the state. A filled variety together
// with a filled winery or label gives Displayed. An empty variety, or an empty winery and label
// together, gives None. Ten ticks cover any countdown a field schedules.
TEST_F(PagesTest, TheRefreshRecomputesTheAddWineState) {
    start();
    const struct {
        const char* winery;
        const char* label;
        const char* variety;
        AddWineState state;
    } cases[] = {
        {"Wilga Gully", "", "Semillon", AddWineState::Displayed},
        {"", "1896 Vines", "Semillon", AddWineState::Displayed},
        {"Wilga Gully", "1896 Vines", "", AddWineState::None},
        {"", "", "Semillon", AddWineState::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variety);
        reference().winery->setEditText(QString::fromLatin1(c.winery));
        reference().label->setEditText(QString::fromLatin1(c.label));
        reference().variety->setEditText(QString::fromLatin1(c.variety));
        form->state().AddWinePageState = AddWineState::Saved;
        tick(10);
        EXPECT_EQ(form->state().AddWinePageState, c.state);
    }
}

// ---------------------------------------------------------------------------------------------
// The deferred re-listing

class RefreshTest : public WindowTest {
protected:
    RefreshTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }
};

// A user's edit schedules 5. The countdown is 4 and then 3 after two ticks, so the old text stays,
// and the third tick brings it to 2 and re-lists. No wine matches, so the grid keeps only its two
// rows.
TEST_F(RefreshTest, AChangeReListsOnTheThirdTick) {
    start();
    ASSERT_EQ(form->CurrentPage(), TMainForm::PageReference);
    form->MainUpdateStatus("before", TMainForm::PageReference);
    reference().winery->setEditText(QStringLiteral("Nobody Here"));
    EXPECT_EQ(form->state().RefreshCountdown, 5);
    tick(2);
    EXPECT_EQ(status(), "before");
    tick();
    EXPECT_EQ(status(), "0 matching wines displayed");
    EXPECT_EQ(form->TabSheetRef->StringGridAddWineWines->rowCount(), 2);
    // The selection is remembered as the page's filter.
    EXPECT_EQ(form->lists().PageFilters[TMainForm::PageReference].winery(), "Nobody Here");
}

// The first letter schedules 5, and each later letter restarts the countdown at 7 because it is
// still running. After the last letter and its tick the countdown is 6. Three more ticks bring it
// to 3 with the text unchanged, and the next tick brings it to 2 and re-lists.
TEST_F(RefreshTest, FiveChangesATickApartReListOnceFiveTicksAfterTheLast) {
    start();
    form->MainUpdateStatus("marker", TMainForm::PageReference);
    const QString typed = QStringLiteral("Wilga");
    for (int i = 1; i <= typed.size(); ++i) {
        reference().winery->setEditText(typed.left(i));
        tick();
        EXPECT_EQ(status(), "marker") << i;
    }
    // The last change restarted the count at 7; one tick has passed since.
    tick(3);
    EXPECT_EQ(status(), "marker");
    tick();
    EXPECT_NE(status(), "marker");
    EXPECT_TRUE(status().ends_with(" matching wines displayed")) << status();
    for (int r = 1; r < form->TabSheetRef->StringGridAddWineWines->rowCount(); ++r)
        EXPECT_TRUE(form->TabSheetRef->StringGridAddWineWines->cell(4, r).startsWith(QStringLiteral("Wilga"))) << r;
    // Nothing more is due.
    form->MainUpdateStatus("after", TMainForm::PageReference);
    tick(10);
    EXPECT_EQ(status(), "after");
}

// The value field schedules 10, so the re-listing happens on the eighth tick, when 10 has come
// down to 2.
TEST_F(RefreshTest, TheValueFieldWaitsEightTicks) {
    start();
    form->MainUpdateStatus("marker", TMainForm::PageReference);
    reference().value->setText(QStringLiteral("25"));
    EXPECT_EQ(form->state().RefreshCountdown, 10);
    tick(7);
    EXPECT_EQ(status(), "marker");
    tick();
    EXPECT_NE(status(), "marker");
}

// A direct ScheduleRefresh under one guard level still schedules. Field edits made while the guard
// is held, however, leave the countdown at zero on both pages.
TEST_F(RefreshTest, ChangesMadeByTheProgramInsideTheGuardScheduleNothing) {
    start();
    {
        GuardScope filling(form->state().EditGuard);
        reference().winery->setEditText(QStringLiteral("Wilga"));
        reference().merit->setText(QStringLiteral("150"));
        zozaze().winery->setEditText(QStringLiteral("Wilga"));
    }
    EXPECT_EQ(form->state().RefreshCountdown, 0);
    EXPECT_EQ(reference().merit->text(), QStringLiteral("150")); // the clamp is the user's typing's
}

// Two wines give the cellar list something to narrow. Each case makes one change on its page,
// checks that it scheduled a countdown, ticks past it, and then checks the re-listed grid and
// status.
TEST_F(RefreshTest, TheSelectionFieldsOfEachListPageReList) {
    start();
    addWine(program, "Wilga Gully", "The Tinker", 2018, 6);
    addWine(program, "Moonah Flat Estate", "Old Block", 2019, 3);
    struct Case {
        int page;
        std::function<void()> change;
        std::function<void()> check;
    };
    auto* cellar = form->TabSheetZozaze->StringGridZozazeWines;
    auto* wineries = form->TabSheet3->StringGridWineryWines;
    const Case cases[] = {
        {TMainForm::PageZozaze, [&] { zozaze().winery->setEditText(QStringLiteral("moon")); },
         [&] {
             EXPECT_EQ(cellar->rowCount(), 2);
             EXPECT_EQ(cellar->cell(4, 1), QStringLiteral("Moonah Flat Estate"));
             EXPECT_TRUE(startsWith(status(), "1 matching wines displayed  (3 bottles valued at $")) << status();
         }},
        {TMainForm::PageZozaze, [&] { QTest::mouseClick(zozaze().red, Qt::LeftButton); },
         [&] { EXPECT_EQ(status(), "0 matching wines displayed  (0 bottles valued at $    0.00)"); }},
        {TMainForm::PageZozaze, [&] { form->ButtonZozazeClearFieldsClick(); },
         [&] { EXPECT_EQ(cellar->rowCount(), 3); }},
        {TMainForm::PageWinery, [&] { form->TabSheet3->sWineryWinery->setEditText(QStringLiteral("Wilga")); },
         [&] {
             for (int r = 1; r < wineries->rowCount(); ++r)
                 EXPECT_TRUE(wineries->cell(4, r).startsWith(QStringLiteral("Wilga")));
             EXPECT_EQ(form->lists().PageFilters[TMainForm::PageWinery].winery(), "Wilga");
         }},
        {TMainForm::PageWinery, [&] { form->WineryRefClearButtonClick(); },
         [&] { EXPECT_EQ(wineries->rowCount(), 101); }},
    };
    for (const Case& c : cases) {
        form->ShowPage(c.page);
        // The notes are filled before every change so the Winery cases can show that a re-listing
        // empties them.
        form->TabSheet3->MemoWineryWine->setPlainText(QStringLiteral("old notes"));
        c.change();
        EXPECT_GT(form->state().RefreshCountdown, 0);
        tick(10);
        c.check();
        if (c.page == TMainForm::PageWinery) {
            EXPECT_TRUE(form->TabSheet3->MemoWineryWine->toPlainText().isEmpty());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Column widths

TEST_F(PagesTest, AClickOnAGridCarriesItsColumnWidthsToTheOtherGridsAndTheNameColumnsFill) {
    // The window is enlarged and its events are processed so the grids have their real viewport
    // sizes before any width is measured. The click carries the clicked grid's widths to the other
    // grids, and the ratio of column 4 to column 5 is the same in each within 0.02.
    start();
    form->resize(1200, 700);
    form->ShowPage(TMainForm::PageReference);
    processEvents();
    TStringAlignGrid* ref = form->TabSheetRef->StringGridAddWineWines;
    TStringAlignGrid* cellar = form->TabSheetZozaze->StringGridZozazeWines;
    TStringAlignGrid* winery = form->TabSheet3->StringGridWineryWines;
    ref->setColumnWidth(4, 300);
    QTest::mouseClick(ref->viewport(), Qt::LeftButton, {}, ref->cellRect(2, 1).center() - ref->viewport()->pos());
    // The widened Winery column carries over: in every grid it is wider than the Label column by
    // the same proportion.
    const double ratio = double(ref->columnWidth(4)) / ref->columnWidth(5);
    EXPECT_GT(ratio, 1.2);
    EXPECT_NEAR(double(cellar->columnWidth(4)) / cellar->columnWidth(5), ratio, 0.02);
    EXPECT_NEAR(double(winery->columnWidth(4)) / winery->columnWidth(5), ratio, 0.02);
    // The grid that was clicked fills its width through its name columns.
    int sum = 0;
    for (int c = 0; c < ref->columnCount(); ++c)
        sum += ref->columnWidth(c);
    EXPECT_EQ(sum, ref->viewport()->width());
    // The filling is not stored: a second click leaves the stored widths as they were.
    const int stored = program.env.settings.columnWidth(10);
    const int storedWinery = program.env.settings.columnWidth(4);
    QTest::mouseClick(ref->viewport(), Qt::LeftButton, {}, ref->cellRect(2, 1).center() - ref->viewport()->pos());
    EXPECT_EQ(program.env.settings.columnWidth(10), stored);
    EXPECT_EQ(program.env.settings.columnWidth(4), storedWinery);
}

// Stored widths of 0 and -40 are raised to at least 4 pixels, and 1000000 is cut to at most 5000,
// so no column vanishes or runs far off the screen.
TEST_F(PagesTest, WidthsFromADamagedSettingsFileStayUsable) {
    start([](SettingsRecord& s) {
        s.setColumnWidth(0, 0);
        s.setColumnWidth(1, -40);
        s.setColumnWidth(2, 1000000);
    });
    TStringAlignGrid* cellar = form->TabSheetZozaze->StringGridZozazeWines;
    EXPECT_GE(cellar->columnWidth(0), 4);
    EXPECT_GE(cellar->columnWidth(1), 4);
    EXPECT_LE(cellar->columnWidth(2), 5000);
}

// ---------------------------------------------------------------------------------------------
// Ageing label

TEST_F(PagesTest, TheAgeingLabelShowsTheStatusOfTheWinesYears) {
    // With age = 2026 - vintage and span = peak - vintage, the table fits this rule: improving
    // while age < 0.6 × span, declining once age > 1.5 × span, and drink now in between. For
    // example 2020/2031 gives age 6 < 6.6 and is improving. 2026/2026 gives 0 against 0 and is
    // drink now, and a future vintage is improving.
    start(); // current year 2026
    QLabel* label = form->TabSheetZozaze->LblZozazeWineAge;
    const struct {
        int vintage, peak;
        const char* text;
        QColor background, font;
    } cases[] = {
        {2024, 2035, "IMPROVING", QColor(0, 128, 0), Qt::white},
        {2020, 2030, "DRINK NOW", Qt::white, Qt::black},
        {2014, 2022, "DRINK NOW", Qt::white, Qt::black}, // age 12 = 1.5 x span 8 is still ready
        {2014, 2021, "DECLINING", QColor(255, 0, 0), Qt::white},
        {2016, 2026, "DRINK NOW", Qt::white, Qt::black}, // age 10 > 0.6 x span 10 is no longer improving
        {2020, 2031, "IMPROVING", QColor(0, 128, 0), Qt::white},
        {2000, 2005, "DECLINING", QColor(255, 0, 0), Qt::white},
        {2026, 2026, "DRINK NOW", Qt::white, Qt::black},
        {2030, 2040, "IMPROVING", QColor(0, 128, 0), Qt::white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        form->ShowZozazeWineAge(YearToByte(c.vintage), YearToByte(c.peak));
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(label->palette().color(QPalette::Window), c.background);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.font);
    }
    // No peak: empty on silver, the font as it was.
    form->ShowZozazeWineAge(YearToByte(2000), NoYear);
    EXPECT_EQ(label->text(), QString());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    form->ShowZozazeWineAge(YearToByte(2000), YearToByte(2005));
    // Clearing the cellar fields also resets the label, even after a declining wine had coloured
    // it.
    form->ButtonZozazeClearFieldsClick();
    EXPECT_EQ(label->text(), QString());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

// ---------------------------------------------------------------------------------------------
// Undo, help, print, About

TEST_F(PagesTest, UndoShowsItsStepOnTheButtonAndTakesTheLastAddBack) {
    // The add is recorded as an undo step whose description appears in the button's tooltip.
    // Undoing it sets the slot's stock to 0, and the cellar is saved at once.
    start();
    form->ShowPage(TMainForm::PageZozaze);
    const int slot = addWine(program, "Wilga Gully", "The Tinker", 2018, 6);
    ASSERT_EQ(slot, 1);
    EXPECT_TRUE(form->actEditUndo->isEnabled());
    EXPECT_TRUE(form->UndoButton->isEnabled());
    EXPECT_EQ(fromQ(form->UndoButton->toolTip()), "Oops...Undo \"Add 2018 Wilga Gully The Tinker Shiraz\"");
    form->EditUndo();
    EXPECT_FALSE(form->actEditUndo->isEnabled());
    EXPECT_EQ(form->UndoButton->toolTip(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(program.store->slot(1).quantity(), 0);
    // Saved at once: the file holds the record with no stock.
    EXPECT_FALSE(program.store->ZozazeModified);
    // The file is read back to show that undoing an add keeps the record, one record with quantity
    // 0, rather than removing it.
    ZozazeHeader header;
    auto table = std::make_unique<ZozazeTable>();
    const std::string image = ReadFileText(cellarPath("Sample Zozaze.clr"));
    ASSERT_EQ(ReadZozazeImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, header, *table),
              ZozazeImageError::None);
    EXPECT_EQ(header.recordCount(), 1);
    EXPECT_EQ((*table)[1].quantity(), 0);
}

TEST_F(PagesTest, UndoClearsTheFieldsOfTheShownRecordOrRefillsTheLogAndTheList) {
    start();
    form->ShowPage(TMainForm::PageZozaze);
    const int tinker = addWine(program, "Wilga Gully", "The Tinker", 2018, 6);
    const int drover = addWine(program, "Tin Kettle Corner", "The Drover", 2022, 4);

    // The uncorked wine is the one shown: its fields are cleared.
    program.undo->UndoSaveUncork(tinker);
    // The uncork being undone is on the record shown in the fields, so the undo clears the fields
    // and resets the page state and record index.
    form->setZozazeRecordIndex(tinker);
    form->state().ZozazePageState = ZozazeState::Selected;
    {
        // The field is filled under the guard so no refresh is scheduled, and the later checks see
        // only what the undo did.
        GuardScope loading(form->state().EditGuard);
        zozaze().winery->setEditText(QStringLiteral("Wilga Gully"));
    }
    form->EditUndo();
    EXPECT_EQ(zozaze().winery->currentText(), QString());
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::None);
    EXPECT_EQ(form->zozazeRecordIndex(), 0);

    // Another wine is shown: the stock log shows the undone wine's history and the list is rebuilt.
    program.undo->UndoSaveUncork(drover);
    // The undone wine is not the one shown. The stock log instead shows the history of the undone
    // wine, and the list is rebuilt with both wines: a heading row plus two rows.
    form->setZozazeRecordIndex(tinker);
    form->MainUpdateStatus("marker", TMainForm::PageZozaze);
    form->EditUndo();
    EXPECT_TRUE(form->TabSheetZozaze->MemoZozazeLog->toPlainText().contains(QStringLiteral("Bottles added at")));
    EXPECT_TRUE(startsWith(status(), "2 matching wines displayed")) << status();
    EXPECT_EQ(form->TabSheetZozaze->StringGridZozazeWines->rowCount(), 3);
}

TEST_F(PagesTest, HelpCommandsOpenTheirTopics) {
    // The help file is copied into the program directory so that the help window can open its
    // topics.
    std::filesystem::copy_file(VINTARO_HELP_FILE, dir.path() + "vintaro.hlp");
    start();
    THelpWindow* help = form->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    const struct {
        void (TMainForm::*command)();
        const char* topic;
    } cases[] = {
        {&TMainForm::HelpGlossary, "GlossaryofWineTerms"},
        {&TMainForm::HelpInformation, "Informationaboutawine"},
        {&TMainForm::HelpHowToUse, THelpWindow::HelpOnHelpTopic},
        {&TMainForm::HelpContents, "Contents"},
    };
    // Topics are compared without case. The help window is created once and reused, so each
    // command only changes the topic it shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        (form.get()->*c.command)();
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->currentTopic().toLower(), QString::fromLatin1(c.topic).toLower());
    }
    form->HelpSearch();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(form->helpWindow(), help); // one window for the run
    EXPECT_TRUE(errors.shown.empty());
    // An error's help context opens the topic "Error" followed by that number.
    help->showContext(315);
    EXPECT_EQ(help->currentTopic(), QStringLiteral("Error315"));
}

TEST_F(PagesTest, AboutShowsModallyWithTheProductTitleAndVersion) {
    start();
    TAboutBox about(form.get());
    form->setDialogs(&about, &confirm);
    QString caption, version;
    bool modal = false;
    // The single-shot timer runs inside the modal loop that HelpAbout starts. It reads the box's
    // state and accepts it, which lets HelpAbout return.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        ASSERT_EQ(shown, &about);
        modal = shown->isModal();
        caption = shown->windowTitle();
        version = shown->VersionLabel->text();
        shown->accept();
    });
    form->HelpAbout();
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, QStringLiteral("The Vintaro Zozaze"));
    EXPECT_TRUE(version.contains(QString::fromUtf8(VintaroVersion))) << version.toStdString();
    // The box is a local, so the form is pointed away from it before it is destroyed at the end of
    // the test.
    form->setDialogs(nullptr, &confirm);
}

// On Maps and Preferences, both print commands answer with the refusal text through the confirm
// dialog and never open a printer dialog.
TEST_F(PagesTest, PrintingIsRefusedOnPagesWithoutAReport) {
    start();
    for (int page : {TMainForm::PageMaps, TMainForm::PagePreferences}) {
        SCOPED_TRACE(page);
        form->ShowPage(page);
        for (void (TMainForm::*command)() : {&TMainForm::FilePrint, &TMainForm::PreviewButtonClick}) {
            confirm.asked.clear();
            (form.get()->*command)();
            EXPECT_EQ(confirm.asked, std::vector<std::string>{"Sorry, There is nothing to print on this page"});
        }
    }
    EXPECT_EQ(files.printDialogs, 0);
    // On a list page the printer dialog comes first; cancelling it prints nothing.
    form->ShowPage(TMainForm::PageReference);
    confirm.asked.clear();
    form->FilePrint();
    EXPECT_EQ(files.printDialogs, 1);
    EXPECT_TRUE(confirm.asked.empty());
    form->FilePrintSetup();
    EXPECT_EQ(files.setupDialogs, 1);
}

// ---------------------------------------------------------------------------------------------
// The way out

TEST_F(PagesTest, ExitClosesTheWindowAndShutDownSavesTheCellarAndTheSettingsOnce) {
    // The sample cellar stands for a first run, so FileNew makes a separate cellar for this test.
    // The test adds a wine to it and ends on the Winery page.
    start();
    // The sample cellar stands for a first run in the settings; this test needs a cellar of its own.
    files.paths = {cellarPath("Mine.clr")};
    form->FileNew();
    form->ShowPage(TMainForm::PageWinery);
    addWine(program, "Wilga Gully", "The Tinker", 2018, 6);
    ASSERT_TRUE(program.store->ZozazeModified);
    // The settings file is removed so the test can see whether anything writes it again.
    std::filesystem::remove(dir.path() + "Vintaro.reg");
    form->FileExit();
    EXPECT_FALSE(form->isVisible());
    // The window does not write anything itself; the program's shut-down does, once.
    EXPECT_TRUE(program.store->ZozazeModified);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "Vintaro.reg"));
    // The window is destroyed before shut-down. Shut-down then saves the cellar and writes the
    // settings file with the size the test expects.
    form.reset();
    program.shutDown(0);
    EXPECT_FALSE(program.store->ZozazeModified);
    EXPECT_EQ(FileSize(dir.path() + "Vintaro.reg"), 982);
    // A fresh Environment reads the settings back, so the remembered page and cellar are checked
    // from the disk and not from memory.
    Environment reread(clock, program.log, program.errors);
    reread.SetUpEnvironment(dir.path() + "vintaro", "test", false);
    EXPECT_EQ(reread.settings.lastPage(), TMainForm::PageWinery);
    EXPECT_EQ(reread.settings.currentCellar(), cellarPath("Mine.clr"));
    ZozazeHeader header;
    auto table = std::make_unique<ZozazeTable>();
    const std::string image = ReadFileText(cellarPath("Mine.clr"));
    ASSERT_EQ(ReadZozazeImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, header, *table),
              ZozazeImageError::None);
    EXPECT_EQ(header.recordCount(), 1);
    EXPECT_EQ((*table)[1].quantity(), 6);
    // A second shut-down (the fixture's) writes nothing again.
    std::filesystem::remove(dir.path() + "Vintaro.reg");
    program.shutDown(0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "Vintaro.reg"));
}
