// The Wine Zozaze page on the real window: selecting a record in the cellar list, the details it
// shows, uncorking a bottle, saving edited details, undoing both, sorting by a heading and the
// medal counts of a record without a vintage.

#include "window/ZozazePage.h"
#include "GuiPrinters.h"
#include "WindowFixture.h"
#include "reference/ReferenceDatabase.h"
#include "store/ZozazeImage.h"
#include "store/ZozazeLists.h"
#include "window/QtText.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineFields.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>

namespace {

struct NewWine {
    const char* winery;
    const char* label;
    int vintage; // 0: no vintage
    int quantity;
    int bottlesPerCase = 12;
};

// Adds a wine to the open cellar through the store, as the Wine Reference page does.
int addWine(Program& program, const NewWine& w) {
    ZozazeStore& store = *program.store;
    store.CurrentWine = store.ZozazeFilter;
    store.CurrentWine.setWinery(w.winery);
    store.CurrentWine.setLabel(w.label);
    store.CurrentWine.setVariety("Shiraz");
    store.CurrentWine.setRegion("Barossa Valley");
    store.CurrentWine.setTypeFlags(WineRed);
    store.CurrentWine.setVintage(w.vintage ? YearToByte(w.vintage) : NoYear);
    store.CurrentWine.setPeak(w.vintage ? YearToByte(w.vintage + 10) : NoYear);
    return store.AddWine(static_cast<uint16_t>(w.quantity), static_cast<uint16_t>(w.bottlesPerCase), "Rack 1", "750 ml",
                         "01 Jan 2026", 20.0f, "");
}

// Each case starts with the program's default cellar, empty, and adds its own wines.
class ZozazePageTest : public WindowTest {
protected:
    ZozazePageTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }

    TZozazePage& page() const { return *form->TabSheetZozaze; }
    TStringAlignGrid& grid() const { return *page().StringGridZozazeWines; }
    ZozazeStore& store() { return *program.store; }

    // Opens the Zozaze page and lists the whole cellar.
    void listAll() {
        form->ShowPage(TMainForm::PageZozaze);
        form->ButtonZozazeClearFieldsClick();
        tick(10);
    }
    // The list row that shows the record in `slot` (0 when none does).
    int rowOf(int slot) {
        for (int row = 1; row < grid().rowCount(); ++row)
            if (form->lists().rowSlot(row) == slot) return row;
        return 0;
    }
    void click(int slot) {
        const int row = rowOf(slot);
        ASSERT_GT(row, 0) << "slot " << slot << " is not listed";
        form->StringGridZozazeWinesMouseUp(2, row);
    }
    std::string hint() const { return fromQ(form->UndoButton->toolTip()); }
    // The cellar as its file holds it.
    ZozazeRecord savedRecord(int slot) {
        ZozazeHeader header;
        auto table = std::make_unique<ZozazeTable>();
        const std::string image = ReadFileText(store().path());
        EXPECT_EQ(ReadZozazeImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, header, *table),
                  ZozazeImageError::None);
        return (*table)[static_cast<size_t>(slot)];
    }
};

} // namespace

