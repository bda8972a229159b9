// The numeric fields of the Zozaze and Wine Reference pages, driven through the window's real spin
// buttons and quantity fields: the stepping rule, the year drags, the re-split on leaving a field,
// the range clamps, and typed nonsense that must never raise an error.

#include "GuiPrinters.h"
#include "WindowFixture.h"
#include "window/QtText.h"
#include "window/ReferencePage.h"
#include "window/SpinButton.h"
#include "window/WineFields.h"
#include "window/ZozazePage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Which half of a spin button a case clicks.
enum class Arrow { Up, Down };

// The texts of the numeric fields a case sets and checks; nullptr leaves a field out.
struct Texts {
    // A null field is neither set nor checked. An empty string is a real text: it clears the field
    // or expects it empty.
    const char* vintage = nullptr;
    const char* peak = nullptr;
    const char* value = nullptr;
    const char* merit = nullptr;
    const char* price = nullptr;
    const char* cases = nullptr;
    const char* bottles = nullptr;
    const char* total = nullptr;
    const char* perCase = nullptr;
};

// A spin case names its button as a member pointer of TWineFields, so the same entry works on
// either page's field set.
struct SpinCase {
    const char* name;
    bool zozazePage;
    TSpinButton* TWineFields::*spin;
    Arrow arrow;
    Texts before;
    Texts after;
};

// Pairs each field of a page with the text of a case.
std::vector<std::pair<QLineEdit*, const char*>> fieldsOf(const TWineFields& f, const Texts& t) {
    // The case names differ from the field names: peak is bestAt, perCase is bottlesPerCase.
    return {{f.vintage, t.vintage}, {f.bestAt, t.peak}, {f.value, t.value},
            {f.merit, t.merit},     {f.price, t.price}, {f.cases, t.cases},
            {f.bottles, t.bottles}, {f.total, t.total}, {f.bottlesPerCase, t.perCase}};
}

class FieldRulesTest : public WindowTest {
protected:
    // Each test gets an empty cellar on disk before its own start() opens the window.
    FieldRulesTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }

    // Sets the fields the way the program does (the change handlers stay out of it).
    void set(TWineFields& f, const Texts& t) {
        // With the guard held, texts such as "abc" in a quantity field stay exactly as written, so
        // the click that follows is the first thing that reacts to them.
        GuardScope filling(form->state().EditGuard);
        for (auto [edit, text] : fieldsOf(f, t))
            if (text) edit->setText(QString::fromLatin1(text));
    }
    void expect(const TWineFields& f, const Texts& t) {
        for (auto [edit, text] : fieldsOf(f, t))
            if (text) {
                // The object name tells which field failed when one case checks several.
                EXPECT_EQ(edit->text(), QString::fromLatin1(text)) << edit->objectName().toStdString();
            }
    }
    static void click(TSpinButton* spin, Arrow arrow) {
        QTest::mouseClick(arrow == Arrow::Up ? spin->upButton() : spin->downButton(), Qt::LeftButton);
    }
};

} // namespace

