// The Import command as the user meets it: the summary dialog before anything lands (through the
// dialog seam), Cancel, a file with nothing to add, a mapping that is remembered, Undo of the whole
// import from the speed bar; and the window's own dialog driven by its buttons.

#include "window/ImportDialog.h"
#include "WindowFixture.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "window/ImportSession.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <map>

namespace {

std::map<std::string, std::string> filesBelow(const std::string& dir) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(dir)) return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().string()] = ReadFileText(e.path().string());
    return files;
}

class ImportDialogTest : public WindowTest {
protected:
    ImportDialogTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }

    void clickImport() {
        QTest::mouseClick(form->ImportButton, Qt::LeftButton);
        processEvents();
    }
    void clickUndo() {
        QTest::mouseClick(form->UndoButton, Qt::LeftButton);
        processEvents();
    }
    std::string csvFile(const std::string& name, const std::string& text) {
        const std::string p = dir.path() + name;
        WriteFileBytes(p, text);
        return p;
    }
};

// A model for the window's own dialog: a fixed preview, and a mapping that changes it.
class FixedModel final : public ImportQuestionModel {
public:
    ImportPreview shown;
    ImportPreview mapped;
    std::string mapping;
    int chosen = 0;
    std::string heading() const override { return "This will add all wines in /tmp/in.csv to cellar Home"; }
    const ImportPreview& preview() const override { return mapping.empty() ? shown : mapped; }
    std::string mappingPath() const override { return mapping; }
    bool setMapping(const std::string& path) override {
        mapping = path;
        return true;
    }
    std::string chooseMappingFile() override {
        ++chosen;
        return "/tmp/my mapping.txt";
    }
};

} // namespace

TEST_F(ImportDialogTest, TheSummaryComesFirstAndUndoTakesTheWholeImportBack) {
    start();
    // A wine with notes in the cellar before the import.
    ASSERT_EQ(program.store->path(), cellarPath("Sample Zozaze.clr"));
    WineEntry wine;
    wine.setWinery("Old Wine");
    wine.setTypeFlags(WineRed);
    ASSERT_EQ(program.store->AddWine(wine, 3, 12, "Rack 1", "750 ml", "01 Jan 2026", 10.0f, "Kept notes\r\n"), 1);
    ASSERT_TRUE(program.store->SaveZozaze());
    program.undo->UndoClear();
    const std::string cellarBefore = ReadFileText(cellarPath("Sample Zozaze.clr"));
    const auto notesBefore = filesBelow(dir.path() + "Text");

    const std::string csv = csvFile("spread sheet.csv", "Producer,Wine,Quantity,Tasting Notes,Price\r\n"
                                                        "Acme,\"The \"\"Big\"\" One\",6,\"Dark\r\nFirm\",20\r\n"
                                                        "Acme,Nothing,0,,1\r\n"
                                                        "Bmw,Blanc,2,,5.50\r\n");
    // Cancel: nothing lands.
    files.paths = {csv};
    importQuestion.answers = {false};
    clickImport();
    ASSERT_EQ(importQuestion.asked.size(), 1u);
    const auto& asked = importQuestion.asked[0];
    EXPECT_EQ(asked.wines, 2);
    EXPECT_EQ(asked.bottles, 8);
    EXPECT_EQ(asked.summary, "2 wines would be added (8 bottles valued at $131.00)");
    ASSERT_EQ(asked.refused.size(), 1u);
    EXPECT_EQ(asked.refused[0].line, 4);
    EXPECT_EQ(program.store->count(), 1);
    EXPECT_EQ(ReadFileText(cellarPath("Sample Zozaze.clr")), cellarBefore);

    // Import: the wines land, saved, and Undo names the file.
    files.paths = {csv};
    clickImport();
    EXPECT_EQ(program.store->count(), 3);
    EXPECT_NE(ReadFileText(cellarPath("Sample Zozaze.clr")), cellarBefore);
    EXPECT_EQ(program.store->slot(2).label(), "The \"Big\" One");
    EXPECT_EQ(ReadFileText(program.store->NotesFilePath(program.store->slot(2).notesNumber())), "Dark\r\nFirm");
    ASSERT_TRUE(form->actEditUndo->isEnabled());
    EXPECT_EQ(form->UndoButton->toolTip(), QStringLiteral("Oops...Undo \"Import spread sheet.csv\""));

    clickUndo();
    EXPECT_FALSE(form->actEditUndo->isEnabled());
    EXPECT_EQ(program.store->count(), 1);
    EXPECT_EQ(ReadFileText(cellarPath("Sample Zozaze.clr")), cellarBefore);
    EXPECT_EQ(filesBelow(dir.path() + "Text"), notesBefore);
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(ImportDialogTest, AFileWithNothingToAddSaysSoAndChangesNothing) {
    start();
    const std::string cellarBefore = ReadFileText(cellarPath("Sample Zozaze.clr"));
    files.paths = {csvFile("bad.csv", "Winery,Qty\r\nA,none\r\nB,0\r\n")};
    importQuestion.answers = {true}; // Import is disabled: the answer cannot be Import
    clickImport();
    ASSERT_EQ(importQuestion.asked.size(), 1u);
    EXPECT_EQ(importQuestion.asked[0].summary, "Nothing in bad.csv can be added to the cellar");
    EXPECT_EQ(importQuestion.asked[0].refused.size(), 2u);
    EXPECT_EQ(program.store->count(), 0);
    EXPECT_FALSE(form->actEditUndo->isEnabled());
    EXPECT_EQ(ReadFileText(cellarPath("Sample Zozaze.clr")), cellarBefore);

    // A file that is not a CSV of wines is reported and nothing is asked.
    files.paths = {csvFile("notes.csv", "just some text\r\n")};
    clickImport();
    EXPECT_EQ(importQuestion.asked.size(), 1u);
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].helpContext, 311);
}