TEST_F(ZozazePageTest, ClickingARowShowsItsRecordInTheDetails) {
    start();
    const int tinker = addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    const int plain = addWine(program, {"Moonah Flat Estate", "Cask Red", 0, 25, 0});
    store().slot(tinker).setGold(2);
    store().slot(tinker).setBronze(1);
    store().slot(tinker).setMerit(93);
    store().slot(tinker).setLabelId(417);
    store().slot(plain).setMerit(0);
    listAll();

    struct Expect {
        int slot;
        const char *vintage, *peak, *merit, *gold, *bronze, *total, *cases, *bottles, *perCase, *age;
        int labelId;
    };
    const Expect cases[] = {
        {tinker, "2022", "2032", "93", "2", "1", "6", "0", "6", "12", "IMPROVING", 417},
        // No vintage: empty years, no ageing status; 0 bottles per case reads as 12 (25 = 2 x 12 + 1).
        {plain, "", "", "n/a", "", "", "25", "2", "1", "12", "", 0},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.slot);
        form->MainUpdateStatus("old status", TMainForm::PageZozaze);
        click(e.slot);
        const TWineFields& f = zozaze();
        EXPECT_EQ(fromQ(f.vintage->text()), e.vintage);
        EXPECT_EQ(fromQ(f.bestAt->text()), e.peak);
        EXPECT_EQ(fromQ(f.merit->text()), e.merit);
        EXPECT_EQ(fromQ(f.gold->text()), e.gold);
        EXPECT_EQ(fromQ(f.silver->text()), "");
        EXPECT_EQ(fromQ(f.bronze->text()), e.bronze);
        EXPECT_EQ(fromQ(f.total->text()), e.total);
        EXPECT_EQ(fromQ(f.cases->text()), e.cases);
        EXPECT_EQ(fromQ(f.bottles->text()), e.bottles);
        EXPECT_EQ(fromQ(f.bottlesPerCase->text()), e.perCase);
        EXPECT_EQ(fromQ(page().LblZozazeWineAge->text()), e.age);
        EXPECT_EQ(form->labelPictures().PageLabelId[TMainForm::PageZozaze], e.labelId);
        EXPECT_EQ(f.winery->currentText(), toQ(store().slot(e.slot).winery()));
        EXPECT_EQ(f.region->currentText(), QStringLiteral("Barossa Valley"));
        EXPECT_EQ(f.price->text(), QStringLiteral("20.00"));
        EXPECT_EQ(f.location->text(), QStringLiteral("Rack 1"));
        EXPECT_EQ(f.purchased->text(), QStringLiteral("01 Jan 2026"));
        EXPECT_TRUE(f.red->isChecked());
        EXPECT_FALSE(f.white->isChecked() || f.sparkling->isChecked() || f.fortified->isChecked());
        EXPECT_TRUE(page().MemoZozazeLog->toPlainText().contains(QStringLiteral("Bottles added at $20.00")));
        EXPECT_EQ(form->zozazeRecordIndex(), e.slot);
        EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
        EXPECT_EQ(page().ButtonZozaze->text(), QStringLiteral("Uncork a Bottle"));
        EXPECT_EQ(status(), "");
        // Loading is not an edit: nothing is re-listed, nothing is offered for saving.
        EXPECT_EQ(form->state().RefreshCountdown, 0);
    }
    // The stored bottles per case is left alone until the record is written.
    EXPECT_EQ(store().slot(plain).bottlesPerCase(), 0);
}

TEST_F(ZozazePageTest, TheHeadingRowAndEmptyRowsSelectNothing) {
    start();
    const int tinker = addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    listAll();
    click(tinker);
    form->MainUpdateStatus("old status", TMainForm::PageZozaze);
    form->StringGridZozazeWinesMouseUp(4, 0);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    EXPECT_EQ(form->zozazeRecordIndex(), tinker);
    EXPECT_EQ(form->zozazeClickedColumn(), 4);
    EXPECT_EQ(form->zozazeClickedRow(), 0);

    // A row below the list (no record) selects nothing either: the shown record stays the one the
    // button acts on, and with nothing shown nothing becomes selected.
    form->StringGridZozazeWinesMouseUp(2, 7);
    EXPECT_EQ(form->zozazeRecordIndex(), tinker);
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    form->ButtonZozazeClearFieldsClick();
    form->StringGridZozazeWinesMouseUp(2, 7);
    EXPECT_EQ(form->zozazeRecordIndex(), 0);
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::None);
    form->ButtonZozazeClick();
    EXPECT_EQ(store().slot(tinker).quantity(), 6);
    EXPECT_EQ(status(), "");
}