TEST_F(FieldRulesTest, EveryArrowStepsItsFieldByTheTable) {
    start(); // current year 2026
    // The cases trace these steps. Price moves by 0.50: 15.00 down gives 14.50, "$20*" reads as 20
    // and up gives 20.50. Merit moves by 5: 90 down gives 85, and 98 up stops at 100. Bottles 11
    // up reach 12 and carry: 2 cases, 0 bottles, total 24. Total 24 up with 6 a case gives 25 =
    // 4*6+1. Per case 12 down gives 11 with total 24 kept: 2*11+2. A vintage drag moves the peak
    // by one year too, and on the reference page moves the value from 100.00 to 97.00 or 103.00.
    const SpinCase cases[] = {
        // The price: "n/a" and empty take the Default without a step; 0 is written "n/a".
        {"price n/a up", false, &TWineFields::priceSpin, Arrow::Up, {.price = "n/a"}, {.price = "15.00"}},
        {"price down", false, &TWineFields::priceSpin, Arrow::Down, {.price = "15.00"}, {.price = "14.50"}},
        {"price to n/a", false, &TWineFields::priceSpin, Arrow::Down, {.price = "0.50"}, {.price = "n/a"}},
        {"price n/a down", false, &TWineFields::priceSpin, Arrow::Down, {.price = "n/a"}, {.price = "15.00"}},
        {"price $ and *", false, &TWineFields::priceSpin, Arrow::Up, {.price = "$20*"}, {.price = "20.50"}},
        {"zozaze price", true, &TWineFields::priceSpin, Arrow::Up, {.price = "9.75"}, {.price = "10.25"}},
        // Merit within 1..100.
        {"merit min", false, &TWineFields::meritSpin, Arrow::Down, {.merit = "5"}, {.merit = "1"}},
        {"merit max", false, &TWineFields::meritSpin, Arrow::Up, {.merit = "98"}, {.merit = "100"}},
        {"merit empty", false, &TWineFields::meritSpin, Arrow::Up, {.merit = ""}, {.merit = "50"}},
        {"zozaze merit", true, &TWineFields::meritSpin, Arrow::Down, {.merit = "90"}, {.merit = "85"}},
        // The reference value arrows copy the value into the price; the cellar's do not.
        {"value copies",
         false,
         &TWineFields::valueSpin,
         Arrow::Up,
         {.value = "20.00", .price = "7.00"},
         {.value = "20.50", .price = "20.50"}},
        {"zozaze value",
         true,
         &TWineFields::valueSpin,
         Arrow::Up,
         {.value = "20.00", .price = "7.00"},
         {.value = "20.50", .price = "7.00"}},
        // Quantities: the arrows re-split.
        {"bottles letters",
         false,
         &TWineFields::bottlesSpin,
         Arrow::Down,
         {.cases = "1", .bottles = "abc", .total = "5", .perCase = "12"},
         {.cases = "1", .bottles = "0", .total = "12", .perCase = "12"}},
        {"bottles to none",
         true,
         &TWineFields::bottlesSpin,
         Arrow::Down,
         {.cases = "0", .bottles = "1", .total = "1", .perCase = "12"},
         {.cases = "0", .bottles = "0", .total = "0", .perCase = "12"}},
        {"bottles carry",
         true,
         &TWineFields::bottlesSpin,
         Arrow::Up,
         {.cases = "1", .bottles = "11", .total = "23", .perCase = "12"},
         {.cases = "2", .bottles = "0", .total = "24", .perCase = "12"}},
        {"cases max",
         false,
         &TWineFields::casesSpin,
         Arrow::Up,
         {.cases = "10", .bottles = "2", .total = "122", .perCase = "12"},
         {.cases = "10", .bottles = "2", .total = "122", .perCase = "12"}},
        {"total",
         false,
         &TWineFields::totalSpin,
         Arrow::Up,
         {.cases = "0", .bottles = "0", .total = "24", .perCase = "6"},
         {.cases = "4", .bottles = "1", .total = "25", .perCase = "6"}},
        {"per case",
         true,
         &TWineFields::bottlesPerCaseSpin,
         Arrow::Down,
         {.cases = "2", .bottles = "0", .total = "24", .perCase = "12"},
         {.cases = "2", .bottles = "2", .total = "24", .perCase = "11"}},
        {"per case empty",
         true,
         &TWineFields::bottlesPerCaseSpin,
         Arrow::Up,
         {.cases = "0", .bottles = "0", .total = "25", .perCase = ""},
         {.cases = "2", .bottles = "1", .total = "25", .perCase = "12"}},
        // Years.
        {"vintage empty down",
         false,
         &TWineFields::vintageSpin,
         Arrow::Down,
         {.vintage = "", .peak = ""},
         {.vintage = "2025"}},
        {"vintage empty up",
         true,
         &TWineFields::vintageSpin,
         Arrow::Up,
         {.vintage = "", .peak = ""},
         {.vintage = "2025", .peak = ""}},
        {"drag down",
         false,
         &TWineFields::vintageSpin,
         Arrow::Down,
         {.vintage = "1995", .peak = "2000", .value = "100.00"},
         {.vintage = "1994", .peak = "1999", .value = "97.00"}},
        {"drag up",
         false,
         &TWineFields::vintageSpin,
         Arrow::Up,
         {.vintage = "1995", .peak = "2000", .value = "100.00"},
         {.vintage = "1996", .peak = "2001", .value = "103.00"}},
        {"drag both",
         false,
         &TWineFields::vintageSpin,
         Arrow::Up,
         {.vintage = "1999", .peak = "1999", .value = ""},
         {.vintage = "2000", .peak = "2000"}},
        {"vintage at this year",
         false,
         &TWineFields::vintageSpin,
         Arrow::Up,
         {.vintage = "2026", .peak = "2030", .value = "10.00"},
         {.vintage = "2026", .peak = "2030", .value = "10.00"}},
        {"zozaze peak follows",
         true,
         &TWineFields::vintageSpin,
         Arrow::Down,
         {.vintage = "2000", .peak = "2010", .value = "10.00"},
         {.vintage = "1999", .peak = "2009", .value = "10.00"}},
        {"zozaze vintage bound",
         true,
         &TWineFields::vintageSpin,
         Arrow::Down,
         {.vintage = "1950", .peak = "1960"},
         {.vintage = "1950", .peak = "1960"}},
        {"zozaze peak not before vintage",
         true,
         &TWineFields::bestAtSpin,
         Arrow::Down,
         {.vintage = "2000", .peak = "1998"},
         {.vintage = "2000", .peak = "2000"}},
        {"peak up default", false, &TWineFields::bestAtSpin, Arrow::Up, {.vintage = "", .peak = ""}, {.peak = "2026"}},
        {"peak down default",
         false,
         &TWineFields::bestAtSpin,
         Arrow::Down,
         {.vintage = "", .peak = ""},
         {.peak = "2025"}},
        {"zozaze peak max", true, &TWineFields::bestAtSpin, Arrow::Up, {.peak = "2050"}, {.peak = "2050"}},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets its own fields and checks only those, so the cases share one window and
        // run in order.
        TWineFields& f = c.zozazePage ? zozaze() : reference();
        set(f, c.before);
        // f.*c.spin picks that page's button for the case.
        click(f.*c.spin, c.arrow);
        expect(f, c.after);
    }
    // No case of the table, even one reading letters as numbers, may put up an error.
    EXPECT_TRUE(errors.shown.empty());
}