TEST_F(ImportDialogTest, TheLastMappingIsRememberedForTheNextImport) {
    start();
    const std::string mapping = csvFile("shelves.txt", "Maker = Winery\nShelf = Location\nCount = Qty\n");
    const std::string csv = csvFile("mine.csv", "Maker,Shelf,Count\r\nAcme,S3,4\r\n");
    // Without the mapping nothing in the file is known: reported, nothing asked.
    files.paths = {csv};
    clickImport();
    EXPECT_TRUE(importQuestion.asked.empty());
    ASSERT_EQ(errors.shown.size(), 1u);

    // With a file that the program can read by its names, the dialog's mapping is chosen.
    const std::string both = csvFile("both.csv", "Winery,Maker,Shelf,Count,Qty\r\nZed,Acme,S3,4,1\r\n");
    files.paths = {both};
    importQuestion.mappings = {mapping};
    clickImport();
    ASSERT_EQ(importQuestion.asked.size(), 1u);
    EXPECT_EQ(importQuestion.asked[0].mapping, mapping);
    ASSERT_EQ(program.store->count(), 1);
    EXPECT_EQ(program.store->slot(1).winery(), "Acme"); // Maker, by the mapping
    EXPECT_EQ(program.store->slot(1).location(), "S3");

    // The next import, also in a new run, starts with it.
    files.paths = {csv};
    clickImport();
    ASSERT_EQ(importQuestion.asked.size(), 2u);
    EXPECT_EQ(importQuestion.asked[1].mapping, mapping);
    EXPECT_EQ(program.store->count(), 2);
    EXPECT_EQ(Trim(ReadFileText(ImportSession::rememberedMappingFile(program))), mapping);

    // No mapping is remembered too; a remembered file that went away is reported once and dropped.
    files.paths = {both};
    importQuestion.mappings = {"-"};
    clickImport();
    EXPECT_EQ(importQuestion.asked.back().mapping, "");
    EXPECT_FALSE(FileExists(ImportSession::rememberedMappingFile(program)));
    WriteFileBytes(ImportSession::rememberedMappingFile(program), dir.path() + "gone.txt\n");
    files.paths = {both};
    clickImport();
    EXPECT_EQ(importQuestion.asked.back().mapping, "");
    EXPECT_EQ(errors.shown.size(), 2u);
    EXPECT_FALSE(FileExists(ImportSession::rememberedMappingFile(program)));
}

// The window's own dialog: the summary, the refused lines, Mapping... and Import by their buttons.
TEST(TImportDialog, ShowsTheSummaryAndAnswersByItsButtons) {
    FixedModel model;
    model.shown.plan.path = "/tmp/in.csv";
    model.shown.wines = 0;
    model.shown.refused = {{3, "quantity \"x\" is not a number of bottles from 1 to 65535"}};
    model.mapped = model.shown;
    model.mapped.wines = 2;
    model.mapped.bottles = 7;
    model.mapped.value = 99.5;
    model.mapped.refused.clear();

    TImportDialog dialog;
    bool importEnabledBefore = true;
    QString summaryBefore, refusedBefore;
    QTimer::singleShot(0, &dialog, [&] {
        importEnabledBefore = dialog.ImportButton->isEnabled();
        summaryBefore = dialog.SummaryLabel->text();
        refusedBefore = dialog.RefusedMemo->toPlainText();
        if (const char* shots = std::getenv("VINTARO_SHOT_DIR"))
            dialog.grab().save(QString::fromUtf8(shots) + QStringLiteral("/import-dialog-nothing.png"));
        QTest::mouseClick(dialog.MappingButton, Qt::LeftButton);
        if (const char* shots = std::getenv("VINTARO_SHOT_DIR"))
            dialog.grab().save(QString::fromUtf8(shots) + QStringLiteral("/import-dialog.png"));
        QTest::mouseClick(dialog.ImportButton, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.AskImport(model));
    EXPECT_FALSE(importEnabledBefore);
    EXPECT_EQ(summaryBefore, QStringLiteral("Nothing in in.csv can be added to the cellar"));
    EXPECT_EQ(refusedBefore, QStringLiteral("Line 3: quantity \"x\" is not a number of bottles from 1 to 65535\n"));
    EXPECT_EQ(model.chosen, 1);
    EXPECT_EQ(dialog.SummaryLabel->text(), QStringLiteral("2 wines would be added (7 bottles valued at $99.50)"));
    EXPECT_EQ(dialog.MappingLabel->text(), QStringLiteral("Column mapping: /tmp/my mapping.txt"));

    // Escape cancels.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(dialog.AskImport(model));
}
