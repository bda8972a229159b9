// Not a check: renders the main window's pages with a few sample rows into PNG files, so that the
// layout can be looked at without a display. Run on demand:
//   VINTARO_SHOT_DIR=docs gui_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'

#include "TestSupport.h"
#include "startup/Program.h"
#include "store/Clock.h"
#include "window/AboutBox.h"
#include "window/AboutBox1.h"
#include "window/Confirm.h"
#include "window/MainForm.h"
#include "window/PreferencesPage.h"
#include "window/ReferencePage.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineFields.h"
#include "window/WineryPage.h"
#include "window/ZozazePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

const char* const Headings[] = {"Vintage", "Peak",   "Merit", "$",      "Winery", "Label",
                                "Variety", "Region", "Gold",  "Silver", "Bronze", "Stock"};
const int Widths[] = {48, 32, 32, 40, 96, 96, 96, 96, 32, 32, 32, 32};

struct SampleRow {
    const char* cells[12];
    QColor variety;
    QColor peak;
};

const SampleRow Rows[] = {
    {{"1998", "2010", "92", "85.00", "Penfolds", "Bin 389", "Cabernet Shiraz", "Barossa Valley", "3", "1", "", "6"},
     QColor(128, 0, 0),
     Qt::red},
    {{"2004", "2012", "88", "32.50", "Yalumba", "The Signature", "Shiraz", "Barossa Valley", "1", "", "2", "12"},
     QColor(128, 0, 0),
     Qt::red},
    {{"2019", "2030", "90", "45.00", "Leeuwin Estate", "Art Series", "Chardonnay", "Margaret River", "", "2", "", "3"},
     Qt::white,
     QColor(0, 128, 0)},
    {{"2021", "2024", "84", "22.00", "Jansz", "Premium Cuvee", "Sparkling", "Tasmania", "", "", "1", "6"},
     QColor(0, 128, 128),
     Qt::white},
    {{"", "", "", "", "Seppeltsfield", "Para Tawny", "Tawny", "Barossa Valley", "", "", "", "2"},
     QColor(128, 0, 128),
     Qt::white},
};

void fill(TStringAlignGrid* grid, int columns) {
    grid->setRowCount(1 + static_cast<int>(std::size(Rows)));
    for (int c = 0; c < columns; ++c) {
        grid->setCell(c, 0, QString::fromLatin1(Headings[c]));
        grid->setColumnWidth(c, Widths[c]);
    }
    int row = 1;
    for (const SampleRow& r : Rows) {
        for (int c = 0; c < columns; ++c)
            grid->setCell(c, row, QString::fromLatin1(r.cells[c]));
        const QColor text = r.variety == Qt::white ? QColor(Qt::black) : QColor(Qt::white);
        grid->setCellColours(6, row, r.variety, text);
        if (r.peak != Qt::white) grid->setCellColours(1, row, r.peak, Qt::white);
        ++row;
    }
}

void shoot(QWidget& w, const QString& dir, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
}

} // namespace

TEST(MainFormScreenshots, DISABLED_Screenshots) {
    const QString dir = qEnvironmentVariable("VINTARO_SHOT_DIR", QStringLiteral("."));
    TempDir temp;
    FixedClock clock({2026, 12, 12, 10, 0, 0, 0});
    Program program(clock);
    RecordingErrorDialog dialog;
    program.errors.setDialog(&dialog);
    program.startUp(temp.path() + "vintaro");
    TMainForm form(program);
    fill(form.TabSheetZozaze->StringGridZozazeWines, 12);
    fill(form.TabSheetRef->StringGridAddWineWines, 11);
    fill(form.TabSheet3->StringGridWineryWines, 11);
    form.WinePages->setTabText(0, QStringLiteral("Sample Cellar"));

    TWineFields* z = form.TabSheetZozaze->Fields;
    z->winery->setEditText(QStringLiteral("Penfolds"));
    z->label->setEditText(QStringLiteral("Bin 389"));
    z->variety->setEditText(QStringLiteral("Cabernet Shiraz"));
    z->region->setEditText(QStringLiteral("Barossa Valley"));
    z->vintage->setText(QStringLiteral("1998"));
    z->bestAt->setText(QStringLiteral("2010"));
    z->merit->setText(QStringLiteral("92"));
    z->value->setText(QStringLiteral("85.00"));
    z->gold->setText(QStringLiteral("3"));
    z->silver->setText(QStringLiteral("1"));
    z->purchased->setText(QStringLiteral("12 Dec 2026"));
    z->price->setText(QStringLiteral("60.00"));
    z->location->setText(QStringLiteral("Rack 3"));
    z->bottleSize->setText(QStringLiteral("750 ml"));
    z->white->setChecked(false);
    z->sparkling->setChecked(false);
    z->fortified->setChecked(false);
    form.TabSheetZozaze->ZozazeMemo->setEnabled(true);
    form.TabSheetZozaze->ZozazeMemo->setPlainText(QStringLiteral("Deep crimson; blackcurrant, mocha and cedar."));
    form.TabSheetZozaze->MemoZozazeLog->setPlainText(
        QStringLiteral("--------12 Dec 2026--------\n6 Bottles added at $60.00\n"));
    form.TabSheetZozaze->LblZozazeWineAge->setText(QStringLiteral("DECLINING"));
    QPalette age = form.TabSheetZozaze->LblZozazeWineAge->palette();
    age.setColor(QPalette::Window, Qt::red);
    age.setColor(QPalette::WindowText, Qt::white);
    form.TabSheetZozaze->LblZozazeWineAge->setPalette(age);
    form.TabSheetZozaze->ButtonZozaze->setText(QStringLiteral("Uncork a Bottle"));
    form.TabSheetZozaze->ButtonZozaze->setEnabled(true);
    form.StatusLine->setText(QStringLiteral("5 matching wines displayed  (29 bottles valued at $ 1219.00)"));

    form.show();
    const struct {
        int page;
        const char* name;
    } pages[] = {{0, "zozaze"}, {1, "reference"}, {2, "winery"}, {3, "maps"}, {4, "preferences"}};
    // The default size, a large one and the smallest (file names carry the size the window took).
    for (const QSize size : {TMainForm::DefaultSize, QSize(1280, 900), QSize(640, 480)}) {
        form.resize(size);
        for (const auto& p : pages) {
            form.WinePages->setCurrentIndex(p.page);
            shoot(form, dir,
                  QStringLiteral("%1-%2x%3").arg(QString::fromLatin1(p.name)).arg(form.width()).arg(form.height()));
        }
    }
    auto* prefs = form.TabSheet7->findChild<QTabWidget*>(QStringLiteral("PreferencePage"));
    form.WinePages->setCurrentIndex(4);
    prefs->setCurrentIndex(1);
    shoot(form, dir, QStringLiteral("preferences-display"));

    TfConfirm confirm(&form);
    confirm.MessageLabel->setText(QStringLiteral("Modified Wine in Zozaze has not yet been saved!"));
    confirm.show();
    shoot(confirm, dir, QStringLiteral("confirm"));
    confirm.hide();
    TAboutBox about(&form);
    about.show();
    shoot(about, dir, QStringLiteral("about"));
    about.hide();
    TAboutBox1 label(&form);
    label.show();
    shoot(label, dir, QStringLiteral("label-window"));
}
