#pragma once
// The main window: the menu, the speed bar of tool buttons, the tabbed pages, the status line and the
// 100 ms timer, and what they do: the start sequence (FormCreate), page changes, the status line of
// each page, the two page buttons, the shared column widths, the deferred re-listing of the current
// page, the start-up loader, the file, print, undo, help and exit commands and the guards against
// discarding unsaved work that run first.
//
// The controls are public members named after the controls (as Qt Designer's generated classes are),
// set once by the constructor. Each command is one QAction (named after its handler) shared by its
// menu item and its speed button, so enabling an action or changing its tool tip changes the button
// too. Handlers are public methods named as the commands and events they serve, so tests run them
// directly; the window's plain state (page states, guards, countdowns) is in WindowState.
//
// The window is the cellar store's view (tab caption, grid, name lists), undo's view (the Undo
// button, the stock log) and where the lists send their status lines. Dialogs go through small
// interfaces (ConfirmDialog, FileDialogs) that tests replace.

#include "ColumnFit.h"
#include "WindowState.h"
#include "YesNoCancel.h"
#include "ZozazePageController.h"
#include "records/WineEntry.h"
#include "reference/LabelPictures.h"
#include "services/FieldRules.h"
#include "services/Undo.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"

#include <QDialog>
#include <QMainWindow>

#include <memory>
#include <string>

class ConfirmDialog;
class FileDialogs;
class ImportQuestion;
class TImportDialog;
class Program;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TAboutBox;
class TBgndInitThread;
class THelpWindow;
class MapsController;
class TMapsPage;
class TPreferencesController;
class TPreferencesPage;
class TReportForm;
class TReferencePage;
class TStringAlignGrid;
class TWineFields;
class TWineryPage;
class WineryController;
class TWriterPage;
class TZozazePage;
class ZozazeCsv;

class TMainForm : public QMainWindow, public ZozazeView, public UndoView, public ListStatus {
    Q_OBJECT
public:
    // Indices of the pages of WinePages; the settings file keeps them.
    enum PageIndex {
        PageZozaze = 0,
        PageReference = 1,
        PageWinery = 2,
        PageMaps = 3,
        PagePreferences = 4,
        PageWriter = 5
    };
    static constexpr QSize DefaultSize{812, 476};
    static constexpr QSize MinimumSize{640, 480};

    // Builds the window and connects its handlers; FormCreate then applies the settings.
    explicit TMainForm(Program& program, QWidget* parent = nullptr);
    // Finishes the loader thread first: its steps run on this window.
    ~TMainForm() override;

    Program& program() const { return m_program; }

    // The dialogs the program creates after the main window (see main.cpp); none until then, and
    // without a confirmation dialog every question is answered Cancel.
    void setDialogs(TAboutBox* about, ConfirmDialog* confirm);
    TAboutBox* aboutBox() const { return m_about; }
    ConfirmDialog* confirmDialog() const { return m_confirm; }
    // The file and printer dialogs; none means Qt's own.
    void setFileDialogs(FileDialogs* dialogs);
    // The question the Import command asks with its summary; none means the window's own dialog.
    void setImportQuestion(ImportQuestion* question);
    ImportQuestion& importQuestion();
    // The help viewer, created with the window and kept for the run.
    THelpWindow* helpWindow() const { return m_help; }

    // --- start ---------------------------------------------------------------------------------
    // The start sequence: headings, preferences, the last cellar reopened (with the busy cursor),
    // today's date, the authoring controls hidden, the last page opened and listed, the timer started.
    void FormCreate();

    // --- window services -----------------------------------------------------------------------
    WindowState& state() { return m_state; }
    const WindowState& state() const { return m_state; }
    int CurrentPage() const { return m_state.CurrentPage; }
    // Stores the status text of a page (0..6) and shows it at once when that page is current.
    void MainUpdateStatus(const std::string& text, int page) override;
    // The status text of the current page; empty text clears the line.
    void ShowStatus(const std::string& text);
    // The confirmation dialog: true only for OK. Also used for notices (the answer is ignored).
    bool Confirm(const std::string& message);
    // True when the command may go on: no unsaved wine on the Wine Reference page, or the user agreed
    // to drop it (the fields are then cleared).
    bool AddWineUnsavedGuard();
    // The same for an edited record on the Zozaze page.
    bool ZozazeUnsavedGuard();
    // The two page buttons (and the notes memo) from the page states.
    void UpdateActionButtons();
    // Copies the column widths of `grid` (if any) into the settings' width table, then gives all
    // three wine grids the widths of the table, the last column widened to fill its grid.
    void SyncColumnWidths(TStringAlignGrid* grid = nullptr);
    // A selection field changed: re-list the current page about 0.3 s after the typing stops.
    void ScheduleRefresh();
    // Rebuilds the current page's list from its fields (inside EditGuard).
    void RefreshPageList();
    // The active tab became current.
    void WinePagesChange();
    // Makes a page active and runs the page-change routine (also when it was active already).
    void ShowPage(int page);
    // One tick of Timer1: label picture, start-up countdown, refresh countdown.
    void Timer1Timer();
    // The layout routine of show and resize events (the controls themselves follow layouts).
    void FormResize();

