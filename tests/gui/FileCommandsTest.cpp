// The file commands of the main window with scripted file dialogs: what each dialog is asked, what
// the command does with the answer or with a cancel, and one run from start to exit through them.

#include "GuiPrinters.h"
#include "WindowFixture.h"
#include "store/ZozazeCsv.h"
#include "store/ZozazeImage.h"
#include "window/QtFileDialogs.h"
#include "window/QtText.h"
#include "window/ReferencePage.h"
#include "window/SortedComboBox.h"
#include "window/StringAlignGrid.h"
#include "window/WineFields.h"
#include "window/ZozazePage.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>

namespace {

// The records of a cellar file as the program would read it; count -1 when it does not read.
struct CellarFile {
    int count = -1;
    std::unique_ptr<ZozazeTable> records = std::make_unique<ZozazeTable>();
};

CellarFile readCellar(const std::string& path) {
    CellarFile file;
    ZozazeHeader header;
    const std::string image = ReadFileText(path);
    if (ReadZozazeImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, header, *file.records) ==
        ZozazeImageError::None)
        file.count = header.recordCount();
    return file;
}

// A CSV file as a spreadsheet would save it, with the export's header line.
void writeCsv(const std::string& path) {
    const std::string header = "\"LabelID\",\"Ref Yr\",\"Vintage\",\"Winery\",\"Label\",\"Variety\",\"Region\","
                               "\"Rating\",\"Type\",\"Merit\",\"Value\",\"Best\",\"Gold\",\"Silver\",\"Bronze\","
                               "\"Trophies\",\"%Alcohol\",\"Bottle Size\",\"Qty\",\"Qty/Case\",\"Reserved\","
                               "\"Location\",\"Purchased\",\"Price\",\"Notes\"";
    const std::string rows[] = {
        "\"\",\"\",\"2018\",\"Wilga Gully\",\"The Tinker\",\"Grenache Shiraz Mourvedre\",\"AUS SA Barossa Valley\","
        "\"\",\"Red\",\"92\",\"42.00\",\"2027\",\"\",\"1\",\"\",\"\",\"14.5\",\"750 ml\",\"6\",\"12\",\"Reserved\","
        "\"Rack 2\",\"01 Mar 2026\",\"38.00\",\"Dark cherry/nFirm tannins\"",
        "\"\",\"\",\"2025\",\"Wilga Gully\",\"1896 Vines\",\"Semillon\",\"AUS SA Barossa Valley\",\"\",\"White\","
        "\"96\",\"25.99\",\"2036\",\"\",\"\",\"\",\"\",\"11.7\",\"750 ml\",\"12\",\"12\",\"Reserved\",\"Rack 5\","
        "\"02 Mar 2026\",\"24.00\",\"\"",
    };
    std::string text = header + "\r\n";
    for (const std::string& r : rows)
        text += r + "\r\n";
    WriteFileBytes(path, text);
}

class FileCommandsTest : public WindowTest {
protected:
    FileCommandsTest() { WriteEmptyCellar(cellarPath("Sample Zozaze.clr")); }

    void expectRequest(size_t index, FileDialogRequest::Kind kind, const char* title, const char* extension,
                       const char* filter) {
        ASSERT_LT(index, files.requests.size());
        const FileDialogRequest& r = files.requests[index];
        EXPECT_EQ(r.kind, kind);
        EXPECT_EQ(r.title, title);
        EXPECT_EQ(r.defaultExtension, extension);
        EXPECT_EQ(r.filter, filter);
        EXPECT_EQ(r.initialDir, dir.path() + "Zozazes/");
    }
};

} // namespace

