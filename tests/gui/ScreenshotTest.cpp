// Not a check: renders the main window's pages, as the program shows them, into PNG files so that
// the layout can be looked at without a display. The window runs on a temporary program directory
// with the shipped (made-up) reference library; its cellar is imported from a CSV file of reference
// wines, through the window's own New and Import commands. Run on demand:
//   VINTARO_SHOT_DIR=docs/screenshots gui_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'

#include "WindowFixture.h"
#include "reference/ReferenceDatabase.h"
#include "store/ZozazeCsv.h"
#include "store/ZozazeLists.h"
#include "window/AboutBox.h"
#include "window/AboutBox1.h"
#include "window/Confirm.h"
#include "window/PreferencesPage.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineryPage.h"
#include "window/ZozazePage.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <filesystem>

namespace {

void shoot(QWidget& w, const QString& dir, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
}

class MainFormScreenshots : public WindowTest {
protected:
    // A CSV file of a dozen reference wines, as a cellar export would hold them.
    std::string writeCellarCsv() {
        const std::string scratch = dir.path() + "Zozazes/Scratch.clr";
        ZozazeStore& store = *program.store;
        store.CreateEmptyZozaze(scratch);
        ZozazeLists lists(store, *program.reference, program.env.estimate());
        const int picks[] = {3, 41, 77, 120, 166, 203, 259, 301, 348, 402, 455, 517, 566, 610};
        const char* locations[] = {"Rack 1", "Rack 2", "Rack 3", "Cupboard"};
        int i = 0;
        for (int wine : picks) {
            if (wine > program.reference->wineCount()) continue;
            const RefWine w = program.reference->wine(wine);
            WineEntry f = ZozazeLists::MatchAllFilter();
            f.setWinery(program.reference->wineryName(w.wineryIndex()));
            f.setLabel(program.reference->labelName(w.labelIndex()));
            if (!lists.FindReferenceWine(f, WalkReference, 0)) continue;
            store.AddWine(static_cast<uint16_t>(2 + (i * 5) % 11), 12, locations[i % 4], "750 ml", "14 Nov 2026", 0.0f,
                          "");
            ++i;
        }
        const std::string csv = dir.path() + "cellar.csv";
        ZozazeCsv exchange(store, lists, program.errors, program.busy);
        exchange.ExportCsv(csv);
        store.OpenZozaze(""); // closes the scratch cellar
        std::filesystem::remove(scratch);
        return csv;
    }
};

} // namespace

TEST_F(MainFormScreenshots, DISABLED_Screenshots) {
    const QString shots = qEnvironmentVariable("VINTARO_SHOT_DIR", QStringLiteral("."));
    WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
    // The label pictures the build draws, so that the label frames show theirs.
    const std::filesystem::path images = std::filesystem::path(VINTARO_SHIPPED_REF).parent_path() / "Images";
    if (std::filesystem::exists(images))
        std::filesystem::copy(images, dir.path() + "Images", std::filesystem::copy_options::recursive);
    start();
    runLoader();
    const std::string csv = writeCellarCsv();
    files.paths = {cellarPath("My Cellar.clr"), csv};
    form->FileNew();
    form->ImportZozazeClick();
    ASSERT_TRUE(errors.shown.empty()) << errors.shown.front().text;

    // The Winery Reference page shows one winery's wines.
    form->ShowPage(TMainForm::PageWinery);
    form->TabSheet3->sWineryWinery->setEditText(QStringLiteral("Wilga"));
    tick(10);

    const struct {
        int page;
        const char* name;
    } pages[] = {{0, "zozaze"}, {1, "reference"}, {2, "winery"}, {3, "maps"}, {4, "preferences"}};
    // The default size, a large one and the smallest (file names carry the size the window took).
    for (const QSize size : {TMainForm::DefaultSize, QSize(1280, 900), QSize(640, 480)}) {
        form->resize(size);
        for (const auto& p : pages) {
            form->WinePages->setCurrentIndex(p.page);
            tick(2); // the page's label picture
            QApplication::processEvents();
            shoot(*form, shots,
                  QStringLiteral("%1-%2x%3").arg(QString::fromLatin1(p.name)).arg(form->width()).arg(form->height()));
        }
    }
    form->resize(TMainForm::DefaultSize);
    // At the default size a long name is cut; pointing at it shows it whole in a tool tip, drawn
    // into the shot where the desktop would show it.
    {
        form->WinePages->setCurrentIndex(TMainForm::PageZozaze);
        QApplication::processEvents();
        TStringAlignGrid* grid = form->TabSheetZozaze->StringGridZozazeWines;
        int row = 1;
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->fontMetrics().horizontalAdvance(grid->cell(4, r)) > grid->columnWidth(4) - 6) {
                row = r;
                break;
            }
        const QPoint at = grid->cellRect(4, row).center() - grid->viewport()->pos();
        QHelpEvent tip(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &tip);
        QApplication::processEvents();
        QImage shot = form->grab().toImage();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QTipLabel")) {
                QPainter painter(&shot);
                painter.drawPixmap(form->mapFromGlobal(w->pos()), w->grab());
            }
        EXPECT_TRUE(
            shot.save(shots + QStringLiteral("/zozaze-%1x%2-tooltip.png").arg(form->width()).arg(form->height())));
        QToolTip::hideText();
    }
    auto* prefs = form->TabSheet7->findChild<QTabWidget*>(QStringLiteral("PreferencePage"));
    form->WinePages->setCurrentIndex(TMainForm::PagePreferences);
    prefs->setCurrentIndex(1);
    shoot(*form, shots, QStringLiteral("preferences-display"));

    TfConfirm confirmDialog(form.get());
    confirmDialog.MessageLabel->setText(QStringLiteral("Modified Wine in Zozaze has not yet been saved!"));
    confirmDialog.show();
    shoot(confirmDialog, shots, QStringLiteral("confirm"));
    confirmDialog.hide();
    TAboutBox about(form.get());
    about.show();
    shoot(about, shots, QStringLiteral("about"));
    about.hide();
    TAboutBox1 label(form.get());
    label.show();
    shoot(label, shots, QStringLiteral("label-window"));
}