    // --- commands ------------------------------------------------------------------------------
    void FileNew();
    void FileOpen();
    void FileSaveAs();
    void ExportClick();
    void ImportZozazeClick();
    void FilePrint();
    void PreviewButtonClick();
    void FilePrintSetup();
    void FileExit();
    void EditUndo();
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void HelpGlossary();
    void HelpInformation();
    void HelpAbout();

    // --- printed reports and the Preferences page (MainFormReports.cpp) ------------------------
    // Collects the fields of the report's page into its selection slot and prepares the report.
    void SetUpReport(int kind);
    // SetUpReport and the preview.
    void PreviewReport(int kind);
    // The Preferences page's print buttons: the page's selection copied to the fourth slot first.
    void PrintFromPreferences(int kind);
    TReportForm* reportForm() const { return m_reportForm; }
    TPreferencesController* preferences() const { return m_preferences; }

    // --- start-up loader -----------------------------------------------------------------------
    // Starts the loader thread (once per run).
    void StartLoader();
    // One step of the loader's table, on the user-interface thread; returns the next step.
    int BgndInitStep(int step);
    TBgndInitThread* loader() const { return m_loader.get(); }
    // Stops the loader after its current step and waits for it.
    void finishLoader();

    // --- pages ---------------------------------------------------------------------------------
    // The Zozaze page's fields as a selection (names, type mask, years, minimums, stock, location).
    WineEntry CollectZozazeDetails() const;
    // The Wine Reference page's fields as a selection: names, vintage and type; `full` adds the
    // peak, merit, medals and value. Also stored as the page-1 filter.
    WineEntry CollectAddWineFields(bool full);
    // "Clear all Fields" of the Zozaze, Wine Reference and Winery Reference pages.
    void ButtonZozazeClearFieldsClick();
    void ButtonAddWineClearFieldsClick();
    void WineryRefClearButtonClick();
    // A field of the Zozaze page was changed: a shown record becomes modified; re-list soon.
    void MarkZozazeModified();
    // The reference values for the vintage typed on the Wine Reference page (MainFormReference.cpp);
    // called from the vintage field and arrows.
    void ReferenceVintageLookup(const std::string& merit, const std::string& peak, const std::string& value);
    // Displayed when the variety and the label or winery are filled, else None.
    void RecomputeAddWinePageState();
    // The ageing label of the Zozaze page for a wine's vintage and peak.
    void ShowZozazeWineAge(YearByte vintage, YearByte peak);
    // Makes the record in `slot` the one the Zozaze page acts on (0: none), without loading it.
    void setZozazeRecordIndex(int slot);
    // The cellar page's selection (the wine shown, the last clicked cell).
    ZozazePageController& zozazePage() { return m_zozazePage; }

    // Zozaze page (details, uncork, save)
    // A mouse button released over the cellar list: the cell becomes the last clicked one; a row
    // that shows a record loads it into the details (state Selected), the heading row selects nothing.
    void StringGridZozazeWinesMouseUp(int column, int row);
    // A double click on the heading of a list of at least two wines sorts the cellar by the last
    // clicked column and clears the fields; the re-listing shows the new order.
    void StringGridZozazeWinesDblClick();
    // The record in `slot` into CurrentRecord and the details: fields, notes, stock log, ageing label
    // and label picture; it becomes the shown record. False (nothing changed) for a slot not in use.
    bool LoadZozazeDetails(int slot);
    // The action button: uncorks one bottle of the shown record (Selected) or saves its edited
    // details (Modified); the log is refreshed and the cellar saved in every case.
    void ButtonZozazeClick();
    // The column and row of the last mouse-up on the cellar list (row 0: the heading).
    int zozazeClickedColumn() const { return m_zozazePage.clickedColumn(); }
    int zozazeClickedRow() const { return m_zozazePage.clickedRow(); }

