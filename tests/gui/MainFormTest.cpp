/*
 * Tests how the main window is built: its title and minimum size, the error box, the conversion of
 * record texts to and from QString, the menus and the speed buttons that share their actions, the
 * page tabs, and each named control's caption, hint, length limit and visibility. Further tests
 * cover the grid setups, how the layout hands extra width and height to memos and pages, and the
 * tab-focus order. Most tests use a fixture that starts a program in a temporary directory with a
 * fixed clock and a recording error dialog, and gives the window scripted confirmation and file
 * dialogs. Controls are looked up by object name, and each lookup also requires the name to be
 * unique.
 */
#include "window/MainForm.h"
#include "GuiPrinters.h"
#include "TestSupport.h"
#include "WindowFixture.h"
#include "base/Clock.h"
#include "program/Program.h"
#include "window/LengthValidator.h"
#include "window/MapsPage.h"
#include "window/QtServices.h"
#include "window/QtText.h"
#include "window/ReferencePage.h"
#include "window/StringAlignGrid.h"
#include "window/WineryPage.h"
#include "window/WriterPage.h"
#include "window/ZozazePage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>

TEST(MainForm, ShowsTheProgramTitleAndMinimumSize) {
    TempDir dir;
    // A fixed clock gives the program the same date on every run.
    FixedClock clock({2026, 12, 12, 10, 0, 0, 0});
    Program program(clock);
    RecordingErrorDialog dialog;
    // The recording dialog is set before startUp, so any error reported while starting up is
    // recorded instead of being shown in a real box.
    program.errors.setDialog(&dialog);
    program.startUp(dir.path() + "vintaro");
    TMainForm form(program);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("The Vintaro Zozaze"));
    EXPECT_GE(form.width(), 640);
    EXPECT_GE(form.height(), 480);
    // A request below the minimum must leave the window at no less than 640 by 480, so the limit
    // holds after resizing and not only for the first size.
    form.resize(100, 100);
    EXPECT_GE(form.width(), 640);
    EXPECT_GE(form.height(), 480);
}

TEST(QtErrorDialog, ShowsACaptionedErrorBoxWithOneButton) {
    QtErrorDialog dialog;
    // Starting at -1 lets the final check tell that helpRequested was really called.
    int helpAsked = -1;
    dialog.helpRequested = [&](int context) { helpAsked = context; };
    QString caption, text;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // showError runs a modal message box; this zero-delay timer fires inside that box's event
    // loop, reads it, presses F1 and accepts it so showError can return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        // F1 on the box must pass the context number given to showError, 311 here, to
        // helpRequested.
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
    // A one-byte record character must become the UTF-8 sequence given on the right, and the
    // second check goes back the other way, where a character written with three UTF-8 bytes
    // becomes a single record byte.
    EXPECT_EQ(toQ("Ros\xE9"), QString::fromUtf8("Ros\xC3\xA9"));
    EXPECT_EQ(fromQ(QString::fromUtf8("Ros\xC3\xA9 \xE2\x82\xAC")), "Ros\xE9 \x80");
}

namespace {

// A main window over a fresh program directory.
class MainFormTest : public ::testing::Test {
protected:
    // The clock is built before program because program is constructed from it.
    MainFormTest() : clock({2026, 12, 12, 10, 0, 0, 0}), program(clock) {
        program.errors.setDialog(&dialog);
        program.startUp(dir.path() + "vintaro");
        // The window is created only after startUp, so it sees a program that has already started.
        form = std::make_unique<TMainForm>(program);
        // The commands run when their buttons are clicked; no real dialog may block the test.
        form->setDialogs(nullptr, &confirm);
        form->setFileDialogs(&files);
    }