TEST_F(ZozazePageTest, UncorkTakesOneBottleAndUndoPutsItBack) {
    start();
    const int tinker = addWine(program, {"Wilga Gully", "The Tinker", 2022, 2});
    listAll();
    click(tinker);

    form->ButtonZozazeClick();
    EXPECT_EQ(store().slot(tinker).quantity(), 1);
    const StockHistoryEntry newest = store().slot(tinker).historyEntry(0);
    EXPECT_EQ(newest.kind(), HistoryUncorked);
    EXPECT_EQ(newest.bottles(), 1);
    EXPECT_EQ(status(), "One bottle uncorked of 2022 Wilga Gully The Tinker Shiraz");
    EXPECT_EQ(hint(), "Oops...Undo \"Uncork a bottle of 2022 Wilga Gully The Tinker Shiraz\"");
    EXPECT_TRUE(form->actEditUndo->isEnabled());
    // Reloaded: still selected, the fields and the log show the new stock; the file has it.
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    EXPECT_EQ(zozaze().total->text(), QStringLiteral("1"));
    EXPECT_EQ(zozaze().bottles->text(), QStringLiteral("1"));
    EXPECT_TRUE(page().MemoZozazeLog->toPlainText().contains(QStringLiteral("1 Bottle Uncorked\nStock is 1 at $")));
    EXPECT_FALSE(store().ZozazeModified);
    EXPECT_EQ(savedRecord(tinker).quantity(), 1);

    // The last bottle: the record keeps 0 bottles; with none left there is nothing to uncork.
    form->ButtonZozazeClick();
    EXPECT_EQ(store().slot(tinker).quantity(), 0);
    form->MainUpdateStatus("marker", TMainForm::PageZozaze);
    form->ButtonZozazeClick();
    EXPECT_EQ(store().slot(tinker).quantity(), 0);
    EXPECT_EQ(status(), "marker");

    form->EditUndo();
    EXPECT_EQ(store().slot(tinker).quantity(), 1);
    EXPECT_EQ(savedRecord(tinker).quantity(), 1);
    EXPECT_FALSE(form->actEditUndo->isEnabled());
}

TEST_F(ZozazePageTest, EditedDetailsAreSavedAndUndoRestoresThem) {
    start();
    const int tinker = addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    const int drover = addWine(program, {"Tin Kettle Corner", "The Drover", 2019, 4});
    listAll();
    click(tinker);

    // A filled field shows the start of its text: the user goes to its end to add to it.
    QTest::keyClick(zozaze().location, Qt::Key_End);
    type(zozaze().location, QStringLiteral("X"));
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Modified);
    EXPECT_EQ(page().ButtonZozaze->text(), QStringLiteral("Save Wine details"));
    // Beyond the range (as a paste or the program may set them) is corrected at once.
    zozaze().merit->setText(QStringLiteral("150"));
    EXPECT_EQ(zozaze().merit->text(), QStringLiteral("100"));
    zozaze().silver->setText(QStringLiteral("123"));
    EXPECT_EQ(zozaze().silver->text(), QStringLiteral("99"));
    page().ZozazeMemo->setPlainText(QStringLiteral("Dark fruit.\nLong finish."));
    zozaze().label->setEditText(QStringLiteral("  The Tinker Reserve "));

    form->ButtonZozazeClick();
    const ZozazeRecord& r = store().slot(tinker);
    EXPECT_EQ(status(), "Changes to 2022 Wilga Gully The Tinker Reserve Shiraz saved ");
    EXPECT_EQ(r.location(), "Rack 1X");
    EXPECT_EQ(r.label(), "The Tinker Reserve");
    EXPECT_EQ(r.merit(), 100);
    EXPECT_EQ(r.silver(), 99);
    EXPECT_EQ(r.quantity(), 6);
    EXPECT_EQ(r.historyEntry(0).kind(), HistoryModified);
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    EXPECT_EQ(page().ButtonZozaze->text(), QStringLiteral("Uncork a Bottle"));
    EXPECT_EQ(hint(), "Oops...Undo \"Save Wine details of 2022 Wilga Gully The Tinker Shiraz\"");
    EXPECT_TRUE(page().MemoZozazeLog->toPlainText().contains(QStringLiteral("Record Modified.\nStock is 6 at $")));
    EXPECT_TRUE(zozaze().label->containsExactly(QStringLiteral("The Tinker Reserve")));
    EXPECT_EQ(savedRecord(tinker).location(), "Rack 1X");
    EXPECT_EQ(ReadFileText(store().NotesFilePath(r.notesNumber())), "Dark fruit.\r\nLong finish.");

    // Another row discards unsaved edits without asking, and shows the other record.
    type(zozaze().location, QStringLiteral("Y"));
    click(drover);
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    EXPECT_EQ(zozaze().location->text(), QStringLiteral("Rack 1"));
    EXPECT_TRUE(confirm.asked.empty());
    EXPECT_EQ(store().slot(tinker).location(), "Rack 1X");

    form->EditUndo();
    EXPECT_EQ(store().slot(tinker).location(), "Rack 1");
    EXPECT_EQ(store().slot(tinker).label(), "The Tinker");
    EXPECT_EQ(store().slot(tinker).merit(), 0);
    EXPECT_EQ(savedRecord(tinker).label(), "The Tinker");
}