// Enter in a quantity field reads it and splits the total again. Typed 14 bottles with 1 case of
// 12 gives 2 cases, 2 bottles, total 26. A total of 25 with a case size of 0 takes a size of 12,
// giving 2 cases and 1 bottle. Letters or "n/a" read as 0: no cases and 3 bottles give a total of
// 3.
TEST_F(FieldRulesTest, LeavingAQuantityFieldReSplitsThePage) {
    start();
    const struct {
        const char* name;
        bool zozazePage;
        QLineEdit* TWineFields::*field;
        const char* typed;
        Texts before;
        Texts after;
    } cases[] = {
        {"bottles carry into cases",
         false,
         &TWineFields::bottles,
         "14",
         {.cases = "1", .bottles = "", .total = "0", .perCase = "12"},
         {.cases = "2", .bottles = "2", .total = "26", .perCase = "12"}},
        {"total without a case size",
         true,
         &TWineFields::total,
         "25",
         {.cases = "0", .bottles = "0", .total = "", .perCase = "0"},
         {.cases = "2", .bottles = "1", .total = "25", .perCase = "12"}},
        {"case size",
         false,
         &TWineFields::bottlesPerCase,
         "6",
         {.cases = "0", .bottles = "0", .total = "13", .perCase = ""},
         {.cases = "2", .bottles = "1", .total = "13", .perCase = "6"}},
        {"letters read as 0",
         true,
         &TWineFields::cases,
         "xy",
         {.cases = "", .bottles = "3", .total = "0", .perCase = "12"},
         {.cases = "0", .bottles = "3", .total = "3", .perCase = "12"}},
        {"n/a reads as 0",
         false,
         &TWineFields::bottles,
         "n/a",
         {.cases = "1", .bottles = "", .total = "0", .perCase = "12"},
         {.cases = "1", .bottles = "0", .total = "12", .perCase = "12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWineFields& f = c.zozazePage ? zozaze() : reference();
        set(f, c.before);
        // Member pointer to the typed-into field, resolved on the chosen page.
        QLineEdit* edit = f.*c.field;
        type(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return); // leaving the field by Enter, as by Tab
        expect(f, c.after);
    }
    EXPECT_TRUE(errors.shown.empty());
}

// Each edit starts from a record shown and unmodified, so its label reads "Uncork a Bottle". Any
// single edit must turn the state to Modified and the button to an enabled "Save Wine details".
TEST_F(FieldRulesTest, ASpinOrAQuantityExitOnAShownRecordOffersToSaveIt) {
    start();
    QPushButton* action = form->TabSheetZozaze->ButtonZozaze;
    const std::function<void()> edits[] = {
        [&] { QTest::mouseClick(zozaze().meritSpin->upButton(), Qt::LeftButton); },
        [&] { QTest::mouseClick(zozaze().priceSpin->downButton(), Qt::LeftButton); },
        [&] { QTest::mouseClick(zozaze().totalSpin->upButton(), Qt::LeftButton); },
        [&] {
            type(zozaze().cases, QStringLiteral("1"));
            QTest::keyClick(zozaze().cases, Qt::Key_Return);
        },
        [&] { type(zozaze().location, QStringLiteral("B")); },
        [&] {
            {
                GuardScope loading(form->state().EditGuard); // a red wine is shown
                zozaze().red->setChecked(true);
                for (QCheckBox* other : {zozaze().white, zozaze().sparkling, zozaze().fortified})
                    other->setChecked(false);
            }
            // The guarded block set up a red wine without the handlers noticing. This click is the
            // only type change the window reacts to.
            QTest::mouseClick(zozaze().white, Qt::LeftButton);
        },
    };
    int i = 0;
    for (const auto& edit : edits) {
        SCOPED_TRACE(i++);
        // The state is reset and the buttons refreshed before each edit, so each edit alone must
        // cause the change to Modified.
        form->state().ZozazePageState = ZozazeState::Selected;
        form->UpdateActionButtons();
        EXPECT_EQ(action->text(), QStringLiteral("Uncork a Bottle"));
        edit();
        EXPECT_EQ(form->state().ZozazePageState, ZozazeState::Modified);
        EXPECT_EQ(action->text(), QStringLiteral("Save Wine details"));
        EXPECT_TRUE(action->isEnabled());
    }
    // Ticking a type of a shown record leaves it the only type.
    EXPECT_TRUE(zozaze().white->isChecked());
    EXPECT_FALSE(zozaze().red->isChecked());
    EXPECT_FALSE(zozaze().sparkling->isChecked());
    EXPECT_FALSE(zozaze().fortified->isChecked());
}

// An arrow on the reference page sets the countdown before the list is rebuilt: 5 for vintage,
// peak and merit, and 10 for value. Price and total leave it at 0.
TEST_F(FieldRulesTest, ArrowsOfTheReferencePageScheduleTheRelisting) {
    start();
    const struct {
        const char* name;
        TSpinButton* TWineFields::*spin;
        Texts before;
        int countdown;
    } cases[] = {
        {"vintage", &TWineFields::vintageSpin, {.vintage = "2000", .peak = "2010"}, 5},
        {"peak", &TWineFields::bestAtSpin, {.peak = "2010"}, 5},
        {"merit", &TWineFields::meritSpin, {.merit = "50"}, 5},
        {"value", &TWineFields::valueSpin, {.value = "10.00"}, 10},
        {"price", &TWineFields::priceSpin, {.price = "10.00"}, 0},
        {"total", &TWineFields::totalSpin, {.total = "10"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(reference(), c.before);
        // Cleared before each click, so a countdown left by the previous case cannot pass for this
        // one.
        form->state().RefreshCountdown = 0;
        click(reference().*c.spin, Arrow::Up);
        EXPECT_EQ(form->state().RefreshCountdown, c.countdown);
    }
}

// Merit is held at 100 on both pages, and each medal count at 99, as soon as the text is set. Text
// that is not a number is left as typed.
TEST_F(FieldRulesTest, MeritAndMedalsAreClampedAndAnotherTypeForgetsTheReferenceValues) {
    start();
    const struct {
        const char* name;
        bool zozazePage;
        QLineEdit* TWineFields::*field;
        const char* text;
        const char* shown;
    } cases[] = {
        {"reference merit 101", false, &TWineFields::merit, "101", "100"},
        {"reference merit 100", false, &TWineFields::merit, "100", "100"},
        {"zozaze merit 100", true, &TWineFields::merit, "100", "100"},
        {"zozaze merit 250", true, &TWineFields::merit, "250", "100"},
        {"zozaze gold", true, &TWineFields::gold, "100", "99"},
        {"zozaze silver 99", true, &TWineFields::silver, "99", "99"},
        {"zozaze bronze", true, &TWineFields::bronze, "120", "99"},
        {"letters", true, &TWineFields::merit, "ab", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWineFields& f = c.zozazePage ? zozaze() : reference();
        (f.*c.field)->setText(QString::fromLatin1(c.text));
        EXPECT_EQ((f.*c.field)->text(), QString::fromLatin1(c.shown));
    }
    // On the Wine Reference page a medal count or another type makes the reference values unknown.
    set(reference(), {.peak = "2030", .value = "25.00", .merit = "92"});
    // On the reference page, 150 gold is cut to 99, and the peak, value and merit are replaced by
    // "n/a".
    reference().gold->setText(QStringLiteral("150"));
    EXPECT_EQ(reference().gold->text(), QStringLiteral("99"));
    expect(reference(), {.peak = "n/a", .value = "n/a", .merit = "n/a"});
    set(reference(), {.peak = "2030", .value = "", .merit = "92*"});
    QTest::mouseClick(reference().sparkling, Qt::LeftButton);
    expect(reference(), {.peak = "n/a", .value = "", .merit = "n/a"});
    EXPECT_EQ(form->state().RefreshCountdown, 7);
}

// Every numeric field on both pages gets signs, symbols and a letter, and is left by Enter. Every
// arrow is then clicked both ways on whatever that left behind.
TEST_F(FieldRulesTest, TypedNonsenseInEveryNumericFieldNeverRaisesAnError) {
    start();
    for (TWineFields* f : {&zozaze(), &reference()}) {
        for (QLineEdit* edit : {f->vintage, f->bestAt, f->merit, f->value, f->gold, f->silver, f->bronze, f->cases,
                                f->bottles, f->total, f->bottlesPerCase, f->price}) {
            // Cleared first, so each field holds only the typed text and no earlier number.
            edit->clear();
            type(edit, QStringLiteral("-$*x."));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        for (TSpinButton* spin : {f->vintageSpin, f->bestAtSpin, f->meritSpin, f->valueSpin, f->priceSpin, f->casesSpin,
                                  f->bottlesSpin, f->totalSpin, f->bottlesPerCaseSpin}) {
            click(spin, Arrow::Up);
            click(spin, Arrow::Down);
        }
    }
    // The ticks let the scheduled relisting run. Its status line shows that it read every field
    // without failing.
    tick(10); // the re-listing reads every field as a selection
    EXPECT_TRUE(errors.shown.empty());
    EXPECT_TRUE(status().find("matching wines displayed") != std::string::npos) << status();
}