    // Lays the window out at a size, with `page` current (only the current page of a tab widget
    // gets its geometry).
    void layOut(QSize size, int page) {
        // Shown first, because layouts of a never-shown window do not give their widgets real
        // geometry.
        form->show();
        form->resize(size);
        form->WinePages->setCurrentIndex(page);
        // Layout requests are queued, so they are delivered now; processEvents then handles the
        // resize and move events that result, before the test reads any geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }

    // Finds the child by object name under the window and expects exactly one, so a missing or
    // duplicated name fails the test; it returns nullptr when there is no match and the first
    // match otherwise.
    template <class T = QWidget> T* named(const char* name) {
        const auto all = form->findChildren<T*>(QString::fromLatin1(name));
        EXPECT_EQ(all.size(), 1) << name;
        return all.isEmpty() ? nullptr : all.first();
    }

    // Declaration order matters: dir and clock are built before program, which uses them, and form
    // is destroyed first because members are destroyed in reverse order.
    TempDir dir;
    FixedClock clock;
    Program program;
    RecordingErrorDialog dialog;
    ScriptedConfirm confirm;
    ScriptedFileDialogs files;
    std::unique_ptr<TMainForm> form;
};

// Returns the text a user sees for a control: buttons and labels give their own text and group
// boxes their title.
QString captionOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    // Edits and combo boxes carry their caption on the label whose buddy they are.
    for (QLabel* label : w->window()->findChildren<QLabel*>())
        if (label->buddy() == w) return label->text();
    return QString();
}

// Dispatches to the typedLimit overload for line edits or combo boxes; any other widget gives 0,
// which never equals the positive limits the table expects.
int typedLimitOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return typedLimit(e);
    if (auto* c = qobject_cast<QComboBox*>(w)) return typedLimit(c);
    return 0;
}

// Lists the menu's item texts with each separator as "-", so a whole menu compares as one list.
QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

TEST_F(MainFormTest, MenusHoldEveryCommandWithUniqueShortcutLetters) {
    const QList<QAction*> bar = form->menuBar()->actions();
    // Exactly two menus on the bar, so an extra top-level menu fails.
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Zozaze"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("&Help"));
    EXPECT_EQ(actionTexts(form->ZozazeMenu),
              (QStringList{"&New Zozaze", "&Open Zozaze...", "Save Zozaze &As...", "&Export Zozaze", "&Import Zozaze",
                           "-", "&Print", "P&rint Setup...", "-", "E&xit"}));
    EXPECT_EQ(actionTexts(form->HelpMenu), (QStringList{"&Contents", "&Search for Help On...", "&How to Use Help",
                                                        "&Glossary of wine terms", "&Wine information", "&About..."}));

    // Two items of one menu with the same letter would make Alt+letter pick only one of them.
    for (const QMenu* menu : {form->ZozazeMenu, form->HelpMenu}) {
        // Collects the lowercased letter after the first '&' of every item in one menu;
        // insert().second is false on a repeat. For example, "&New Zozaze" adds n and "E&xit" adds
        // x. The same letter may appear in different menus, since the set starts empty for each
        // menu.
        std::set<QChar> letters;
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
            // An item without any '&' has no shortcut letter, and this fails the test.
            ASSERT_GE(amp, 0) << a->text().toStdString();
            EXPECT_TRUE(letters.insert(a->text().at(amp + 1).toLower()).second) << a->text().toStdString();
        }
    }
}

