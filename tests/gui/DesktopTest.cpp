// What a desktop user expects of the main window: the standard keys with real key events, F1 for
// the page in front, one help title, the minimum size kept without a window manager, name columns
// that take the room, detail fields that show the start of a name and tool tips for cut cells.

#include "WindowFixture.h"
#include "services/qt/ProgramIcon.h"
#include "window/AboutBox.h"
#include "window/ColumnFit.h"
#include "window/HelpWindow.h"
#include "window/QtText.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineFields.h"
#include "window/ZozazePage.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <filesystem>
#include <numeric>

namespace {

constexpr const char* kLongWinery = "Lawrence's Station Vineyards";

// Adds a wine to the open cellar through the store, as the Wine Reference page does.
int addWine(Program& program, const char* winery, int quantity) {
    ZozazeStore& store = *program.store;
    store.CurrentWine = store.ZozazeFilter;
    store.CurrentWine.setWinery(winery);
    store.CurrentWine.setLabel("Old Block");
    store.CurrentWine.setVariety("Shiraz");
    store.CurrentWine.setRegion("AUS SA Barossa Valley");
    store.CurrentWine.setTypeFlags(WineRed);
    store.CurrentWine.setVintage(YearToByte(2019));
    store.CurrentWine.setPeak(YearToByte(2029));
    return store.AddWine(static_cast<uint16_t>(quantity), 12, "Rack 1", "750 ml", "01 Jan 2026", 20.0f, "");
}

int columnSum(const TStringAlignGrid& grid) {
    int sum = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        sum += grid.columnWidth(c);
    return sum;
}

class DesktopTest : public WindowTest {
protected:
    DesktopTest() {
        WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
        std::filesystem::copy_file(VINTARO_HELP_FILE, dir.path() + "vintaro.hlp");
    }
    // Starts the window as the active window, as a user sees it, with a wine in the cellar listed.
    void startActive() {
        start();
        addWine(program, kLongWinery, 6);
        form->ShowPage(TMainForm::PageZozaze);
        form->ButtonZozazeClearFieldsClick();
        tick(10);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    TStringAlignGrid* cellarGrid() const { return form->TabSheetZozaze->StringGridZozazeWines; }
    // A key pressed while the cellar list has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        cellarGrid()->setFocus();
        QTest::keyClick(cellarGrid(), static_cast<Qt::Key>(key), modifiers);
        processEvents();
    }
    void clickRow(int row) {
        TStringAlignGrid* g = cellarGrid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, row).center() - g->viewport()->pos());
    }
    int stock() const { return program.store->slot(1).quantity(); }
};

} // namespace

TEST_F(DesktopTest, StandardKeysRunTheirCommands) {
    startActive();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* title;
    } dialogs[] = {
        {Qt::Key_N, Qt::ControlModifier, "Create a New Zozaze"},
        {Qt::Key_O, Qt::ControlModifier, "Open a Zozaze"},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "Save as Zozaze"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.title);
        const size_t before = files.requests.size();
        press(d.key, d.modifiers); // the dialogs are cancelled
        ASSERT_EQ(files.requests.size(), before + 1);
        EXPECT_EQ(files.requests.back().title, d.title);
    }
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(files.printDialogs, 1);

    // The menu keeps its underlined letters and shows the keys.
    EXPECT_EQ(form->actFileNew->text(), QStringLiteral("&New Zozaze"));
    EXPECT_FALSE(form->actFileNew->shortcut().isEmpty());
    EXPECT_EQ(form->actFileExit->text(), QStringLiteral("E&xit"));

    // Ctrl+Z undoes an uncorked bottle.
    clickRow(1);
    ASSERT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    QTest::mouseClick(form->TabSheetZozaze->ButtonZozaze, Qt::LeftButton);
    ASSERT_EQ(stock(), 5);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stock(), 6);

    EXPECT_TRUE(errors.shown.empty());
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DesktopTest, CtrlSSavesEditedDetailsAndNeverUncorks) {
    startActive();
    clickRow(1);
    ASSERT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    // Nothing edited: nothing to save, and above all no bottle uncorked.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stock(), 6);
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);

    QLineEdit* location = form->TabSheetZozaze->Fields->location;
    location->setFocus();
    location->selectAll();
    QTest::keyClicks(location, QStringLiteral("Rack 9"));
    ASSERT_EQ(form->state().ZozazePageState, ZozazeState::Modified);
    QTest::keyClick(location, Qt::Key_S, Qt::ControlModifier);
    processEvents();
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    EXPECT_EQ(program.store->slot(1).location(), "Rack 9");
    EXPECT_EQ(stock(), 6);
    EXPECT_FALSE(program.store->ZozazeModified) << "the cellar file is written";
}