TEST_F(ZozazePageTest, ARecordWithoutAVintageShowsAndKeepsItsOwnMedals) {
    start();
    const int medalled = addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    const int plain = addWine(program, {"Moonah Flat Estate", "Cask Red", 0, 3});
    store().slot(medalled).setGold(5);
    store().slot(medalled).setSilver(4);
    store().slot(medalled).setBronze(3);
    store().slot(plain).setSilver(1);
    listAll();

    click(medalled);
    click(plain);
    EXPECT_EQ(zozaze().gold->text(), QString());
    EXPECT_EQ(zozaze().silver->text(), QStringLiteral("1"));
    EXPECT_EQ(zozaze().bronze->text(), QString());

    // Saving (and uncorking) the wine without a vintage stores its own medals, not the other's.
    type(zozaze().location, QStringLiteral("Z"));
    form->ButtonZozazeClick();
    form->ButtonZozazeClick();
    EXPECT_EQ(store().slot(plain).quantity(), 2);
    EXPECT_EQ(store().slot(plain).gold(), 0);
    EXPECT_EQ(store().slot(plain).silver(), 1);
    EXPECT_EQ(store().slot(plain).bronze(), 0);
}

TEST_F(ZozazePageTest, ADoubleClickOnAHeadingSortsTheCellar) {
    start();
    addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    addWine(program, {"Moonah Flat Estate", "Old Block", 2019, 3});
    addWine(program, {"Tin Kettle Corner", "The Drover", 2020, 4});
    listAll();
    click(1);
    ASSERT_EQ(form->state().ZozazePageState, ZozazeState::Selected);

    // Only the heading row sorts.
    form->StringGridZozazeWinesMouseUp(4, 1);
    form->StringGridZozazeWinesDblClick();
    EXPECT_EQ(store().slot(1).winery(), "Wilga Gully");

    form->StringGridZozazeWinesMouseUp(4, 0);
    form->StringGridZozazeWinesDblClick();
    EXPECT_EQ(store().slot(1).winery(), "Moonah Flat Estate");
    EXPECT_EQ(store().slot(3).winery(), "Wilga Gully");
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::None);
    EXPECT_EQ(form->zozazeRecordIndex(), 0);
    EXPECT_EQ(zozaze().winery->currentText(), QString());
    EXPECT_EQ(page().ButtonZozaze->text(), QStringLiteral("Click on a wine"));
    tick(10);
    ASSERT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(grid().cell(4, 1), QStringLiteral("Moonah Flat Estate"));
    EXPECT_EQ(grid().cell(4, 2), QStringLiteral("Tin Kettle Corner"));
    EXPECT_EQ(grid().cell(4, 3), QStringLiteral("Wilga Gully"));

    // By vintage (column 0).
    form->StringGridZozazeWinesMouseUp(0, 0);
    form->StringGridZozazeWinesDblClick();
    tick(10);
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("2019"));
    EXPECT_EQ(grid().cell(0, 3), QStringLiteral("2022"));
}

TEST_F(ZozazePageTest, AListOfOneWineIsNotSorted) {
    start();
    addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    listAll();
    click(1);
    form->StringGridZozazeWinesMouseUp(4, 0);
    form->StringGridZozazeWinesDblClick();
    EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Selected);
    EXPECT_EQ(form->zozazeRecordIndex(), 1);
}