TEST_F(MainFormTest, SpeedButtonsShareTheCommandsOfTheMenuAndShowTheirHints) {
    const struct {
        QToolButton* button;
        QAction* action;
        const char* name;
        const char* hint;
    } buttons[] = {
        {form->SpeedButton1, form->actFileNew, "SpeedButton1", "Create a New Zozaze"},
        {form->SpeedButton2, form->actFileOpen, "SpeedButton2", "Open an Existing Zozaze"},
        {form->ExportButton, form->actExport, "ExportButton", "Export this cellar to a CSV file"},
        {form->ImportButton, form->actImportZozaze, "ImportButton", "Import a CSV file to this Zozaze"},
        {form->PrintButton, form->actFilePrint, "PrintButton", "Print the current view"},
        {form->PreviewButton, form->actPreview, "PreviewButton", "Preview Print the current view"},
        {form->PrintSetupButton, form->actFilePrintSetup, "PrintSetupButton", "Select the Printer and its properties"},
        {form->UndoButton, form->actEditUndo, "UndoButton", "Can't Undo"},
        {form->ButtonHelp, form->actHelpContents, "ButtonHelp", "Help"},
        {form->ButtonInfo, form->actHelpAbout, "ButtonInfo", "About"},
        {form->ButtonExit, form->actFileExit, "ButtonExit", "Exit"},
    };
    // Shown so that the buttons can receive the simulated mouse clicks.
    form->show();
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        // The pointer the form holds must be the one child carrying that name.
        EXPECT_EQ(b.button, named<QToolButton>(b.name));
        // With a default action the button takes its text, enabled state and tooltip from the menu
        // command, which the hint and Undo checks below depend on.
        EXPECT_EQ(b.button->defaultAction(), b.action);
        EXPECT_EQ(b.button->toolTip(), QString::fromLatin1(b.hint));
        EXPECT_FALSE(b.button->icon().isNull());
        // A disabled button emits nothing when clicked, so only enabled commands are clicked; Undo
        // starts disabled and is skipped here.
        if (!b.action->isEnabled()) continue;
        // The spy counts the action's triggered signals during one click, which must be exactly
        // one. The fixture's scripted dialogs keep commands such as New or Open from blocking.
        QSignalSpy triggered(b.action, &QAction::triggered);
        QTest::mouseClick(b.button, Qt::LeftButton);
        EXPECT_EQ(triggered.count(), 1);
    }
    // Undo starts disabled; the button follows the command's state and hint.
    EXPECT_FALSE(form->UndoButton->isEnabled());
    // A tool button with a default action follows later changes to that action, so the new enabled
    // state and tooltip must appear on the button.
    form->actEditUndo->setEnabled(true);
    form->actEditUndo->setToolTip(QStringLiteral("Undo uncork"));
    EXPECT_TRUE(form->UndoButton->isEnabled());
    EXPECT_EQ(form->UndoButton->toolTip(), QStringLiteral("Undo uncork"));
}

TEST_F(MainFormTest, PagesComeInTabOrderWithTheAuthoringTabHidden) {
    const struct {
        const char* sheet;
        const char* caption;
        bool visible;
    } pages[] = {
        {"TabSheetZozaze", "Wine Zozaze", true}, {"TabSheetRef", "Wine Reference", true},
        {"TabSheet3", "Winery Reference", true}, {"TabSheetMap", "Maps", true},
        {"TabSheet7", "Preferences", true},      {"TabSheetWriter", "Write AUS.TXT", false},
    };
    QTabWidget* tabs = form->WinePages;
    EXPECT_EQ(tabs, named<QTabWidget>("WinePages"));
    // The count must equal the table's size, so an extra or missing page fails before the loop
    // reads past the table.
    ASSERT_EQ(tabs->count(), static_cast<int>(std::size(pages)));
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(pages[i].sheet);
        EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(pages[i].sheet));
        EXPECT_EQ(tabs->tabText(i), QString::fromLatin1(pages[i].caption));
        // The authoring page exists as a tab but is not visible, which keeps its index stable.
        EXPECT_EQ(tabs->isTabVisible(i), pages[i].visible);
    }
    // The table puts the Maps sheet at index 3 and the writer sheet at 5, so these page constants
    // must hold those indexes.
    EXPECT_EQ(tabs->indexOf(form->TabSheetMap), TMainForm::PageMaps);
    EXPECT_EQ(tabs->indexOf(form->TabSheetWriter), TMainForm::PageWriter);
}

TEST_F(MainFormTest, StatusLineAndTimerExistAndTheTimerWaitsToBeStarted) {
    EXPECT_EQ(form->StatusLine, named<QLabel>("StatusLine"));
    EXPECT_TRUE(form->StatusLine->text().isEmpty());
    // Looked up by object name and required to be the very object the form exposes as Timer1.
    auto* timer = form->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_EQ(timer, form->Timer1);
    EXPECT_EQ(timer->interval(), 100);
    // Building the window does not start the timer; it has to be started separately.
    EXPECT_FALSE(timer->isActive());
}