TEST_F(DesktopTest, F1OpensTheHelpTopicOfThePageInFront) {
    CopyMapPictures(dir.path()); // the Maps page is visited too
    startActive();
    THelpWindow* help = form->helpWindow();
    const struct {
        int page;
        const char* topic;
    } cases[] = {{TMainForm::PageZozaze, "WineZozazePage"},
                 {TMainForm::PageReference, "WineReferencePage"},
                 {TMainForm::PageWinery, "WineryReferencePage"},
                 {TMainForm::PageMaps, "MapsPage"},
                 {TMainForm::PagePreferences, "PreferencesPage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        // The user closes the help window, picks the page's tab and asks for help.
        help->hide();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTabBar* tabs = form->WinePages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
        ASSERT_EQ(form->CurrentPage(), c.page);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tabs, Qt::Key_F1);
        processEvents();
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->currentTopic(), QString::fromLatin1(c.topic));
    }
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(DesktopTest, TheHelpWindowNamesTheProgramOnce) {
    start();
    THelpWindow* help = form->helpWindow();
    help->showContents();
    EXPECT_EQ(help->windowTitle(), QStringLiteral("The Vintaro Zozaze Help"));
    help->showTopic(QStringLiteral("MapsPage"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("The Vintaro Zozaze Help - The Maps page"));
    EXPECT_EQ(help->windowTitle().count(QStringLiteral("Vintaro")), 1);
}

TEST_F(DesktopTest, TheWindowPutsItselfBackToItsMinimumSize) {
    start();
    // Without a window manager nothing stops the platform window from being made smaller.
    form->windowHandle()->resize(QSize(400, 300));
    processEvents();
    EXPECT_GE(form->width(), 640);
    EXPECT_GE(form->height(), 480);
    // The page buttons do not overlap the list.
    const QRect button = form->TabSheetZozaze->ButtonZozaze->geometry();
    EXPECT_GE(form->TabSheetZozaze->StringGridZozazeWines->geometry().top(), button.bottom());
}

TEST_F(DesktopTest, TheIconIsTheWindowsAndTheAboutBoxs) {
    start();
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->windowIcon().cacheKey() != 0, true);
    const QImage report = ProgramIconImage(32);
    ASSERT_EQ(report.size(), QSize(32, 32));
    EXPECT_GT(qAlpha(report.pixel(16, 20)), 0) << "the bottle is drawn in the middle";
    EXPECT_EQ(ProgramIconImage(20).size(), QSize(20, 20));
    TAboutBox about(form.get());
    auto* picture = about.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              ProgramIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32));
}

TEST_F(DesktopTest, TheNameColumnsTakeTheRoomInProportion) {
    startActive();
    TStringAlignGrid* grid = cellarGrid();
    for (const QSize size : {QSize(812, 480), QSize(1280, 900)}) {
        SCOPED_TRACE(size.width());
        form->resize(size);
        processEvents();
        EXPECT_EQ(columnSum(*grid), grid->viewport()->width()) << "the list fills its grid";
        const int name = grid->columnWidth(ColumnFit::FirstNameColumn);
        for (int c = ColumnFit::FirstNameColumn; c <= ColumnFit::LastNameColumn; ++c)
            EXPECT_NEAR(grid->columnWidth(c), name, 1) << "equal stored widths share alike, column " << c;
        EXPECT_GT(name, 96);
        EXPECT_LT(grid->columnWidth(grid->columnCount() - 1), 70) << "the last column keeps its own width";
    }
    EXPECT_GE(grid->columnWidth(4), grid->fontMetrics().horizontalAdvance(QString::fromLatin1(kLongWinery)))
        << "at 1280 pixels the long winery name is whole";

    // The user drags the Winery column wider: it stays where it was dropped, the other names give
    // way, and the stored width is the user's share, not the filling.
    const int dragged = grid->columnWidth(4) + 60;
    grid->setColumnWidth(4, dragged);
    QHeaderView* heading = grid->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(heading->sectionViewportPosition(4) + 10, 5));
    EXPECT_NEAR(grid->columnWidth(4), dragged, 2);
    EXPECT_EQ(columnSum(*grid), grid->viewport()->width());
    const int stored = program.env.settings.columnWidth(4);
    EXPECT_GT(stored, 96);
    EXPECT_LT(stored, dragged);
    EXPECT_EQ(program.env.settings.columnWidth(5), 96);
    // A click that changes nothing stores nothing new.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(heading->sectionViewportPosition(4) + 10, 5));
    EXPECT_EQ(program.env.settings.columnWidth(4), stored);
    EXPECT_EQ(program.env.settings.columnWidth(5), 96);
}

TEST_F(DesktopTest, DetailFieldsShowTheStartOfALongName) {
    startActive();
    form->resize(TMainForm::DefaultSize);
    processEvents();
    clickRow(1);
    QLineEdit* winery = form->TabSheetZozaze->Fields->winery->lineEdit();
    ASSERT_EQ(winery->text(), QString::fromLatin1(kLongWinery));
    ASSERT_GT(winery->fontMetrics().horizontalAdvance(winery->text()), winery->width()) << "the name is cut";
    EXPECT_EQ(winery->cursorPosition(), 0);
    // What the user types scrolls as usual.
    winery->setFocus();
    winery->end(false);
    QTest::keyClicks(winery, QStringLiteral(" x"));
    EXPECT_EQ(winery->cursorPosition(), winery->text().size());
}

TEST_F(DesktopTest, ACutCellShowsItsWholeTextAsAToolTip) {
    startActive();
    form->resize(TMainForm::DefaultSize);
    processEvents();
    TStringAlignGrid* grid = cellarGrid();
    ASSERT_EQ(grid->cell(4, 1), QString::fromLatin1(kLongWinery));
    const QPoint cut = grid->cellRect(4, 1).center() - grid->viewport()->pos();
    QHelpEvent tip(QEvent::ToolTip, cut, grid->viewport()->mapToGlobal(cut));
    QApplication::sendEvent(grid->viewport(), &tip);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromLatin1(kLongWinery));
    QToolTip::hideText();
    // A whole text needs none.
    const QPoint whole = grid->cellRect(0, 1).center() - grid->viewport()->pos();
    QHelpEvent none(QEvent::ToolTip, whole, grid->viewport()->mapToGlobal(whole));
    QApplication::sendEvent(grid->viewport(), &none);
    EXPECT_NE(QToolTip::text(), grid->cell(0, 1));
}