    // --- field rules (both pages) --------------------------------------------------------------
    // An arrow of a spin button: the stepping rule and what follows it.
    void SpinClicked(SpinPage page, NumericField field, SpinDirection direction);
    // A quantity field was left: re-split the page's quantities.
    void QuantityFieldExit(SpinPage page, NumericField field);

    // --- label pictures ------------------------------------------------------------------------
    // Shows the current page's label picture once its label has changed (every timer tick).
    void CheckLabelPicture();
    // The label a page wants to show (0: the default picture); the timer shows it.
    void SetPageLabelId(int page, int32_t labelId);

    // Label pictures: a click on a page's label opens the label window (TAboutBox1) at the
    // picture's own size; the window shown now, for tests (null when none).
    void ShowLabelWindow(const std::string& fileName);
    void ZozazeLabelImageClick();
    void AddWineLabelImageClick();
    QDialog* labelWindow() const { return m_labelWindow; }
    LabelPictures& labelPictures() { return m_labels; }

    ZozazeLists& lists() { return *m_lists; }
    ZozazeCsv& csv() { return *m_csv; }

    // --- ZozazeView ----------------------------------------------------------------------------
    void setZozazeCaption(const std::string& caption) override;
    void clearZozazeView() override;
    void setZozazeNameLists(const std::array<std::vector<std::string>, 4>& lists) override;
    void setAddWineSaveEnabled(bool enabled) override;
    void zozazeReloaded() override;

    // --- UndoView ------------------------------------------------------------------------------
    void setUndoButton(bool enabled, const std::string& hint) override;
    void setZozazeLog(const std::string& text) override;
    // The slot holding the wine the Zozaze page shows now (0: none).
    int zozazeRecordIndex() const override { return m_zozazePage.shownSlot(); }
    void clearZozazeFields() override { ButtonZozazeClearFieldsClick(); }
    void refreshZozazeList() override;

    // Commands.
    QAction* actFileNew;         // "&New Zozaze", SpeedButton1
    QAction* actFileOpen;        // "&Open Zozaze...", SpeedButton2
    QAction* actFileSaveAs;      // "Save Zozaze &As..."
    QAction* actExport;          // "&Export Zozaze", ExportButton
    QAction* actImportZozaze;    // "&Import Zozaze", ImportButton
    QAction* actFilePrint;       // "&Print", PrintButton
    QAction* actPreview;         // PreviewButton (no menu item)
    QAction* actFilePrintSetup;  // "P&rint Setup...", PrintSetupButton
    QAction* actFileExit;        // "E&xit", ButtonExit
    QAction* actEditUndo;        // UndoButton (no menu item), disabled at start
    QAction* actHelpContents;    // "&Contents", ButtonHelp
    QAction* actHelpSearch;      // "&Search for Help On..."
    QAction* actHelpHowToUse;    // "&How to Use Help"
    QAction* actHelpGlossary;    // "&Glossary of wine terms"
    QAction* actHelpInformation; // "&Wine information"
    QAction* actHelpAbout;       // "&About...", ButtonInfo

    QMenu* ZozazeMenu;
    QMenu* HelpMenu;

    QToolBar* SpeedBar;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* ExportButton;
    QToolButton* ImportButton;
    QToolButton* PrintButton;
    QToolButton* PreviewButton;
    QToolButton* PrintSetupButton;
    QToolButton* UndoButton;
    QToolButton* ButtonHelp;
    QToolButton* ButtonInfo;
    QToolButton* ButtonExit;

    QTabWidget* WinePages;
    TZozazePage* TabSheetZozaze;
    TReferencePage* TabSheetRef;
    TWineryPage* TabSheet3;
    TMapsPage* TabSheetMap;
    TPreferencesPage* TabSheet7;
    TWriterPage* TabSheetWriter;

    // The Maps and Winery Reference pages' controllers, owned by the window.
    MapsController* mapsController() const { return m_mapsController; }
    WineryController* wineryController() const { return m_wineryController; }

    QLabel* StatusLine;
    // 100 ms, started by FormCreate.
    QTimer* Timer1;