// Every named control of the pages: its kind shows in its caption (button, label, group box or the
// label whose buddy it is), its hint and its typed length limit. -1 for a limit means "not an edit".
TEST_F(MainFormTest, EveryNamedControlHasItsCaptionHintAndLimit) {
    // Each row gives {name, caption, hint, limit}, and the default initialisers let most rows
    // leave out hidden and sheet.
    const struct {
        const char* name;
        const char* caption; // nullptr: not checked
        const char* hint;    // nullptr: none
        // -1 skips the limit check; otherwise the widget must be a line edit or combo box with
        // exactly this typed limit.
        int limit;
        // Compared with isHidden(), which is true only for widgets hidden on their own, so the
        // check works although the window is never shown in this test.
        bool hidden = false;
        bool sheet = false; // a sheet of a page control: shown when its tab is current
    } controls[] = {
        // Wine Zozaze page.
        {"sZozazeWinery", "Winery", nullptr, 47},
        {"sZozazelabel", "Label", nullptr, 47},
        {"sZozazevariety", "Variety", nullptr, 47},
        {"sZozazeRegion", "Region", nullptr, 47},
        {"sZozazeVintage", "Vintage", nullptr, 4},
        {"sZozazeBestAt", "Peak", nullptr, 4},
        {"sZozazeValue", "Value Guide", nullptr, 7},
        {"sZozazeVR", "Wine Merit", nullptr, 2},
        {"sZozazeGold", "Gold", nullptr, 2},
        {"sZozazeSilver", "Silver", nullptr, 2},
        {"sZozazeBronze", "Bronze", nullptr, 2},
        {"fZozazeRed", "Red", nullptr, -1},
        {"fZozazeWhite", "White", nullptr, -1},
        {"fZozazeSparkling", "Sparkling", nullptr, -1},
        {"fZozazeNonVintage", "Fortified", nullptr, -1},
        {"sZozazeCases", "Cases", nullptr, 4},
        {"sZozazeBottles", "Bottles", nullptr, 4},
        {"sZozazeTotal", "Total Bottles", nullptr, 4},
        {"sZozazeBottlesPerCase", "Bottles/case", nullptr, 2},
        {"sZozazePurchased", "Purchased", nullptr, 12},
        {"sZozazePrice", "Bottle Price", nullptr, 7},
        {"sZozazeLocation", "Location", nullptr, 12},
        {"sZozazeBottleSize", "Bottle Size", nullptr, 12},
        {"ZozazeLabel1", "Location", nullptr, -1},
        {"ZozazeLabel2", "Bottle Size", nullptr, -1},
        {"ZozazeMemo", nullptr, nullptr, -1},
        {"MemoZozazeLog", nullptr, nullptr, -1},
        {"LblZozazeWineAge", "", nullptr, -1},
        {"ButtonZozaze", "Click on a wine", "Click on a wine", -1},
        {"ButtonZozazeClearFields", "Clear all Fields", nullptr, -1},
        {"PanelZozazeLabel", nullptr, nullptr, -1},
        {"ZozazeLabelImage", nullptr, nullptr, -1},
        {"StringGridZozazeWines", nullptr,
         "Click on a wine to select it, or double click on the heading to sort by this column", -1},
        {"ZozazeVintageSpin", nullptr, nullptr, -1},
        {"ZozazeBestAtSpin", nullptr, nullptr, -1},
        {"ZozazeVRSpin", nullptr, nullptr, -1},
        {"ZozazeValueSpin", nullptr, nullptr, -1},
        {"ZozazePriceSpin", nullptr, nullptr, -1},
        {"ZozazeCasesSpin", nullptr, nullptr, -1},
        {"ZozazeBottlesSpin", nullptr, nullptr, -1},
        {"ZozazeTotalSpin", nullptr, nullptr, -1},
        {"ZozazeBottlesPerCaseSpin", nullptr, nullptr, -1},
        // Wine Reference page.
        {"sAddWineWinery", "Winery", nullptr, 47},
        {"sAddWineLabel", "Label", nullptr, 47},
        {"sAddWineVariety", "Variety", nullptr, 47},
        {"sAddWineRegion", "Region", nullptr, 47},
        {"sAddWineVintage", "Vintage", nullptr, 4},
        {"sAddWineBestAt", "Peak", nullptr, 4},
        {"sAddWineValue", "Value Guide", nullptr, 7},
        {"sAddWineVR", "Wine Merit", nullptr, 2},
        {"sAddWineGold", "Gold", nullptr, 2},
        {"sAddWineSilver", "Silver", nullptr, 2},
        {"sAddWineBronze", "Bronze", nullptr, 2},
        {"fAddWineRed", "Red", nullptr, -1},
        {"fAddWineWhite", "White", nullptr, -1},
        {"fAddWineSparkling", "Sparkling", nullptr, -1},
        {"fAddWineNonVintage", "Fortified", nullptr, -1},
        {"sAddWineCases", "Cases", nullptr, 4},
        {"sAddWineBottles", "Bottles", nullptr, 4},
        {"sAddWineTotal", "Total Bottles", nullptr, 4},
        {"sAddWineBottlesPerCase", "Bottles/case", nullptr, 2},
        {"sAddWinePurchased", "Purchased", nullptr, 12},
        {"sAddWinePrice", "Bottle Price", nullptr, 7},
        {"sAddWineLocation", "Location", nullptr, 12},
        {"sAddWineBottleSize", "Bottle Size", nullptr, 12},
        {"AddWineLabel1", "Location", nullptr, -1},
        {"AddWineLabel2", "Bottle Size", nullptr, -1},
        {"PanelAddWinememo", nullptr, nullptr, -1},
        {"AddWineMemo", nullptr, nullptr, -1},
        {"ButtonAddWineSave", "Enter Winery && Variety", "Enter Winery & Variety", -1},
        {"ButtonAddWineClearFields", "Clear all Fields", nullptr, -1},
        {"ButtonWrite1", "->Write", nullptr, -1, true},
        {"ButtonWrite2", "UPDATE", nullptr, -1, true},
        {"PanelRefLabel", nullptr, nullptr, -1},
        {"AddWineLabelImage", nullptr, nullptr, -1},
        {"StringGridAddWineWines", nullptr, "Click on the wine you wish to select", -1},
        {"SpinAddWineVintage", nullptr, nullptr, -1},
        {"SpinAddWineBestAt", nullptr, nullptr, -1},
        {"SpinAddWineVR", nullptr, nullptr, -1},
        {"SpinAddWineValue", nullptr, nullptr, -1},
        {"SpinAddWinePrice", nullptr, nullptr, -1},
        {"SpinAddWineCases", nullptr, nullptr, -1},
        {"SpinAddWineBottles", nullptr, nullptr, -1},
        {"SpinAddWineTotal", nullptr, nullptr, -1},
        {"SpinAddWineBottlesPerCase", nullptr, nullptr, -1},
        // Winery Reference page.
        {"sWineryWinery", "Winery", nullptr, 47},
        {"sWineryRegion", "Region", nullptr, 47},
        {"MemoWineryDetails", nullptr, "Winery Details (eg: Address etc)", -1},
        {"MemoWineryWine", nullptr, "Wine Tasting Notes", -1},
        {"MemoWineryNotes", nullptr, "Winery Notes", -1},
        {"WineryRefClearButton", "Clear all Fields", "Clear both winery selection fields", -1},
        {"StringGridWineryWines", nullptr, "Click on the wine you wish to select", -1},
        // Maps page.
        {"MapPagePanel", nullptr, nullptr, -1},
        {"MapMapPanel", nullptr, nullptr, -1},
        {"MapImage", nullptr, nullptr, -1},
        {"MapTextImage", nullptr, nullptr, -1},
        {"MapLeftPanel", nullptr, nullptr, -1, true},
        {"StringAlignGridMapRatings", nullptr, nullptr, -1},
        // Preferences page.
        {"PreferencePage", nullptr, nullptr, -1},
        {"TabSheet6", nullptr, nullptr, -1, false, true},
        {"TabSheet8", nullptr, nullptr, -1, false, true},
        {"GroupBox6", "Zozaze Stock Printed Report", nullptr, -1},
        {"ChkPrefZozazeVintage", "Vintage", nullptr, -1},
        {"ChkPrefZozazeBestAt", "Best At", nullptr, -1},
        {"ChkPrefZozazeVR", "Wine Merit", nullptr, -1},
        {"ChkPrefZozazeValue", "Value", nullptr, -1},
        {"ChkPrefZozazeWinery", "Winery", nullptr, -1},
        {"ChkPrefZozazeLabel", "Label Text", nullptr, -1},
        {"ChkPrefZozazeVariety", "Variety", nullptr, -1},
        {"ChkPrefZozazeRegion", "Region", nullptr, -1, true},
        {"ChkPrefZozazeQty", "Quantity", nullptr, -1},
        {"ChkPrefZozazeSize", "Size", nullptr, -1},
        {"ChkPrefZozazeRWSF", "Red/White/etc", nullptr, -1, true},
        {"ChkPrefZozazeWineNotes", "Wine Notes", nullptr, -1},
        {"ChkPrefZozazeLocation", "Location", nullptr, -1},
        {"ChkPrefZozazePurchased", "Purchased", nullptr, -1},
        {"ChkPrefZozazePrice", "Price", nullptr, -1},
        {"ChkPrefZozazeLabelImage", "Label", nullptr, -1},
        {"ButtonPrintZozazeInventory", "Print Zozaze Inventory", nullptr, -1},
        {"GroupBox5", "Wine Reference Printed Report", nullptr, -1},
        {"ChkPrefRefVintage", "Vintage", nullptr, -1},
        {"ChkPrefRefBestAt", "Best At", nullptr, -1},
        {"ChkPrefRefVR", "Wine Merit", nullptr, -1},
        {"ChkPrefRefValue", "Value", nullptr, -1},
        {"ChkPrefRefWinery", "Winery", nullptr, -1},
        {"ChkPrefRefLabel", "Label Text", nullptr, -1},
        {"ChkPrefRefVariety", "Variety", nullptr, -1},
        {"ChkPrefRefRegion", "Region", nullptr, -1, true},
        {"ChkPrefRefRWSF", "Red/White/etc", nullptr, -1, true},
        {"ChkPrefRefWineNotes", "Wine Notes", nullptr, -1},
        {"ChkPrefRefWineryDetails", "Winery Details", nullptr, -1},
        {"ChkPrefRefRegionDetails", "Region Details", nullptr, -1},
        {"ChkPrefRefLabelImage", "Label", nullptr, -1},
        {"sPrefRefVintagesPerWine", "Vintages Printed Per Wine",
         "Select how many vintages to print on the Wine Reference  report", 2},
        {"ButtonPrintWineReference", "Print Wine Reference", nullptr, -1},
        {"ButtonPrefDefaults", "Defaults", "Reset all 'Print Preferences' to the default values", -1},
        {"PrefVintages", "Vintages Displayed per Wine",
         "Select how many vintages to display on the Wine Reference  page", 4},
        {"OptionBriefNotes", "Brief Notes", "Show Vintaro (Brief) notes", -1},
        {"OptionWinemakerNotes", "Winemaker Comments", "Show Winemaker's comments", -1},
        {"sLabel1Name", "User Label 1", "Optional label text", 12},
        {"sLabel2Name", "User Label 2", "Optional Label text", 12},
        {"sLabel1Default", "Default Value 1", "'Clear all fields' sets label 1 to this value", 12},
        {"sLabel2Default", "Default Value 2", "'Clear all fields' sets label 2 to this value", 12},
        {"ButtonPrefDispDefaults", "Defaults", "Reset all 'Print Preferences' to the default values", -1},
        // Authoring page.
        {"WriterDetailz", nullptr, nullptr, -1},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = named(c.name);
        // named has already failed the test for a missing name; continuing keeps the remaining
        // rows checked.
        if (!w) continue;
        if (c.caption) {
            // Captions are compared as stored, so a button that shows one ampersand holds it
            // doubled, as in "Enter Winery && Variety", while its plain hint has a single one.
            EXPECT_EQ(captionOf(w), QString::fromLatin1(c.caption));
        }
        // A row without a hint expects an empty tooltip, so an unexpected tooltip fails as well.
        EXPECT_EQ(w->toolTip(), c.hint ? QString::fromLatin1(c.hint) : QString());
        if (c.limit >= 0) {
            EXPECT_EQ(typedLimitOf(w), c.limit);
        }
        // Sheets of a page control are hidden or shown by their tab widget depending on which tab
        // is current, so their hidden state is not compared.
        if (!c.sheet) {
            EXPECT_EQ(w->isHidden(), c.hidden);
        }
    }
    // A box that prints nothing is also out of reach.
    EXPECT_FALSE(named("ChkPrefZozazeRegion")->isEnabled());
    // With nothing selected the page's fields filter the cellar: every wine type counts.
    for (const char* type : {"fZozazeRed", "fZozazeWhite", "fZozazeSparkling", "fZozazeNonVintage"})
        EXPECT_TRUE(named<QAbstractButton>(type)->isChecked()) << type;
    // A fresh window starts with these controls disabled.
    EXPECT_FALSE(named("ButtonZozaze")->isEnabled());
    EXPECT_FALSE(named("ZozazeMemo")->isEnabled());
    EXPECT_FALSE(named("ButtonAddWineSave")->isEnabled());
    // The log is read-only rather than disabled, so its text can still be selected.
    EXPECT_TRUE(named<QPlainTextEdit>("MemoZozazeLog")->isReadOnly());
}