TEST(QtFileDialogs, FiltersBecomeQtNameFiltersThatShowAllFiles) {
    EXPECT_EQ(QtNameFilters(ZozazeFileFilter), (QStringList{"Zozaze (*.clr)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters(CsvFileFilter), (QStringList{"CSV Files (*.csv)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters(""), QStringList());
    EXPECT_EQ(QtNameFilters("Odd|"), QStringList{"Odd ()"});
}

TEST_F(FileCommandsTest, EachCommandAsksItsDialog) {
    start();
    const struct {
        void (TMainForm::*command)();
        FileDialogRequest::Kind kind;
        const char* title;
        const char* extension;
        const char* filter;
    } commands[] = {
        {&TMainForm::FileNew, FileDialogRequest::Save, "Create a New Zozaze", "clr", ZozazeFileFilter},
        {&TMainForm::FileOpen, FileDialogRequest::Open, "Open a Zozaze", "clr", ZozazeFileFilter},
        {&TMainForm::FileSaveAs, FileDialogRequest::Save, "Save as Zozaze", "clr", ZozazeFileFilter},
        {&TMainForm::ExportClick, FileDialogRequest::Save, "Export Zozaze", "csv", CsvFileFilter},
        {&TMainForm::ImportZozazeClick, FileDialogRequest::Open, "Import Zozaze", "csv", CsvFileFilter},
    };
    for (size_t i = 0; i < std::size(commands); ++i) {
        SCOPED_TRACE(commands[i].title);
        (form.get()->*commands[i].command)(); // cancelled
        expectRequest(i, commands[i].kind, commands[i].title, commands[i].extension, commands[i].filter);
    }
    // Every cancel left the cellar as it was and asked nothing.
    EXPECT_EQ(program.env.settings.currentCellar(), cellarPath("Sample Zozaze.clr"));
    EXPECT_TRUE(confirm.asked.empty());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(FileCommandsTest, NewCreatesAnEmptyCellarAndEmptiesUndo) {
    start();
    program.undo->UndoSnapshot(UndoKind::Add, 0, "x"); // nothing held: slot 0 is no record
    files.paths = {cellarPath("My Wines.clr")};
    form->FileNew();
    EXPECT_EQ(readCellar(cellarPath("My Wines.clr")).count, 0);
    EXPECT_EQ(program.env.settings.currentCellar(), cellarPath("My Wines.clr"));
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("My Wines"));
    EXPECT_FALSE(form->actEditUndo->isEnabled());
    // A second New onto the same name is refused by the store.
    files.paths = {cellarPath("My Wines.clr")};
    form->FileNew();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].helpContext, 316);
}

TEST_F(FileCommandsTest, OpenShowsTheZozazePageAndACancelOnlyClearsItsFields) {
    start();
    ASSERT_EQ(form->CurrentPage(), TMainForm::PageReference);
    zozaze().winery->setEditText(QStringLiteral("Wilga"));
    form->FileOpen(); // cancelled
    EXPECT_EQ(form->CurrentPage(), TMainForm::PageReference);
    EXPECT_EQ(zozaze().winery->currentText(), QString());

    WriteEmptyCellar(cellarPath("Second.clr"));
    files.paths = {cellarPath("Second.clr")};
    form->FileOpen();
    EXPECT_EQ(form->CurrentPage(), TMainForm::PageZozaze);
    EXPECT_EQ(form->WinePages->currentIndex(), TMainForm::PageZozaze);
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("Second"));
    EXPECT_EQ(status(), "0 matching wines displayed  (0 bottles valued at $    0.00)");
    EXPECT_FALSE(form->StatusLine->isHidden());
}

TEST_F(FileCommandsTest, OpenFromTheMapsPageAlsoShowsTheZozazePage) {
    start();
    form->ShowPage(TMainForm::PageMaps);
    EXPECT_TRUE(form->StatusLine->isHidden());
    WriteEmptyCellar(cellarPath("Second.clr"));
    files.paths = {cellarPath("Second.clr")};
    form->FileOpen();
    EXPECT_EQ(form->CurrentPage(), TMainForm::PageZozaze);
    EXPECT_FALSE(form->StatusLine->isHidden());
}