TEST_F(ZozazePageTest, TypeBoxesPickOneTypeOfASelectedWineAndFilterOtherwise) {
    start();
    const int tinker = addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    listAll();
    QTest::mouseClick(zozaze().red, Qt::LeftButton);
    EXPECT_TRUE(zozaze().white->isChecked() && zozaze().sparkling->isChecked() && zozaze().fortified->isChecked());
    tick(10);
    EXPECT_EQ(rowOf(tinker), 0);

    form->ButtonZozazeClearFieldsClick();
    tick(10);
    click(tinker);
    QTest::mouseClick(zozaze().white, Qt::LeftButton);
    EXPECT_TRUE(zozaze().white->isChecked());
    EXPECT_FALSE(zozaze().red->isChecked() || zozaze().sparkling->isChecked() || zozaze().fortified->isChecked());
    EXPECT_EQ(page().ButtonZozaze->text(), QStringLiteral("Save Wine details"));
}

TEST_F(ZozazePageTest, TheRealListAndButtonAreWired) {
    start();
    const int tinker = addWine(program, {"Wilga Gully", "The Tinker", 2022, 6});
    listAll();
    const QRect cell = grid().cellRect(4, rowOf(tinker));
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center() - grid().viewport()->pos());
    EXPECT_EQ(form->zozazeRecordIndex(), tinker);
    QTest::mouseClick(page().ButtonZozaze, Qt::LeftButton);
    EXPECT_EQ(store().slot(tinker).quantity(), 5);

    // A double click on the winery heading sorts (Wilga after Moonah). A real double click begins
    // with a click, whose release makes the heading the last clicked cell.
    addWine(program, {"Moonah Flat Estate", "Old Block", 2019, 3});
    form->ButtonZozazeClearFieldsClick();
    tick(10);
    QWidget* headings = grid().horizontalHeader()->viewport();
    const QPoint heading = headings->mapFrom(&grid(), grid().cellRect(4, 0).center());
    QTest::mouseClick(headings, Qt::LeftButton, {}, heading);
    EXPECT_EQ(form->zozazeClickedRow(), 0);
    QTest::mouseDClick(headings, Qt::LeftButton, {}, heading);
    EXPECT_EQ(form->zozazeClickedRow(), 0);
    EXPECT_EQ(form->zozazeClickedColumn(), 4);
    EXPECT_EQ(store().slot(1).winery(), "Moonah Flat Estate");
    tick(10);
    EXPECT_EQ(grid().cell(4, 1), QStringLiteral("Moonah Flat Estate"));
}

// Not a check: the page with a reference wine selected, as a PNG for the documentation. Run on demand:
//   VINTARO_SHOT_DIR=docs/screenshots gui_tests --gtest_also_run_disabled_tests --gtest_filter='*ZozazeSelectedShot*'
TEST_F(ZozazePageTest, DISABLED_ZozazeSelectedShot) {
    const QString shots = qEnvironmentVariable("VINTARO_SHOT_DIR", QStringLiteral("."));
    const std::filesystem::path images = std::filesystem::path(VINTARO_SHIPPED_REF).parent_path() / "Images";
    if (std::filesystem::exists(images))
        std::filesystem::copy(images, dir.path() + "Images", std::filesystem::copy_options::recursive);
    start();
    int added = 0;
    for (int wine : {3, 41, 77, 120, 166, 203, 259, 301}) {
        if (wine > program.reference->wineCount()) continue;
        const RefWine w = program.reference->wine(wine);
        WineEntry f = ZozazeLists::MatchAllFilter();
        f.setWinery(program.reference->wineryName(w.wineryIndex()));
        f.setLabel(program.reference->labelName(w.labelIndex()));
        if (!form->lists().FindReferenceWine(f, WalkReference, 0)) continue;
        store().AddWine(static_cast<uint16_t>(2 + (added * 5) % 11), 12, "Rack 2", "750 ml", "14 Nov 2026", 0.0f,
                        "Soft tannins, ripe plum.\r\nDrink with roast lamb.");
        ++added;
    }
    ASSERT_GT(added, 2);
    listAll();
    click(2);
    form->ButtonZozazeClick(); // one bottle uncorked: the log shows both entries
    tick(3);                   // the label picture
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(shots + QStringLiteral("/zozaze-selected.png")));
}
