/*
 * Builds the main window in its constructor: the actions first, then the menu and the speed bar
 * that share them, then the tab pages, the status line and the timer. It then hooks the program's
 * lists, CSV exchange, store and undo to this window as their grids, status line, confirmation and
 * view. The destructor clears those hooks again after finishing the loader thread, whose steps run
 * on this window. Command icons come from the desktop theme, falling back to a style icon or a
 * drawn glyph.
 */
#include "MainForm.h"

#include "BgndInitThread.h"
#include "Confirm.h"
#include "DesktopShortcuts.h"
#include "FieldStart.h"
#include "HelpWindow.h"
#include "MapsController.h"
#include "MapsPage.h"
#include "PreferencesPage.h"
#include "QtFileDialogs.h"
#include "ReferencePage.h"
#include "SpeedGlyphs.h"
#include "StringAlignGrid.h"
#include "WineryController.h"
#include "WineryPage.h"
#include "WriterPage.h"
#include "ZozazePage.h"
#include "program/Program.h"
#include "services/qt/ProgramIcon.h"
#include "startup/Environment.h"
#include "store/ZozazeCsv.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Theme icons where the desktop has them, the style's own pictures otherwise.
QIcon commandIcon(const QWidget* window, const char* themeName, QStyle::StandardPixmap fallback) {
    // QIcon::fromTheme returns the fallback when the current theme has no icon of that name.
    return QIcon::fromTheme(QString::fromLatin1(themeName), window->style()->standardIcon(fallback));
}

// For commands whose fallback is a drawn glyph rather than one of the style's standard pixmaps.
QIcon commandIcon(const char* themeName, const QIcon& fallback) {
    return QIcon::fromTheme(QString::fromLatin1(themeName), fallback);
}

} // namespace

TMainForm::TMainForm(Program& program, QWidget* parent)
    : QMainWindow(parent), m_program(program), m_labels(program.env.paths), m_zozazePage(*program.store) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf8(AppTitle));

    // The order matters: the menu and speed bar add the actions made here, and the grid wiring
    // below needs the pages that createPages makes.
    createCommands();
    createMenu();
    createSpeedBar();
    createPages();

    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(StatusLine, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; the timer is not started until FormCreate.
    Timer1->setInterval(100);

    // 640 x 480, unless a larger system font makes the pages need more.
    setMinimumSize(MinimumSize.expandedTo(layout()->minimumSize()));
    // DefaultSize's height of 476 is below the minimum's 480, so the window opens at 812 x 480; a
    // layout minimum of 900 x 500 would make both the minimum and the opening size 900 x 500.
    resize(DefaultSize.expandedTo(minimumSize()));

    // The window's module objects: the wine lists fill the three grids and send their status lines
    // here; CSV exchange works on the same store and lists.
    m_lists = program.lists.get();
    m_lists->setZozazeGrid(TabSheetZozaze->StringGridZozazeWines);
    m_lists->setReferenceGrid(TabSheetRef->StringGridAddWineWines);
    m_lists->setWineryGrid(TabSheet3->StringGridWineryWines);
    m_lists->setStatus(this);
    m_csv = program.csv.get();
    // The window owns the Qt dialogs; m_fileDialogs points at them until setFileDialogs installs
    // others, and goes back to them when it is given null.
    m_qtDialogs = std::make_unique<QtFileDialogs>(this);
    m_fileDialogs = m_qtDialogs.get();
    m_help = new THelpWindow(program.env.paths.HelpFile, program.errors, this);

    program.store->setView(this);
    program.undo->setView(this);
    connectHandlers();
    connectLabelWindows();
    // The Winery controller comes first because the Maps controller is given it.
    m_wineryController = new WineryController(*this, *TabSheet3);
    m_mapsController = new MapsController(*this, *TabSheetMap, *m_wineryController);
    createReports();
    setWindowIcon(ProgramIcon());
    InstallDesktopShortcuts(*this);
    ShowFieldStarts(this);
}

TMainForm::~TMainForm() {
    // The loader hands its steps to this window: it must be gone before any control is.
    finishLoader();
    Timer1->stop();
    // Each hook set in the constructor is cleared here, so the program's store, undo, lists and
    // CSV exchange keep no pointer to this window.
    if (m_program.store) m_program.store->setView(nullptr);
    if (m_program.undo) m_program.undo->setView(nullptr);
    m_lists->setStatus(nullptr);
    m_lists->setZozazeGrid(nullptr);
    m_lists->setReferenceGrid(nullptr);
    m_lists->setWineryGrid(nullptr);
    m_csv->setConfirm(nullptr);
}