TEST_F(FileCommandsTest, OpeningADamagedCellarReportsItAndLeavesTheCellarClosed) {
    start();
    WriteFileBytes(cellarPath("Broken.clr"), std::string("Not a cellar at all") + std::string(200, '\0'));
    files.paths = {cellarPath("Broken.clr")};
    form->FileOpen();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].helpContext, 313);
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("The Zozaze is Closed"));
    EXPECT_TRUE(program.env.settings.currentCellar().empty());
    EXPECT_FALSE(form->actImportZozaze->isEnabled());
    EXPECT_FALSE(form->TabSheetRef->ButtonAddWineSave->isEnabled());
    // The window goes on working: another cellar opens.
    files.paths = {cellarPath("Sample Zozaze.clr")};
    form->FileOpen();
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("Sample Zozaze"));
    EXPECT_TRUE(form->actImportZozaze->isEnabled());
}

TEST_F(FileCommandsTest, SaveAsShowsThePathAsChosenOrNothingWhenTheSaveFails) {
    start();
    form->ShowStatus("old text");
    const std::string target = cellarPath("Copy of Sample.clr");
    files.paths = {target};
    form->FileSaveAs();
    EXPECT_EQ(status(), target + " saved");
    EXPECT_EQ(readCellar(target).count, 0);
    EXPECT_EQ(program.env.settings.currentCellar(), target);

    // The target exists: the store reports it, the status line claims nothing.
    files.paths = {cellarPath("Sample Zozaze.clr")};
    form->FileSaveAs();
    EXPECT_EQ(status(), "");
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].helpContext, 316);
    EXPECT_EQ(program.env.settings.currentCellar(), target);

    form->ShowStatus("old text");
    form->FileSaveAs(); // cancelled: the line was cleared when the dialog opened
    EXPECT_EQ(status(), "");
}

TEST_F(FileCommandsTest, ExportWritesTheCsvAndSaysSoAndACancelClearsTheLine) {
    start();
    form->ShowStatus("old text");
    form->ExportClick();
    EXPECT_EQ(status(), "");

    const std::string csv = dir.path() + "out.csv";
    files.paths = {csv};
    form->ExportClick();
    EXPECT_EQ(status(), csv + " exported");
    ASSERT_EQ(ReadLines(csv).size(), 1u);
    EXPECT_EQ(ReadLines(csv)[0], CsvHeaderLine());

    // Over an existing file the export asks first; Cancel writes nothing and claims nothing.
    WriteFileBytes(csv, "keep me");
    files.paths = {csv};
    confirm.answers = {false};
    form->ExportClick();
    ASSERT_EQ(confirm.asked.size(), 1u);
    EXPECT_TRUE(confirm.asked[0].ends_with(" already Exists..")) << confirm.asked[0];
    EXPECT_EQ(ReadFileText(csv), "keep me");
    EXPECT_EQ(status(), "");
}

