// The main window's commands: the file commands, printing, undo, help, About and exit.

#include "AboutBox.h"
#include "FileDialogs.h"
#include "HelpWindow.h"
#include "ImportDialog.h"
#include "ImportSession.h"
#include "MainForm.h"
#include "QtText.h"
#include "program/Program.h"
#include "startup/Environment.h"
#include "store/ZozazeCsv.h"
#include "store/ZozazeWorkflows.h"

#include <QApplication>
#include <QString>
#include <QTabWidget>

namespace {

// A path chosen in a file dialog as a text the status line and the dialogs can show: the file
// system's bytes are UTF-8 here, the program's texts Windows-1252.
std::string pathText(const std::string& path) {
    return fromQ(QString::fromUtf8(path));
}

} // namespace

std::string TMainForm::chooseFile(int kind, const char* title, const char* extension, const char* filter) {
    FileDialogRequest request;
    request.kind = static_cast<FileDialogRequest::Kind>(kind);
    request.title = title;
    request.defaultExtension = extension;
    request.filter = filter;
    request.initialDir = m_program.env.paths.ZozazesDir;
    return m_fileDialogs->chooseFile(request);
}

void TMainForm::FileNew() {
    if (!AddWineUnsavedGuard() || !ZozazeUnsavedGuard()) return;
    const std::string path = chooseFile(FileDialogRequest::Save, "Create a New Zozaze", "clr", ZozazeFileFilter);
    if (path.empty()) return;
    m_program.store->CreateEmptyZozaze(path);
    m_program.undo->UndoClear();
}

void TMainForm::FileOpen() {
    if (!AddWineUnsavedGuard() || !ZozazeUnsavedGuard()) return;
    const std::string path = chooseFile(FileDialogRequest::Open, "Open a Zozaze", "clr", ZozazeFileFilter);
    if (!path.empty()) {
        m_program.store->OpenZozaze(path);
        m_program.undo->UndoClear();
        ShowPage(PageZozaze);
    }
    // Also after a cancelled dialog: whatever the page showed belongs to no open question any more.
    ButtonZozazeClearFieldsClick();
}

void TMainForm::FileSaveAs() {
    if (!AddWineUnsavedGuard()) return;
    ShowStatus(std::string());
    const std::string path = chooseFile(FileDialogRequest::Save, "Save as Zozaze", "clr", ZozazeFileFilter);
    if (path.empty()) return;
    if (m_program.store->SaveZozazeAs(path)) ShowStatus(pathText(path) + " saved");
}

void TMainForm::ExportClick() {
    const std::string path = chooseFile(FileDialogRequest::Save, "Export Zozaze", "csv", CsvFileFilter);
    if (path.empty()) {
        ShowStatus(std::string());
        return;
    }
    switch (m_csv->ExportCsv(path)) {
    case ZozazeCsv::ExportResult::Written:
        ShowStatus(pathText(path) + " exported");
        break;
    case ZozazeCsv::ExportResult::Cancelled:
        ShowStatus(std::string());
        break;
    case ZozazeCsv::ExportResult::Failed:
        // Reported by the export; the line must not claim a success.
        ShowStatus(std::string());
        break;
    }
}

void TMainForm::ImportZozazeClick() {
    if (!AddWineUnsavedGuard() || !ZozazeUnsavedGuard()) return;
    // Wines imported with no cellar open would have no file to go to, and the store would then
    // refuse to open another cellar before it could save them: the command waits for a cellar.
    if (!m_program.store->isOpen()) return;
    const std::string path = chooseFile(FileDialogRequest::Open, "Import Zozaze", "csv", CsvFileFilter);
    if (path.empty()) return;
    // The file is read whole and shown before anything is added; what is imported is what was shown.
    ImportSession session(m_program, *m_fileDialogs,
                          "This will add all wines in " + pathText(path) + " to cellar " + fromQ(zozazeTabCaption()),
                          path);
    if (!session.start()) return; // reported
    if (!importQuestion().AskImport(session)) return;
    session.rememberMapping();
    {
        // The import ends by re-listing the cellar, which the lists remember as the cellar page's
        // selection whatever page is current.
        const int page = m_lists->currentPage();
        m_lists->setCurrentPage(PageZozaze);
        bool saved = false;
        m_program.workflows->ImportPlanned(session.preview().plan, saved);
        m_lists->setCurrentPage(page);
    }
}

ImportQuestion& TMainForm::importQuestion() {
    if (m_importQuestion) return *m_importQuestion;
    if (!m_qtImportDialog) m_qtImportDialog = new TImportDialog(this);
    return *m_qtImportDialog;
}

void TMainForm::setImportQuestion(ImportQuestion* question) {
    m_importQuestion = question;
}

void TMainForm::PreviewButtonClick() {
    if (m_state.CurrentPage >= PageMaps) {
        Confirm("Sorry, There is nothing to print on this page");
        return;
    }
    PreviewReport(m_program.env.settings.reportPage());
}

void TMainForm::FilePrint() {
    if (m_state.CurrentPage >= PageMaps) {
        Confirm("Sorry, There is nothing to print on this page");
        return;
    }
    if (m_fileDialogs->PrintDialog()) PreviewButtonClick();
}

void TMainForm::FilePrintSetup() {
    m_fileDialogs->PrintSetupDialog();
}

void TMainForm::EditUndo() {
    m_program.undo->UndoLast();
    m_program.store->SaveZozaze();
}

void TMainForm::HelpContents() {
    m_help->showContents();
}

void TMainForm::HelpSearch() {
    m_help->searchKeyword(QString());
}

void TMainForm::HelpHowToUse() {
    m_help->helpOnHelp();
}

void TMainForm::HelpGlossary() {
    m_help->showTopic(QStringLiteral("GlossaryofWineTerms"));
}

void TMainForm::HelpInformation() {
    m_help->showTopic(QStringLiteral("Informationaboutawine"));
}

void TMainForm::HelpAbout() {
    if (!m_about) return;
    m_about->setWindowTitle(QString::fromUtf8(AppTitle));
    m_about->exec();
}

void TMainForm::FileExit() {
    if (!AddWineUnsavedGuard() || !ZozazeUnsavedGuard()) return;
    // Closing the main window ends the event loop; the program then closes the cellar and writes
    // the settings (Program::shutDown).
    close();
}