    // Wine Reference page (adding a wine)
    // A click on the reference list: the row's wine fills the fields and becomes the wine to add.
    void xxStringGridAddWineWinesMouseUp(int column, int row);
    // One reference list row in the fields (with its reference details and estimates).
    void ShowReferenceWine(int row);
    // Looks the wine up in the reference and shows what it finds; fields the reference does not
    // know ("n/a") are filled with estimates marked "*". Leaves the found wine in CurrentWine.
    void ShowReferenceDetails(const WineEntry& entry);
    // Estimates for the peak, value and merit fields of a wine like `entry`, merged into the fields
    // (a field the user or the reference filled keeps its text).
    void FillReferenceEstimates(const WineEntry& entry, const std::string& merit, const std::string& peak,
                                const std::string& value);
    // The field's text when it holds a real value, else the estimate marked "*".
    static std::string MergeEstimate(const std::string& estimate, const std::string& field);
    // "Add wine to Zozaze": a new record, or stock added to the record already holding the wine.
    void ButtonAddWineSaveClick();
    // The Yes/No/Cancel question of an add; none means a message box on this window.
    void setYesNoCancel(YesNoCancelDialog* dialog) { m_yesNoCancel = dialog; }

private:
    void connectAddWine();
    YesNoCancelAnswer askYesNoCancel(const std::string& message);
    // The question of an add, with the timer's deferred work held while it is open.
    class HeldWineQuestion;
    // The notes memo text of the found reference wine in CurrentWine.
    std::string referenceNotesText();
    YesNoCancelDialog* m_yesNoCancel = nullptr;
    std::unique_ptr<YesNoCancelDialog> m_qtYesNoCancel;

signals:
    // After every change of the window's size (the column widths and the map follow it).
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Closing the window ends the program: the loader and the timer stop here; the cellar and the
    // settings are saved by the program's shut-down, once, after the event loop.
    void closeEvent(QCloseEvent* event) override;

private:
    void createCommands();
    void createMenu();
    void createSpeedBar();
    void createPages();
    void connectHandlers();
    void connectLabelWindows();
    void createReports();
    void clearWineFields(TWineFields& fields);
    WineEntry collectNamesVintageAndType(const TWineFields& fields) const;
    void connectFieldRules(TWineFields* fields, SpinPage page);
    void connectZozazeFields();
    void connectReferenceFields();
    void connectWineryFields();

    TWineFields& zozazeFields() const;
    TWineFields& referenceFields() const;
    // The file dialog of a command, starting in the Zozazes directory with an empty name.
    std::string chooseFile(int kind, const char* title, const char* extension, const char* filter);
    // The picture of the current page's label into its frame.
    void ShowPageLabel();
    // The map is drawn by the Maps page; it is redrawn on page change and resize.
    void RedrawMap();
    QString zozazeTabCaption() const;

    // Change handlers of the Zozaze page.
    void ZozazeWineryChange();
    void sZozazeLabelChange();
    void sZozazeDescriptionChange(QWidget* field);
    void sZozazePriceChange();
    void ZozazeMemoChange();
    void fZozazeTypeClick(QWidget* box);
    // Change handlers of the Wine Reference page.
    void AddWineDescriptionChange(QWidget* field);
    void sAddWineLabelChange();
    void sAddWineWineryChange();
    void sAddWineVintageChange();
    void sAddWineBestAtChange();
    void sAddWineVRChange();
    void AddWineValueChange();
    // Change handlers of the Winery Reference page.
    void sWineryWineryChange();
    void sWineryRegionChange();

    Program& m_program;
    TAboutBox* m_about = nullptr;
    ConfirmDialog* m_confirm = nullptr;
    std::unique_ptr<FileDialogs> m_qtDialogs;
    FileDialogs* m_fileDialogs = nullptr;
    ImportQuestion* m_importQuestion = nullptr;
    TImportDialog* m_qtImportDialog = nullptr; // made at the first import, owned by the window
    THelpWindow* m_help = nullptr;

    WindowState m_state;
    // The program's own wine lists and CSV exchange, wired to this window's grids and dialogs.
    ZozazeLists* m_lists;
    ZozazeCsv* m_csv;
    LabelPictures m_labels;
    QDialog* m_labelWindow = nullptr;
    std::unique_ptr<TBgndInitThread> m_loader;
    ZozazePageController m_zozazePage;
    void connectZozazePage();
    // The Zozaze page's fields as what a details save changes.
    WineDetails collectZozazeEdit() const;
    // The cellar list again with the Zozaze page's remembered selection.
    void relistZozaze();
    // How SyncColumnWidths filled each wine grid, so that copying a grid's widths back does not
    // store the filling.
    ColumnFit m_columnFit[3];
    QString m_zozazeCaption;
    WineryController* m_wineryController = nullptr;
    MapsController* m_mapsController = nullptr;
    TReportForm* m_reportForm = nullptr;
    TPreferencesController* m_preferences = nullptr;
};