TEST_F(FileCommandsTest, ImportAsksWithThePathAndTheCellarAndAddsTheWines) {
    start();
    const std::string csv = dir.path() + "wines.csv";
    writeCsv(csv);
    files.paths = {csv};
    importQuestion.answers = {false};
    form->ImportZozazeClick();
    ASSERT_EQ(importQuestion.asked.size(), 1u);
    EXPECT_EQ(importQuestion.asked[0].heading, "This will add all wines in " + csv + " to cellar Sample Zozaze");
    EXPECT_TRUE(confirm.asked.empty()) << "the import dialog asks instead";
    EXPECT_EQ(program.store->count(), 0);

    program.undo->UndoSnapshot(UndoKind::Add, 0, "x");
    files.paths = {csv};
    form->ImportZozazeClick();
    EXPECT_EQ(program.store->count(), 2);
    // The import is one step to undo, named by its file.
    EXPECT_TRUE(form->actEditUndo->isEnabled());
    EXPECT_EQ(form->UndoButton->toolTip(), QStringLiteral("Oops...Undo \"Import wines.csv\""));
    // The cellar list shows them, with the cellar page's status line.
    form->ShowPage(TMainForm::PageZozaze);
    auto* grid = form->TabSheetZozaze->StringGridZozazeWines;
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cell(5, 1), QStringLiteral("The Tinker"));
    EXPECT_EQ(grid->cell(11, 2), QStringLiteral("12"));
    EXPECT_TRUE(status().starts_with("2 matching wines displayed  (18 bottles valued at $")) << status();
    // The cellar page's name lists hold the imported names.
    EXPECT_EQ(zozaze().winery->count(), 1);
    EXPECT_EQ(zozaze().winery->itemText(0), QStringLiteral("Wilga Gully"));
    // The Wine Reference page keeps its own remembered selection.
    EXPECT_EQ(form->lists().PageFilters[TMainForm::PageReference].stock(), 1);
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(FileCommandsTest, ImportWaitsForAnOpenCellar) {
    start();
    program.store->OpenZozaze("");
    form->UpdateActionButtons();
    EXPECT_FALSE(form->actImportZozaze->isEnabled());
    const std::string csv = dir.path() + "wines.csv";
    writeCsv(csv);
    files.paths = {csv};
    form->ImportZozazeClick();
    EXPECT_TRUE(files.requests.empty());
    EXPECT_TRUE(confirm.asked.empty());
    EXPECT_EQ(program.store->count(), 0);
    // A cellar can still be opened afterwards.
    files.paths = {cellarPath("Sample Zozaze.clr")};
    form->FileOpen();
    EXPECT_EQ(program.env.settings.currentCellar(), cellarPath("Sample Zozaze.clr"));
}

// The whole way through: start on a program directory with the shipped library, create a cellar,
// import a CSV file, export it, open another cellar, exit; then look at the files left behind.
TEST_F(FileCommandsTest, EndToEndCreateImportExportOpenQuit) {
    start();
    runLoader();
    const std::string mine = cellarPath("Mine.clr");
    const std::string csvIn = dir.path() + "in.csv";
    const std::string csvOut = dir.path() + "out.csv";
    writeCsv(csvIn);

    files.paths = {mine, csvIn, csvOut, cellarPath("Sample Zozaze.clr")};
    form->FileNew();
    form->ImportZozazeClick();
    form->ExportClick();
    EXPECT_EQ(status(), csvOut + " exported");
    form->FileOpen();
    EXPECT_EQ(form->WinePages->tabText(0), QStringLiteral("Sample Zozaze"));
    form->FileExit();
    EXPECT_FALSE(form->isVisible());
    form.reset();
    program.shutDown(0);

    EXPECT_TRUE(errors.shown.empty()) << errors.shown.front().text;
    // The new cellar holds the two wines, saved when the other cellar was opened.
    const CellarFile cellar = readCellar(mine);
    ASSERT_EQ(cellar.count, 2);
    EXPECT_EQ((*cellar.records)[1].winery(), "Wilga Gully");
    EXPECT_EQ((*cellar.records)[1].quantity(), 6);
    EXPECT_EQ((*cellar.records)[2].label(), "1896 Vines");
    EXPECT_EQ((*cellar.records)[2].quantity(), 12);
    EXPECT_EQ((*cellar.records)[2].location(), "Rack 5");
    // Its notes went to the cellar's notes folder.
    const std::string notes = ReadFileText(dir.path() + "Text/Mine/Wine0001.txt");
    EXPECT_EQ(notes, "Dark cherry\r\nFirm tannins");
    // The export has the header and both wines, with the notes joined again.
    const auto lines = ReadLines(csvOut);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], CsvHeaderLine());
    EXPECT_NE(lines[1].find("\"Wilga Gully\",\"The Tinker\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"Dark cherry/nFirm tannins\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"1896 Vines\""), std::string::npos) << lines[2];
    // The settings remember the cellar open at the end (the sample, which stands for "first run").
    EXPECT_EQ(FileSize(dir.path() + "Vintaro.reg"), 982);
    EXPECT_EQ(readCellar(cellarPath("Sample Zozaze.clr")).count, 0);
}