void TMainForm::setDialogs(TAboutBox* about, ConfirmDialog* confirm) {
    m_about = about;
    m_confirm = confirm;
    // An export over an existing file asks the same dialog.
    m_csv->setConfirm(confirm);
}

void TMainForm::setFileDialogs(FileDialogs* dialogs) {
    // A null argument restores the window's own Qt dialogs instead of leaving no dialogs.
    m_fileDialogs = dialogs ? dialogs : m_qtDialogs.get();
}

void TMainForm::createCommands() {
    // Each action's object name is its handler's name, so every command can be found by that name.
    auto make = [this](const char* handler, const QString& text, const QString& hint, const QIcon& icon = {}) {
        auto* action = new QAction(icon, text, this);
        action->setObjectName(QString::fromLatin1(handler));
        // The tool tip is the speed button's hint; a command without a button keeps its menu text.
        action->setToolTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
        return action;
    };
    actFileNew = make("FileNew", QStringLiteral("&New Zozaze"), QStringLiteral("Create a New Zozaze"),
                      commandIcon(this, "document-new", QStyle::SP_FileIcon));
    actFileOpen = make("FileOpen", QStringLiteral("&Open Zozaze..."), QStringLiteral("Open an Existing Zozaze"),
                       commandIcon(this, "document-open", QStyle::SP_DialogOpenButton));
    // With no hint, the tool tip falls back to the menu text without its ampersand: "Save Zozaze
    // As...".
    actFileSaveAs = make("FileSaveAs", QStringLiteral("Save Zozaze &As..."), {},
                         commandIcon(this, "document-save-as", QStyle::SP_DialogSaveButton));
    actExport =
        make("ExportClick", QStringLiteral("&Export Zozaze"), QStringLiteral("Export this cellar to a CSV file"),
             commandIcon(this, "document-export", QStyle::SP_ArrowRight));
    actImportZozaze =
        make("ImportZozazeClick", QStringLiteral("&Import Zozaze"), QStringLiteral("Import a CSV file to this Zozaze"),
             commandIcon(this, "document-import", QStyle::SP_ArrowLeft));
    actFilePrint = make("FilePrint", QStringLiteral("&Print"), QStringLiteral("Print the current view"),
                        commandIcon("document-print", printerGlyph()));
    actPreview = make("PreviewButtonClick", QStringLiteral("Preview"), QStringLiteral("Preview Print the current view"),
                      commandIcon(this, "document-print-preview", QStyle::SP_FileDialogContentsView));
    actFilePrintSetup = make("FilePrintSetup", QStringLiteral("P&rint Setup..."),
                             QStringLiteral("Select the Printer and its properties"),
                             commandIcon("document-page-setup", printerSetupGlyph()));
    actFileExit = make("FileExit", QStringLiteral("E&xit"), QStringLiteral("Exit"),
                       commandIcon(this, "application-exit", QStyle::SP_DialogCloseButton));
    actEditUndo = make("EditUndo", QStringLiteral("Undo"), QStringLiteral("Can't Undo"),
                       commandIcon(this, "edit-undo", QStyle::SP_ArrowBack));
    actEditUndo->setEnabled(false);
    actHelpContents = make("HelpContents", QStringLiteral("&Contents"), QStringLiteral("Help"),
                           commandIcon(this, "help-contents", QStyle::SP_DialogHelpButton));
    // The help entries have no speed button and no icon, so each one's tool tip is its menu text.
    actHelpSearch = make("HelpSearch", QStringLiteral("&Search for Help On..."), {});
    actHelpHowToUse = make("HelpHowToUse", QStringLiteral("&How to Use Help"), {});
    actHelpGlossary = make("HelpGlossary", QStringLiteral("&Glossary of wine terms"), {});
    actHelpInformation = make("HelpInformation", QStringLiteral("&Wine information"), {});
    actHelpAbout = make("HelpAbout", QStringLiteral("&About..."), QStringLiteral("About"),
                        commandIcon(this, "help-about", QStyle::SP_MessageBoxInformation));
}

