// The Wine Reference page on the real window with the shipped reference library: picking a wine
// from the list (fields, estimates marked "*", notes, label), the change handlers that forget
// reference values, and adding the shown wine as a new record or to the record already holding it.

#include "window/ReferencePage.h"
#include "GuiPrinters.h"
#include "WindowFixture.h"
#include "reference/ReferenceDatabase.h"
#include "startup/Environment.h"
#include "window/QtText.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineFields.h"
#include "window/YesNoCancel.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>
#include <deque>
#include <filesystem>

namespace {

// Records each question and answers from a script (Cancel when it runs out).
class ScriptedYesNoCancel final : public YesNoCancelDialog {
public:
    // Every message passed to Ask, in call order, so a test can check both how many questions came
    // and their exact wording.
    std::vector<std::string> asked;
    // Consumed from the front, one entry per expected question; a test that expects a question
    // must fill this before the click that asks it.
    std::deque<YesNoCancelAnswer> answers;

    // The message is stored before the script is checked, so a question that finds the queue empty
    // still shows up in asked.
    YesNoCancelAnswer Ask(const std::string& message) override {
        asked.push_back(message);
        if (answers.empty()) return YesNoCancelAnswer::Cancel;
        const YesNoCancelAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The exact question expected when the record already holding the wine has an empty location;
// AWineAlreadyHeldAsksAndAddsAsAnswered builds the longer form, which names the location,
// otherwise.
const char* const ShortQuestion = "This wine is already in your cellar. Add to existing stock record?";

} // namespace

class ReferencePageTest : public WindowTest {
protected:
    // The empty cellar is written before the window starts, so start-up finds a cellar to open and
    // reaches the Reference page.
    ReferencePageTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }

    // start() must come first because form exists only after it; the scripted dialog is installed
    // before any test clicks Add, so every yes/no/cancel question goes to ask, and each test
    // relies on start-up landing on the Reference page.
    void startPage() {
        start();
        form->setYesNoCancel(&ask);
        ASSERT_EQ(form->CurrentPage(), TMainForm::PageReference);
    }

    // The list of reference wines on the page that pick() and rowOf() search and click.
    TStringAlignGrid* grid() const { return form->TabSheetRef->StringGridAddWineWines; }

    // The list row of a wine (0 when the list does not show it).
    int rowOf(const char* winery, const char* label, const char* variety) const {
        // Row 0 is the heading, so the search starts at 1; columns 4, 5 and 6 are matched as
        // winery, label and variety, and the first row matching all three wins.
        for (int r = 1; r < grid()->rowCount(); ++r)
            if (grid()->cell(4, r) == QLatin1String(winery) && grid()->cell(5, r) == QLatin1String(label) &&
                grid()->cell(6, r) == QLatin1String(variety))
                return r;
        return 0;
    }

    // Clicks the list row of a wine, as the mouse would.
    void pick(const char* winery, const char* label, const char* variety) {
        // The assertion ends only this helper, not the test, so a test calling pick goes on and
        // its later checks fail instead.
        const int row = rowOf(winery, label, variety);
        ASSERT_GT(row, 0) << winery << " " << label;
        // Column 0 is clicked; the first test clicks column 3 and gets the same wine, so the
        // column plays no part in which wine is shown.
        form->xxStringGridAddWineWinesMouseUp(0, row);
    }

    // Field text converted to std::string so it compares with plain string literals.
    std::string text(const QLineEdit* e) const { return fromQ(e->text()); }
    std::string memo() const { return fromQ(form->TabSheetRef->AddWineMemo->toPlainText()); }
    // The same store the page adds records to, so the adding tests read their results from here.
    ZozazeStore& store() const { return *program.store; }

