// Printed reports and the Preferences page in the window: the print and preview buttons, the
// preview's "Save as PDF..." action through the scripted file dialog, and the Preferences page's
// check boxes, edits and "Defaults" buttons driven with the mouse and the keyboard.

#include "GuiPrinters.h"
#include "WindowFixture.h"
#include "base/FileIo.h"
#include "reference/ReferenceDatabase.h"
#include "services/ReportContents.h"
#include "services/qt/ReportRenderer.h"
#include "store/ZozazeLists.h"
#include "window/PreferencesController.h"
#include "window/PreferencesPage.h"
#include "window/QtText.h"
#include "window/ReportForm.h"
#include "window/SortedComboBox.h"
#include "window/WineFields.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// The PDF's text as pdftotext prints it with -layout on its standard output; when popen fails the
// result is empty and the text checks fail.
std::string pdfText(const std::string& pdf) {
    std::string out;
    if (FILE* p = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // fread returns 0 at end of output, ending the loop; each chunk is appended as read.
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

class ReportsTest : public WindowTest {
protected:
    // A cellar of two wines of the reference library, open in the window.
    void openCellar() {
        // The scripted file dialog answers FileNew with this path, so the new cellar is "Home
        // Wines".
        files.paths = {cellarPath("Home Wines.clr")};
        form->FileNew();
        ZozazeStore& store = *program.store;
        for (const char* label : {"First Pour", "Second Pour"}) {
            // Resetting to the empty wine each time keeps fields from the previous wine out of the
            // next one.
            store.CurrentWine = store.EmptyWine;
            store.CurrentWine.setWinery("Testing Hill");
            store.CurrentWine.setLabel(label);
            store.CurrentWine.setVariety("Shiraz");
            store.CurrentWine.setVintage(YearToByte(2019));
            store.CurrentWine.setPeak(YearToByte(2027));
            store.CurrentWine.setValue(25.0f);
            // A zero result fails the assertion, which ends this helper but not the calling test.
            ASSERT_NE(store.AddWine(3, 12, "Rack 1", "750 ml", "01 Dec 2026", 0.0f, ""), 0);
        }
        form->ShowPage(TMainForm::PageZozaze);
        // The page's list is refreshed so it shows the two records just added.
        form->RefreshPageList();
    }

    // Runs `inPreview` while the preview is open, then closes it; returns the preview's title
    // (empty when no preview opened).
    QString withPreview(const std::function<void()>& command,
                        const std::function<void(QPrintPreviewDialog&)>& inPreview) {
        QString title;
        // The zero-delay timer is queued before command runs, so it fires at the next event
        // processing: inside the preview's loop when one opens, or in processEvents afterwards,
        // when previewDialog() is null and title stays empty.
        QTimer::singleShot(0, [&] {
            QPrintPreviewDialog* dialog = form->reportForm()->previewDialog();
            if (!dialog) return;
            title = dialog->windowTitle();
            if (inPreview) inPreview(*dialog);
            // Rejecting closes the preview, so the command that opened it can return.
            dialog->reject();
        });
        command();
        // Makes sure the timer has run before title is read, even when no preview opened.
        processEvents();
        return title;
    }

    // The action is found by its object name, then the toolbar button showing it; either missing
    // gives nullptr, which the caller asserts against.
    static QToolButton* saveAsPdfButton(QPrintPreviewDialog& dialog) {
        auto* action = dialog.findChild<QAction*>(QStringLiteral("SaveAsPdf"));
        if (!action) return nullptr;
        QToolBar* bar = dialog.findChild<QToolBar*>();
        return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
    }

    TPreferencesPage& prefs() const { return *form->TabSheet7; }
    // Sheet 0 holds the print options and sheet 1 the display options, as the tests use them;
    // events are processed so the sheet is shown before clicks land on it.
    void showPrintPreferences(int sheet) {
        form->ShowPage(TMainForm::PagePreferences);
        prefs().PreferencePage->setCurrentIndex(sheet);
        processEvents();
    }
    // The text is cleared with keys, Ctrl+A then Backspace, so the edit's handlers see a user's
    // change rather than a programmatic one.
    static void clearEdit(QLineEdit* edit) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
};

TEST_F(ReportsTest, PreviewButtonShowsTheInventoryAndSavesItAsPdf) {
    // Without this cellar start-up would stop at the error for a missing cellar.
    WriteEmptyCellar(cellarPath("Sample Zozaze.clr"));
    start();
    openCellar();
    // A marker in the page's current wine, checked after the report to show it was restored.
    program.store->CurrentWine.setWinery("Shown On The Page");
    const std::string pdf = dir.path() + "inventory.pdf";
    files.paths = {pdf};
    bool saved = false;
    QString actionText;
    const QString title = withPreview([&] { QTest::mouseClick(form->PreviewButton, Qt::LeftButton); },
                                      [&](QPrintPreviewDialog& dialog) {
                                          QToolButton* button = saveAsPdfButton(dialog);
                                          ASSERT_NE(button, nullptr);
                                          actionText = button->text();
                                          QTest::mouseClick(button, Qt::LeftButton);
                                          // Checked while the preview is still open, right after
                                          // the button's click.
                                          saved = FileExists(pdf);
                                      });
    EXPECT_EQ(title, QStringLiteral("The Vintaro Zozaze"));
    // The button's text ends with a single ellipsis character, written here as its UTF-8 bytes.
    EXPECT_EQ(actionText, QString::fromUtf8("Save as PDF\xE2\x80\xA6"));
    ASSERT_TRUE(saved);
    ASSERT_FALSE(files.requests.empty());
    EXPECT_EQ(files.requests.back().kind, FileDialogRequest::Save);
    EXPECT_EQ(files.requests.back().defaultExtension, "pdf");
    // Needs the pdftotext tool; without it the text is empty and the checks below fail.
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Zozaze: Home Wines"), std::string::npos) << text;
    EXPECT_NE(text.find("Second Pour"), std::string::npos);
    EXPECT_NE(text.find("Disclaimer:"), std::string::npos);
    // The page's shared buffers are as they were before the report walked the cellar.
    EXPECT_EQ(program.store->CurrentWine.winery(), "Shown On The Page");
    // Any error dialog raised during the run fails the test with its text.
    for (const auto& e : errors.shown)
        ADD_FAILURE() << e.text;
}

TEST_F(ReportsTest, PrintAsksThePrinterFirstThenPreviewsThePageReport) {
    start();
    form->ShowPage(TMainForm::PageReference);
    // A declined print dialog opens no preview, so the title comes back empty, while the dialog is
    // still counted.
    files.printAnswer = false;
    EXPECT_TRUE(withPreview([&] { QTest::mouseClick(form->PrintButton, Qt::LeftButton); }, {}).isEmpty());
    EXPECT_EQ(files.printDialogs, 1);
    files.printAnswer = true;
    // The reference of one winery.
    type(reference().winery->lineEdit(), QStringLiteral("Wilga"));
    const QString title = withPreview([&] { QTest::mouseClick(form->PrintButton, Qt::LeftButton); }, {});
    EXPECT_EQ(files.printDialogs, 2);
    EXPECT_EQ(title, QStringLiteral("The Vintaro Wine Reference"));
    // The printer's document name matches the preview's title.
    EXPECT_EQ(form->reportForm()->printer().docName(), QStringLiteral("The Vintaro Wine Reference"));
    QTest::mouseClick(form->PrintSetupButton, Qt::LeftButton);
    // Print setup has its own counter, apart from the print dialogs.
    EXPECT_EQ(files.setupDialogs, 1);
}

TEST_F(ReportsTest, AReportWithoutAWineOpensNoPreview) {
    start();
    openCellar();
    // "Nobody" matches no wine, so the report has nothing to show.
    type(zozaze().winery->lineEdit(), QStringLiteral("Nobody"));
    // Earlier questions are cleared, so the only question left is the one from this click.
    confirm.asked.clear();
    const QString title = withPreview([&] { QTest::mouseClick(form->PreviewButton, Qt::LeftButton); }, {});
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(confirm.asked, std::vector<std::string>{TReportForm::NoWineText});
}

TEST_F(ReportsTest, PreferencesPrintButtonsStartTheirReports) {
    start();
    openCellar();
    showPrintPreferences(0);
    QString title = withPreview([&] { QTest::mouseClick(prefs().ButtonPrintZozazeInventory, Qt::LeftButton); }, {});
    EXPECT_EQ(title, QStringLiteral("The Vintaro Zozaze"));
    // Printing from Preferences copied the Zozaze page's filter into the preferences slot, byte
    // for byte.
    EXPECT_EQ(program.lists->PageFilters[ReportContents::PreferencesFilterSlot].bytes,
              program.lists->PageFilters[TMainForm::PageZozaze].bytes);
    title = withPreview([&] { QTest::mouseClick(prefs().ButtonPrintWineReference, Qt::LeftButton); }, {});
    EXPECT_EQ(title, QStringLiteral("The Vintaro Wine Reference"));
}

TEST_F(ReportsTest, PrintCheckBoxesAndTheirDefaults) {
    // Every flag starts at 0, so each click below turns exactly one on.
    start([](SettingsRecord& s) {
        for (int i = 0; i < ReportFlagCount; ++i) {
            s.setZozazeReportFlag(i, 0);
            s.setReferenceReportFlag(i, 0);
        }
    });
    showPrintPreferences(0);
    SettingsRecord& s = program.env.settings;
    QTest::mouseClick(prefs().ChkPrefZozazePrice, Qt::LeftButton);
    EXPECT_EQ(s.zozazeReportFlag(FlagPrice), 1);
    QTest::mouseClick(prefs().ChkPrefRefWineNotes, Qt::LeftButton);
    EXPECT_EQ(s.referenceReportFlag(FlagWineNotes), 1);
    // The "Label" box prints the label pictures; it re-reads the other boxes too.
    s.setZozazeReportFlag(FlagPrice, 0);
    QTest::mouseClick(prefs().ChkPrefZozazeLabelImage, Qt::LeftButton);
    EXPECT_EQ(s.zozazeReportFlag(FlagLabelImage), 1);
    EXPECT_EQ(s.zozazeReportFlag(FlagPrice), 1);
    // A filled field shows its start: the user goes to its end first, then types.
    prefs().sPrefRefVintagesPerWine->selectAll();
    type(prefs().sPrefRefVintagesPerWine, QStringLiteral("5"));
    EXPECT_EQ(s.referenceReportFlag(FlagCount), 5);

    QTest::mouseClick(prefs().ButtonPrefDefaults, Qt::LeftButton);
    for (QCheckBox* on :
         {prefs().ChkPrefZozazeVintage, prefs().ChkPrefZozazeBestAt, prefs().ChkPrefZozazeVR,
          prefs().ChkPrefZozazeValue, prefs().ChkPrefZozazeWinery, prefs().ChkPrefZozazeLabel,
          prefs().ChkPrefZozazeVariety, prefs().ChkPrefZozazeQty, prefs().ChkPrefRefVintage,
          prefs().ChkPrefRefWineNotes, prefs().ChkPrefRefWineryDetails, prefs().ChkPrefRefRegionDetails})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    for (QCheckBox* off : {prefs().ChkPrefZozazePrice, prefs().ChkPrefZozazeWineNotes, prefs().ChkPrefZozazeSize,
                           prefs().ChkPrefZozazeLabelImage, prefs().ChkPrefRefLabelImage})
        EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
    // The defaults put vintages per wine back to 3 in both the edit and the settings.
    EXPECT_EQ(prefs().sPrefRefVintagesPerWine->text(), QStringLiteral("3"));
    EXPECT_EQ(s.zozazeReportFlag(FlagPrice), 0);
    EXPECT_EQ(s.zozazeReportFlag(FlagLabelImage), 0);
    EXPECT_EQ(s.referenceReportFlag(FlagCount), 3);
}

TEST_F(ReportsTest, DisplayPreferences) {
    start();
    showPrintPreferences(1);
    SettingsRecord& s = program.env.settings;

    clearEdit(prefs().PrefVintages);
    // An emptied field leaves the setting at 1.
    EXPECT_EQ(s.vintagesPerWine(), 1);
    type(prefs().PrefVintages, QStringLiteral("12"));
    EXPECT_EQ(s.vintagesPerWine(), 12);
    // A change in vintages per wine schedules a re-listing.
    EXPECT_GT(form->state().RefreshCountdown, 0);

    clearEdit(prefs().sLabel1Name);
    type(prefs().sLabel1Name, QStringLiteral("Cellar Cupbrd"));
    // "Cellar Cupbrd" has 13 characters and is stored as its first 12; both pages' labels show the
    // shortened name.
    EXPECT_EQ(s.userLabel1Name(), "Cellar Cupbr");
    EXPECT_EQ(zozaze().label1->text(), QStringLiteral("Cellar Cupbr"));
    EXPECT_EQ(reference().label1->text(), QStringLiteral("Cellar Cupbr"));
    clearEdit(prefs().sLabel2Default);
    type(prefs().sLabel2Default, QStringLiteral("1.5 l"));
    EXPECT_EQ(s.userLabel2Default(), "1.5 l");
    QTest::mouseClick(prefs().OptionWinemakerNotes, Qt::LeftButton);
    EXPECT_EQ(s.wineNotesOption(), OptionWinemakerComments);
    // "Clear all Fields" puts the default into the field.
    form->ButtonAddWineClearFieldsClick();
    EXPECT_EQ(reference().bottleSize->text(), QStringLiteral("1.5 l"));

    // Zeroed so the check below shows that the defaults button itself scheduled the re-listing.
    form->state().RefreshCountdown = 0;
    QTest::mouseClick(prefs().ButtonPrefDispDefaults, Qt::LeftButton);
    EXPECT_EQ(prefs().sLabel1Name->text(), QStringLiteral("Location"));
    EXPECT_EQ(prefs().sLabel2Name->text(), QStringLiteral("Bottle Size"));
    EXPECT_EQ(prefs().sLabel1Default->text(), QString());
    EXPECT_EQ(prefs().sLabel2Default->text(), QStringLiteral("750 ml"));
    EXPECT_EQ(prefs().PrefVintages->text(), QStringLiteral("1"));
    EXPECT_TRUE(prefs().OptionBriefNotes->isChecked());
    EXPECT_EQ(zozaze().label1->text(), QStringLiteral("Location"));
    EXPECT_EQ(reference().label2->text(), QStringLiteral("Bottle Size"));
    EXPECT_EQ(s.wineNotesOption(), OptionBriefNotes);
    EXPECT_EQ(s.vintagesPerWine(), 1);
    EXPECT_GT(form->state().RefreshCountdown, 0);
}

// Not a check: the preview window and a printed page as PNG files, on a cellar of reference
// wines with notes. Run on demand:
//   VINTARO_SHOT_DIR=docs/screenshots gui_tests --gtest_also_run_disabled_tests --gtest_filter='*ReportShots*'
TEST_F(ReportsTest, DISABLED_ReportShots) {
    // Images go to the current directory unless VINTARO_SHOT_DIR names another.
    const QString shots = qEnvironmentVariable("VINTARO_SHOT_DIR", QStringLiteral("."));
    start([](SettingsRecord& s) {
        s.setZozazeReportFlag(FlagWineNotes, 1);
        s.setZozazeReportFlag(FlagPrice, 1);
        s.setZozazeReportFlag(FlagLocation, 1);
    });
    const std::filesystem::path images = std::filesystem::path(VINTARO_SHIPPED_REF).parent_path() / "Images";
    // The label images are copied only when the shipped Images folder exists beside the reference.
    if (std::filesystem::exists(images))
        std::filesystem::copy(images, dir.path() + "Images", std::filesystem::copy_options::recursive);
    files.paths = {cellarPath("My Cellar.clr")};
    form->FileNew();
    ZozazeStore& store = *program.store;
    const ReferenceDatabase& ref = *program.reference;
    const char* notes[] = {"Dark cherry and plum, firm tannins.\r\nKeep until the peak year.", "",
                           "Lemon and toast; bright acid.", "Spice, leather and a long finish."};
    int i = 0;
    for (int wine : {3, 41, 77, 120, 166, 203, 259, 301, 348, 402}) {
        // Numbers beyond the reference's wine count are skipped, as are wines the look-up below
        // does not find, so fewer than ten may be added.
        if (wine > ref.wineCount()) continue;
        const RefWine w = ref.wine(wine);
        WineEntry f = ZozazeLists::MatchAllFilter();
        f.setWinery(ref.wineryName(w.wineryIndex()));
        f.setLabel(ref.labelName(w.labelIndex()));
        if (!program.lists->FindReferenceWine(f, WalkReference, 0)) continue;
        // Quantities follow 2 + (i * 5) % 11: 2, 7, 12, 6 for i = 0 to 3; locations alternate,
        // every third wine has the price 31.50, and notes cycle through four texts, one of them
        // empty.
        store.AddWine(static_cast<uint16_t>(2 + (i * 5) % 11), 12, i % 2 ? "Rack 2" : "Cupboard", "750 ml",
                      "14 Nov 2026", i % 3 ? 0.0f : 31.5f, notes[i % 4]);
        ++i;
    }
    form->ShowPage(TMainForm::PageZozaze);
    withPreview([&] { QTest::mouseClick(form->PreviewButton, Qt::LeftButton); },
                [&](QPrintPreviewDialog& dialog) {
                    dialog.resize(1000, 760);
                    QApplication::processEvents();
                    EXPECT_TRUE(dialog.grab().save(shots + QStringLiteral("/report-preview.png")));
                });
    // Builds the report contents the renderer is given; the renderer's layout gives at least one
    // page, and the first page is saved.
    form->SetUpReport(ReportZozaze);
    ReportRenderer renderer(form->reportForm()->contents(), program.env.paths.ImagesDir);
    ASSERT_GE(renderer.layOut(), 1);
    EXPECT_TRUE(renderer.pageImage(0, 96).save(shots + QStringLiteral("/report-page.png")));

    // The same page with the label pictures beside the rows.
    program.env.settings.setZozazeReportFlag(FlagLabelImage, 1);
    ASSERT_GE(renderer.layOut(), 1);
    EXPECT_TRUE(renderer.pageImage(0, 96).save(shots + QStringLiteral("/report-page-labels.png")));
}

} // namespace