TEST_F(MainFormTest, GridsHaveTheirColumnsRowsAndSelection) {
    using View = QAbstractItemView;
    // rowHeight -1 skips the row-height check, which the map ratings grid uses; the other fields
    // are compared as given.
    const struct {
        const char* name;
        int columns, rows, fixedColumns, rowHeight, columnWidth;
        View::SelectionBehavior behaviour;
        View::SelectionMode mode;
        bool editable, autoEditNext, cellHints;
    } grids[] = {
        {"StringGridZozazeWines", 13, 2, 0, 15, 64, View::SelectRows, View::ContiguousSelection, false, false, true},
        {"StringGridAddWineWines", 11, 2, 0, 15, 40, View::SelectRows, View::SingleSelection, false, false, false},
        {"StringGridWineryWines", 11, 2, 0, 15, 40, View::SelectRows, View::SingleSelection, false, false, false},
        {"StringAlignGridMapRatings", 5, 21, 1, -1, 20, View::SelectItems, View::ContiguousSelection, false, false,
         true},
        {"WriterDetailz", 3, 40, 2, 20, 48, View::SelectItems, View::ContiguousSelection, true, true, true},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        auto* grid = named<TStringAlignGrid>(g.name);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnCount(), g.columns);
        EXPECT_EQ(grid->rowCount(), g.rows);
        // Fixed columns form the heading area on the left, which is one column for the map ratings
        // grid and two for the authoring grid.
        EXPECT_EQ(grid->fixedColumns(), g.fixedColumns);
        if (g.rowHeight > 0) {
            EXPECT_EQ(grid->defaultRowHeight(), g.rowHeight);
        }
        EXPECT_EQ(grid->defaultColumnWidth(), g.columnWidth);
        EXPECT_EQ(grid->selectionBehavior(), g.behaviour);
        EXPECT_EQ(grid->selectionMode(), g.mode);
        EXPECT_EQ(grid->editable(), g.editable);
        EXPECT_EQ(grid->autoEditNextCell(), g.autoEditNext);
        EXPECT_EQ(grid->showCellHints(), g.cellHints);
        EXPECT_TRUE(grid->showGrid());
        // The first column must be resizable by the user by dragging its header edge.
        EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    }
    // Only the horizontal bits are compared, so any vertical alignment is allowed as long as the
    // cells are centred across.
    EXPECT_EQ(named<TStringAlignGrid>("StringAlignGridMapRatings")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_F(MainFormTest, WindowNeverGetsSmallerThan640By480AndItsPagesFitThere) {
    form->show();
    // The window first shows at 812 by 480, which is above the minimum width.
    EXPECT_EQ(form->size(), QSize(812, 480));
    form->resize(300, 200);
    // Each axis is clamped to the minimum on its own, so a request of 300 by 200 ends up at 640 by
    // 480.
    EXPECT_EQ(form->size(), QSize(640, 480));
    // At the smallest size no page is squeezed below what its controls need.
    EXPECT_LE(form->layout()->minimumSize().width(), 640);
    EXPECT_LE(form->layout()->minimumSize().height(), 480);
}

TEST_F(MainFormTest, HelpAboutAndExitStayAtTheRightEndOfTheSpeedBar) {
    // The checks run at the minimum size, at a height of 476 that is clamped up to 480, and at a
    // large size.
    for (const QSize size : {QSize(640, 480), QSize(812, 476), QSize(1400, 1000)}) {
        SCOPED_TRACE(size.width());
        layOut(size, 0);
        // Edges are mapped into window coordinates, because the buttons sit inside nested bars.
        auto right = [&](QWidget* w) { return w->mapTo(form.get(), QPoint(w->width(), 0)).x(); };
        auto left = [&](QWidget* w) { return w->mapTo(form.get(), QPoint(0, 0)).x(); };
        // Exit ends within 16 pixels of the window's right edge, at every size.
        EXPECT_GE(right(form->ButtonExit), form->width() - 16);
        EXPECT_LE(right(form->ButtonExit), form->width());
        // Help, Info and Exit follow each other from left to right, with each allowed to end at
        // most 3 pixels past the start of the next.
        EXPECT_LT(right(form->ButtonHelp), left(form->ButtonInfo) + 4);
        EXPECT_LT(right(form->ButtonInfo), left(form->ButtonExit) + 4);
        // The right-hand group starts after Undo ends, so it never overlaps the command buttons on
        // the left.
        EXPECT_GE(left(form->ButtonHelp), right(form->UndoButton));
        EXPECT_LT(left(form->SpeedButton1), 40);
    }
}

TEST_F(MainFormTest, NamedMemosWidenWithTheWindowAndThePagesTakeTheHeight) {
    const struct {
        int page;
        QWidget* memo;
    } memos[] = {
        {0, form->TabSheetZozaze->MemoZozazeLog}, {0, form->TabSheetZozaze->ZozazeMemo},
        {1, form->TabSheetRef->AddWineMemo},      {1, form->TabSheetRef->PanelAddWinememo},
        {2, form->TabSheet3->MemoWineryWine},     {2, form->TabSheet3->MemoWineryNotes},
    };
    for (const auto& m : memos) {
        SCOPED_TRACE(m.memo->objectName().toStdString());
        // The memo's page is made current, because only the current page gets its geometry.
        layOut({812, 480}, m.page);
        const int narrow = m.memo->width();
        const int pagesHeight = form->WinePages->height();
        layOut({1112, 680}, m.page);
        // Growing the window by 300 by 200, from 812 by 480 to 1112 by 680, must give the memo all
        // of the extra width and the pages all of the extra height.
        EXPECT_EQ(m.memo->width() - narrow, 300);
        EXPECT_EQ(form->WinePages->height() - pagesHeight, 200);
    }
}

TEST_F(MainFormTest, TabKeyGoesThroughTheDetailsInReadingOrder) {
    QStringList order;
    QWidget* start = named("sZozazeWinery");
    QWidget* w = start;
    // Walks the focus chain from the winery field until it comes back round, recording the first
    // visit of each Zozaze-page control that takes Tab focus.
    do {
        const QString name = w->objectName();
        // The name filter leaves out spin boxes, plain labels and controls of other pages; the
        // contains check stops a widget met twice from being listed twice.
        if ((w->focusPolicy() & Qt::TabFocus) && !order.contains(name) &&
            (name.startsWith(QLatin1String("sZozaze")) || name.startsWith(QLatin1String("fZozaze")) ||
             name.startsWith(QLatin1String("ButtonZozaze")) || name == QLatin1String("ZozazeMemo") ||
             name == QLatin1String("MemoZozazeLog") || name == QLatin1String("StringGridZozazeWines")))
            order << name;
        w = w->nextInFocusChain();
    } while (w != start);
    const QStringList expected{
        "sZozazeWinery", "sZozazelabel",    "sZozazevariety",       "sZozazeRegion",     "sZozazeVintage",
        "sZozazeBestAt", "sZozazeVR",       "sZozazeValue",         "sZozazeGold",       "sZozazeSilver",
        "sZozazeBronze", "sZozazeCases",    "sZozazeBottles",       "sZozazeTotal",      "sZozazeBottlesPerCase",
        "fZozazeRed",    "fZozazeWhite",    "fZozazeSparkling",     "fZozazeNonVintage", "sZozazePurchased",
        "sZozazePrice",  "sZozazeLocation", "sZozazeBottleSize",    "ButtonZozaze",      "ButtonZozazeClearFields",
        "ZozazeMemo",    "MemoZozazeLog",   "StringGridZozazeWines"};
    // The expected order runs down the fields as they are read, with Wine Merit before Value Guide
    // and the wine types after Bottles/case.
    EXPECT_EQ(order, expected);
}