    // One per test fixture: answers left over from one loop iteration stay queued for the next
    // unless the test resets them.
    ScriptedYesNoCancel ask;
};

// ---------------------------------------------------------------------------------------------
// Picking a wine

TEST_F(ReferencePageTest, PickingARowShowsTheWineItsNotesAndItsLabel) {
    startPage();
    const int row = rowOf("Albert's Slope Wines", "The Postmistress", "Shiraz");
    ASSERT_GT(row, 0);
    // A status text is put in place first, so the later check that status() is empty shows that
    // picking the row cleared it.
    form->MainUpdateStatus("before", TMainForm::PageReference);
    form->xxStringGridAddWineWinesMouseUp(3, row);

    TWineFields& f = reference();
    EXPECT_EQ(f.winery->currentText(), QStringLiteral("Albert's Slope Wines"));
    EXPECT_EQ(f.label->currentText(), QStringLiteral("The Postmistress"));
    EXPECT_EQ(f.variety->currentText(), QStringLiteral("Shiraz"));
    EXPECT_EQ(f.region->currentText(), QStringLiteral("AUS WA Frankland River"));
    EXPECT_EQ(text(f.vintage), "2022");
    EXPECT_EQ(text(f.bestAt), "2029");
    EXPECT_EQ(text(f.merit), "89");
    EXPECT_EQ(text(f.value), "22.50");
    EXPECT_EQ(text(f.price), "22.50");
    EXPECT_EQ(text(f.gold), "2");
    EXPECT_EQ(text(f.silver), "");
    EXPECT_EQ(text(f.purchased), "12 Dec 2026");
    EXPECT_TRUE(f.red->isChecked());
    EXPECT_FALSE(f.white->isChecked());
    EXPECT_FALSE(memo().empty());

    // The wine's label is the page's picture; the status line is cleared and the wine can be added.
    EXPECT_EQ(form->labelPictures().PageLabelId[TMainForm::PageReference], store().CurrentWine.labelId());
    EXPECT_EQ(store().CurrentWine.label(), "The Postmistress");
    EXPECT_EQ(status(), "");
    EXPECT_EQ(form->state().AddWinePageState, AddWineState::Displayed);
    EXPECT_TRUE(form->TabSheetRef->ButtonAddWineSave->isEnabled());
    EXPECT_EQ(form->TabSheetRef->ButtonAddWineSave->text(), QStringLiteral("Add wine to Zozaze"));
    // Filling the fields scheduled no re-listing of the list just clicked.
    EXPECT_EQ(form->state().RefreshCountdown, 0);
    EXPECT_EQ(form->state().EditGuard.value(), 0);
}

TEST_F(ReferencePageTest, ClickingTheHeadingShowsNoWine) {
    startPage();
    // Row 0 is the heading: nothing is filled in and the page's label picture id drops to 0.
    form->xxStringGridAddWineWinesMouseUp(0, 0);
    EXPECT_EQ(reference().winery->currentText(), QString());
    EXPECT_EQ(form->labelPictures().PageLabelId[TMainForm::PageReference], 0);
}

TEST_F(ReferencePageTest, ValuesTheReferenceLacksAreEstimatedAndMarked) {
    startPage();
    // No merit for this vintage: the wine's rating or the estimate stands in, marked "*".
    pick("Albert's Slope Wines", "The Stationmaster", "Chardonnay");
    // The trailing "*" marks the merit as estimated rather than read from the reference.
    EXPECT_TRUE(text(reference().merit).ends_with("*")) << text(reference().merit);
    EXPECT_GT(TextToInt(text(reference().merit)), 0);
    EXPECT_EQ(text(reference().bestAt), "2032");

    // A wine the reference does not know, typed by hand: the vintage brings estimates from the
    // reference wines of its variety and region.
    form->ButtonAddWineClearFieldsClick();
    reference().winery->setEditText(QStringLiteral("My Own Backyard"));
    reference().variety->setEditText(QStringLiteral("Shiraz"));
    reference().region->setEditText(QStringLiteral("AUS SA Barossa Valley"));
    // The vintage is typed last because the look-up uses the variety and region already in place;
    // setting it earlier would find nothing to estimate from.
    reference().vintage->setText(QStringLiteral("2022"));
    // Both the peak year and the value come back as estimates, each marked "*".
    const std::string peak = text(reference().bestAt), value = text(reference().value);
    EXPECT_TRUE(peak.ends_with("*")) << peak;
    EXPECT_GT(TextToInt(peak), 2022) << peak;
    EXPECT_TRUE(value.ends_with("*")) << value;
    EXPECT_GT(TextToMoney(value), 0.0f) << value;
    // A real value typed over an estimate stays when the vintage is looked up again.
    reference().bestAt->setText(QStringLiteral("2040"));
    // A second vintage runs the look-up again; "2040" carries no "*", so it counts as real and
    // survives, as the first MergeEstimate case shows.
    reference().vintage->setText(QStringLiteral("2021"));
    EXPECT_EQ(text(reference().bestAt), "2040");
}

TEST_F(ReferencePageTest, AVintageTheReferenceLacksGetsAValueGrownFromTheValuedVintage) {
    startPage();
    pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
    // The value the reference lists for the 2022 vintage, used as the baseline.
    const float listed = TextToMoney(text(reference().value));
    reference().vintage->setText(QStringLiteral("2010"));
    const std::string value = text(reference().value);
    ASSERT_TRUE(value.ends_with("*")) << value;
    // An older vintage than the one valued is worth more; estimates come in steps of 0.50.
    EXPECT_GT(TextToMoney(value), listed);
    // A multiple of 0.50 doubles to a whole number, so its fractional part is 0; for example 23.50
    // * 2 = 47.0 passes, while 23.40 * 2 = 46.8 would not.
    EXPECT_EQ(std::fmod(TextToMoney(value) * 2.0, 1.0), 0.0);
}

TEST_F(ReferencePageTest, AVintageOutsideTheYearsLooksNothingUp) {
    startPage();
    pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
    // "n/a" is written as a marker, so any look-up that ran would show by replacing it.
    reference().value->setText(QStringLiteral("n/a"));
    for (const char* vintage : {"1899", "2101"}) {
        SCOPED_TRACE(vintage);
        // Both years are rejected, so the value written before stays "n/a".
        reference().vintage->setText(QString::fromLatin1(vintage));
        EXPECT_EQ(text(reference().value), "n/a");
    }
}

TEST_F(ReferencePageTest, ADifferentTypeOrNameForgetsTheReferenceValues) {
    startPage();
    // Each case makes one change; resetsLabel says whether the change also clears the label
    // picture, which only the typed variety does.
    const struct {
        const char* what;
        std::function<void(TWineFields&)> change;
        bool resetsLabel;
    } cases[] = {
        {"sparkling ticked", [](TWineFields& f) { f.sparkling->click(); }, false},
        {"variety typed", [](TWineFields& f) { f.variety->setEditText(QStringLiteral("Merlot")); }, true},
        {"a medal", [](TWineFields& f) { f.bronze->setText(QStringLiteral("1")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Picking again at the start of each iteration restores the wine's reference values before
        // the next change.
        pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
        // The picture id before the change, for cases where it must stay as it was.
        const int32_t label = form->labelPictures().PageLabelId[TMainForm::PageReference];
        c.change(reference());
        EXPECT_EQ(text(reference().bestAt), "n/a");
        EXPECT_EQ(text(reference().value), "n/a");
        EXPECT_EQ(text(reference().merit), "n/a");
        // Only the reference values are forgotten; the vintage typed or picked stays.
        EXPECT_EQ(text(reference().vintage), "2022");
        EXPECT_EQ(form->labelPictures().PageLabelId[TMainForm::PageReference], c.resetsLabel ? 0 : label);
    }
}

TEST_F(ReferencePageTest, MergingAnEstimateKeepsRealValues) {
    // Each case is the estimate, the field's current text and the text MergeEstimate is expected
    // to return.
    const struct {
        const char *estimate, *field, *merged;
    } cases[] = {
        {"2030", "2028", "2028"}, {"2030", "", "2030*"}, {"2030", "n/a", "2030*"}, {"2030", "2029*", "2030*"},
        {"", "n/a", ""},          {"n/a", "", "n/a"},    {"12.50*", "", "12.50*"},
    };
    // Traced cases: a real field "2028" beats the estimate; an empty field, "n/a" or an older
    // estimate "2029*" takes the estimate marked as "2030*"; an empty estimate over "n/a" gives
    // ""; "n/a" stays unmarked; "12.50*" is not marked twice. MergeEstimate is static, so no
    // window is started.
    for (const auto& c : cases)
        EXPECT_EQ(TMainForm::MergeEstimate(c.estimate, c.field), c.merged) << c.estimate << " / " << c.field;
}

// ---------------------------------------------------------------------------------------------
// Adding the wine

TEST_F(ReferencePageTest, AddingANewWineMakesARecordAndArmsUndo) {
    startPage();
    pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
    reference().total->setText(QStringLiteral("6"));
    reference().location->setText(QStringLiteral("Rack 3"));
    form->TabSheetRef->AddWineMemo->setPlainText(QStringLiteral("Bought at the door"));
    // The cellar is empty, so this is a new wine and no question may be asked.
    form->ButtonAddWineSaveClick();

    ASSERT_EQ(store().count(), 1);
    // Slots are numbered from 1; the first record added goes to slot 1.
    const ZozazeRecord& r = store().slot(1);
    EXPECT_EQ(r.winery(), "Albert's Slope Wines");
    EXPECT_EQ(r.label(), "The Postmistress");
    // Years are stored in their byte form, so the expected value goes through YearToByte as well.
    EXPECT_EQ(r.vintage(), YearToByte(2022));
    EXPECT_EQ(r.quantity(), 6);
    EXPECT_EQ(r.location(), "Rack 3");
    // The price comes from the page's price field, "22.50" after the pick.
    EXPECT_FLOAT_EQ(r.price(), 22.5f);
    EXPECT_EQ(status(), r.displayLine() + " added");
    EXPECT_TRUE(ask.asked.empty());
    EXPECT_TRUE(errors.shown.empty());
    EXPECT_TRUE(form->actEditUndo->isEnabled());
    EXPECT_TRUE(fromQ(form->actEditUndo->toolTip()).starts_with("Oops...Undo \"Add 2022 Albert's Slope"))
        << fromQ(form->actEditUndo->toolTip());
    EXPECT_EQ(form->state().AddWinePageState, AddWineState::Saved);
    EXPECT_FALSE(form->TabSheetRef->ButtonAddWineSave->isEnabled());
    EXPECT_EQ(form->TabSheetRef->ButtonAddWineSave->text(), QStringLiteral("Wine Saved"));
    // Saved to disk, notes included.
    EXPECT_FALSE(store().ZozazeModified);
    EXPECT_TRUE(std::filesystem::exists(store().NotesFilePath(r.notesNumber())));
}

TEST_F(ReferencePageTest, AWineAlreadyHeldAsksAndAddsAsAnswered) {
    const struct {
        const char* what;
        const char* location;
        YesNoCancelAnswer answer;
        int records;
        int firstQuantity;
        const char* statusEnd; // nullptr: the status line is cleared
    } cases[] = {
        {"no: a separate record", "", YesNoCancelAnswer::No, 2, 2, " added as new record"},
        {"yes: more stock", "", YesNoCancelAnswer::Yes, 1, 5, " added to location "},
        {"yes at a location", "Rack 3", YesNoCancelAnswer::Yes, 1, 5, " added to location Rack 3"},
        {"cancel", "Rack 3", YesNoCancelAnswer::Cancel, 1, 2, nullptr},
    };
    // The page is started once; each case empties the cellar itself instead of starting a new
    // window.
    startPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Records are dropped from the last slot down, the header count shrinking each time, until
        // count() is 0 and the first add starts from an empty cellar.
        while (store().count() > 0) {
            store().slot(store().count()).clear();
            store().header.setRecordCount(static_cast<uint16_t>(store().count() - 1));
        }
        ask.asked.clear();
        pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
        // The first add holds 2 bottles at the case's location, which decides whether the later
        // question names a location.
        reference().total->setText(QStringLiteral("2"));
        reference().location->setText(QString::fromLatin1(c.location));
        form->ButtonAddWineSaveClick();
        ASSERT_EQ(store().count(), 1);
        // A different purchase date, so a Yes answer can be seen to replace it with the picked
        // wine's "12 Dec 2026".
        store().slot(1).setPurchased("01 Jan 2025");

        pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
        reference().total->setText(QStringLiteral("3"));
        reference().location->setText(QStringLiteral("Elsewhere"));
        // Exactly one answer for the one question the second add should ask.
        ask.answers = {c.answer};
        form->ButtonAddWineSaveClick();

        ASSERT_EQ(ask.asked.size(), 1u);
        // The record already held has a location only when c.location is non-empty, and then the
        // question names it.
        const std::string question = *c.location ? "This wine is already in your cellar at location " +
                                                       std::string(c.location) +
                                                       ". Add to existing stock record at that location?"
                                                 : ShortQuestion;
        EXPECT_EQ(ask.asked[0], question);
        EXPECT_EQ(store().count(), c.records);
        // No leaves the first record at 2 and makes a second record of 3; Yes gives 2 + 3 = 5;
        // Cancel changes nothing.
        EXPECT_EQ(store().slot(1).quantity(), c.firstQuantity);
        if (c.answer == YesNoCancelAnswer::Yes) {
            EXPECT_EQ(store().slot(1).purchased(), "12 Dec 2026");
            // Yes keeps a location the record already had ("Rack 3"), and otherwise takes the
            // newly typed "Elsewhere".
            EXPECT_EQ(store().slot(1).location(), *c.location ? c.location : "Elsewhere");
        }
        if (c.records == 2) {
            EXPECT_EQ(store().slot(2).quantity(), 3);
        }
        // The status names the record that changed: slot 2 for No, slot 1 for Yes; Cancel leaves
        // it empty.
        const std::string expected = c.statusEnd ? store().slot(c.records).displayLine() + c.statusEnd : "";
        EXPECT_EQ(status(), expected);
        EXPECT_TRUE(errors.shown.empty());
    }
}

TEST_F(ReferencePageTest, AFullCellarIsReportedAndKeepsItsRecords) {
    startPage();
    pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
    form->ButtonAddWineSaveClick();
    ASSERT_EQ(store().count(), 1);
    // Fill the cellar with copies of another wine, each with stock.
    ZozazeRecord other = store().slot(1);
    other.setLabel("Other Label");
    for (int i = 1; i <= ZozazeCapacity; ++i)
        store().slot(i) = other;
    // The count equal to the capacity marks slots 1 to ZozazeCapacity all in use.
    store().header.setRecordCount(ZozazeCapacity);

    pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
    form->ButtonAddWineSaveClick();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_NE(errors.shown[0].text.find("This cellar is FULL. Please create a new one."), std::string::npos)
        << errors.shown[0].text;
    EXPECT_EQ(store().count(), ZozazeCapacity);
    // The failed add leaves the last slot as it was, and exactly one error is shown.
    EXPECT_EQ(store().slot(ZozazeCapacity).label(), "Other Label");
}

TEST_F(ReferencePageTest, AWineTypedByHandKeepsItsValueFromToday) {
    startPage();
    TWineFields& f = reference();
    f.winery->setEditText(QStringLiteral("My Own Backyard"));
    f.variety->setEditText(QStringLiteral("Shiraz"));
    f.region->setEditText(QStringLiteral("AUS SA Nowhere"));
    f.vintage->setText(QStringLiteral("2020"));
    f.bestAt->setText(QStringLiteral("2035"));
    f.value->setText(QStringLiteral("20.00"));
    f.merit->setText(QStringLiteral("90"));
    f.gold->setText(QStringLiteral("1"));
    f.price->clear();
    f.total->setText(QStringLiteral("4"));
    tick(10);
    // After the typing the page must still count as displaying a wine, or the add would not go
    // through.
    ASSERT_EQ(form->state().AddWinePageState, AddWineState::Displayed);
    // The estimates the vintage look-up may have put in are replaced by the typed values.
    f.value->setText(QStringLiteral("20.00"));
    f.bestAt->setText(QStringLiteral("2035"));
    f.merit->setText(QStringLiteral("90"));
    form->ButtonAddWineSaveClick();

    ASSERT_EQ(store().count(), 1);
    const ZozazeRecord& r = store().slot(1);
    EXPECT_EQ(r.winery(), "My Own Backyard");
    EXPECT_EQ(r.variety(), "Shiraz");
    EXPECT_EQ(r.vintage(), YearToByte(2020));
    EXPECT_EQ(r.peak(), YearToByte(2035));
    EXPECT_EQ(r.merit(), 90);
    EXPECT_EQ(r.gold(), 1);
    EXPECT_EQ(r.quantity(), 4);
    // The typed value is kept as it was typed, not replaced by an estimate.
    EXPECT_FLOAT_EQ(r.value(), 20.0f);
    // With no price paid, the price is the value estimate: the value was set this year, so it has
    // not grown (a reference year of 0 would have grown it by every year since 2000).
    EXPECT_NEAR(r.price(), 20.0f, 0.01f);
    // The record's reference year is the current year, so its value has no years to grow over.
    EXPECT_EQ(r.referenceYear(), program.env.CurrentYearByte);
    EXPECT_EQ(status(), r.displayLine() + " added");
}

TEST_F(ReferencePageTest, WithNoCellarOpenTheAddButtonStaysDisabled) {
    startPage();
    // The empty path leaves no cellar open; picking still fills the page but must not enable
    // adding.
    program.store->OpenZozaze("");
    pick("Albert's Slope Wines", "The Postmistress", "Shiraz");
    EXPECT_FALSE(form->TabSheetRef->ButtonAddWineSave->isEnabled());
}

TEST_F(ReferencePageTest, AVintageWithNoWineNamedKeepsTheTypedValue) {
    startPage();
    // Clearing leaves no winery, variety or region, so a vintage alone has nothing to look up.
    form->ButtonAddWineClearFieldsClick();
    reference().value->setText(QStringLiteral("10.00"));
    reference().vintage->setText(QStringLiteral("2010"));
    EXPECT_EQ(text(reference().value), "10.00");
}
