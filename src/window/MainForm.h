#pragma once
// The main window: the menu, the speed bar of tool buttons, the tabbed pages, the status line and the
// 100 ms timer. The window builds the controls and lays them out; what the commands and pages do is
// connected by the window's controllers through the public members below, which are named after the
// controls (as Qt Designer's generated classes are) and set once by the constructor.
//
// Each command is one QAction (named after its handler) shared by its menu item and its speed button,
// so enabling an action or changing its tool tip changes the button too.

#include <QMainWindow>

class ConfirmDialog;
class Program;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TAboutBox;
class TMapsPage;
class TPreferencesPage;
class TReferencePage;
class TWineryPage;
class TWriterPage;
class TZozazePage;

class TMainForm : public QMainWindow {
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

    explicit TMainForm(Program& program, QWidget* parent = nullptr);

    Program& program() const { return m_program; }

    // The dialogs the program creates after the main window (see main.cpp); none until then.
    void setDialogs(TAboutBox* about, ConfirmDialog* confirm);
    TAboutBox* aboutBox() const { return m_about; }
    ConfirmDialog* confirmDialog() const { return m_confirm; }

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

    QLabel* StatusLine;
    // 100 ms, started by the controllers once the window is set up.
    QTimer* Timer1;

signals:
    // After every change of the window's size (the column widths and the map follow it).
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createCommands();
    void createMenu();
    void createSpeedBar();
    void createPages();

    Program& m_program;
    TAboutBox* m_about = nullptr;
    ConfirmDialog* m_confirm = nullptr;
};