void TMainForm::createMenu() {
    ZozazeMenu = menuBar()->addMenu(QStringLiteral("&Zozaze"));
    ZozazeMenu->setObjectName(QStringLiteral("ZozazeMenu"));
    ZozazeMenu->addAction(actFileNew);
    ZozazeMenu->addAction(actFileOpen);
    ZozazeMenu->addAction(actFileSaveAs);
    ZozazeMenu->addAction(actExport);
    ZozazeMenu->addAction(actImportZozaze);
    ZozazeMenu->addSeparator();
    ZozazeMenu->addAction(actFilePrint);
    ZozazeMenu->addAction(actFilePrintSetup);
    ZozazeMenu->addSeparator();
    ZozazeMenu->addAction(actFileExit);

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpMenu->addAction(actHelpContents);
    HelpMenu->addAction(actHelpSearch);
    HelpMenu->addAction(actHelpHowToUse);
    HelpMenu->addAction(actHelpGlossary);
    HelpMenu->addAction(actHelpInformation);
    HelpMenu->addAction(actHelpAbout);
}

void TMainForm::createSpeedBar() {
    SpeedBar = new QToolBar(QStringLiteral("Speed Bar"), this);
    SpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    SpeedBar->setMovable(false);
    SpeedBar->setFloatable(false);
    SpeedBar->setContextMenuPolicy(Qt::PreventContextMenu);
    SpeedBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SpeedBar->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, SpeedBar);
    // The tool bar's hide entry in the window's context menu would lose the commands for the run.
    setContextMenuPolicy(Qt::NoContextMenu);

    // addAction makes a QToolButton for the action; naming it gives the button the name of the
    // control it stands for, while its enabled state and tool tip still follow the shared action.
    auto button = [this](QAction* action, const char* name) {
        SpeedBar->addAction(action);
        auto* b = qobject_cast<QToolButton*>(SpeedBar->widgetForAction(action));
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    SpeedButton1 = button(actFileNew, "SpeedButton1");
    SpeedButton2 = button(actFileOpen, "SpeedButton2");
    SpeedBar->addSeparator();
    ExportButton = button(actExport, "ExportButton");
    ImportButton = button(actImportZozaze, "ImportButton");
    SpeedBar->addSeparator();
    PrintButton = button(actFilePrint, "PrintButton");
    PreviewButton = button(actPreview, "PreviewButton");
    PrintSetupButton = button(actFilePrintSetup, "PrintSetupButton");
    SpeedBar->addSeparator();
    UndoButton = button(actEditUndo, "UndoButton");

    // Help, About and Exit stay at the right end whatever the window's width.
    auto* spacer = new QWidget(SpeedBar);
    spacer->setObjectName(QStringLiteral("SpeedBarSpacer"));
    // The expanding spacer takes all the spare width, pushing the buttons added after it to the
    // right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    SpeedBar->addWidget(spacer);
    ButtonHelp = button(actHelpContents, "ButtonHelp");
    ButtonInfo = button(actHelpAbout, "ButtonInfo");
    ButtonExit = button(actFileExit, "ButtonExit");
}

void TMainForm::createPages() {
    WinePages = new QTabWidget(this);
    WinePages->setObjectName(QStringLiteral("WinePages"));
    WinePages->setDocumentMode(false);
    WinePages->setUsesScrollButtons(true);

    // The pages are made without a parent; addTab reparents each into the tab widget, which then
    // owns it.
    TabSheetZozaze = new TZozazePage;
    TabSheetRef = new TReferencePage;
    TabSheet3 = new TWineryPage;
    TabSheetMap = new TMapsPage;
    TabSheet7 = new TPreferencesPage;
    TabSheetWriter = new TWriterPage;
    // The order of addTab must match PageIndex, because the settings file keeps the page as that
    // index.
    WinePages->addTab(TabSheetZozaze, QStringLiteral("Wine Zozaze"));
    WinePages->addTab(TabSheetRef, QStringLiteral("Wine Reference"));
    WinePages->addTab(TabSheet3, QStringLiteral("Winery Reference"));
    WinePages->addTab(TabSheetMap, QStringLiteral("Maps"));
    WinePages->addTab(TabSheet7, QStringLiteral("Preferences"));
    WinePages->addTab(TabSheetWriter, QStringLiteral("Write AUS.TXT"));
    // The Writer page stays in the tab widget, so the indices keep their values, but its tab is
    // hidden from the user.
    WinePages->setTabVisible(PageWriter, false);

    setCentralWidget(WinePages);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resize lays the window out and then emits resized() so that the column widths and the map
    // follow the new size.
    FormResize();
    emit resized();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show runs the same layout routine but emits no resized().
    FormResize();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The loader is finished before the timer stops, since its steps run on this window's thread.
    finishLoader();
    Timer1->stop();
    // The help viewer is a child of this window, so it is hidden here together with the window
    // that ends the program.
    m_help->hide();
    QMainWindow::closeEvent(event);
}
