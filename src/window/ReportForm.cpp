/*
 * Shows a prepared report in a modal print preview and writes the same pages to PDF. Preview makes
 * a new renderer, lays the pages out once while the program is marked busy, and stops with a
 * notice when there are no pages; otherwise it sets up the printer and opens the dialog. The
 * dialog's repaints and its added PDF action both use that renderer, which stays after the dialog
 * closes, so SaveAsPdf works only after a Preview that produced pages. m_dialog is non-null only
 * while the dialog's exec runs.
 */
#include "ReportForm.h"

#include "FileDialogs.h"
#include "QtText.h"
#include "program/Program.h"
#include "services/qt/ReportRenderer.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

// The program's store, lists and reference are dereferenced here, so they must exist before the
// form is built.
TReportForm::TReportForm(Program& program, QWidget* parent)
    : QObject(parent), m_program(program), m_parent(parent),
      m_contents(*program.store, *program.lists, *program.reference, program.details, program.env.settings,
                 program.clock) {}

TReportForm::~TReportForm() = default;

QPrinter& TReportForm::printer() {
    // A printer given by the main window wins; otherwise one high-resolution printer of the form's
    // own is made on first use and reused, so its settings carry over between previews.
    if (m_printer) return *m_printer;
    if (!m_ownPrinter) m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_ownPrinter;
}

bool TReportForm::Preview() {
    // Each preview replaces the previous renderer, so a later PDF holds the latest layout.
    m_renderer = std::make_unique<ReportRenderer>(m_contents, m_program.env.paths.ImagesDir);
    int pages;
    {
        // The busy scope ends with the block, before any notice or dialog is shown.
        BusyScope busy(m_program.busy);
        pages = m_renderer->layOut();
    }
    // With zero pages there is no preview; the empty renderer also makes SaveAsPdf return false.
    if (pages == 0) {
        if (m_notice) m_notice(NoWineText);
        return false;
    }
    QPrinter& p = printer();
    ReportRenderer::SetUpPage(p);
    p.setDocName(toQ(m_contents.jobTitle));

    QPrintPreviewDialog dialog(&p, m_parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(toQ(m_contents.jobTitle));
    // Painting (for the preview and for the printer) uses the pages laid out above: the cellar or
    // the reference is walked once per preview.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        // Page setup is applied again to whatever printer the dialog paints on, before each
        // repaint.
        ReportRenderer::SetUpPage(*target);
        m_renderer->paint(*target);
    });
    // If the dialog has no toolbar the PDF action is simply not offered; the preview still works.
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QString::fromUtf8(SaveAsPdfCaption));
        save->setObjectName(QStringLiteral("SaveAsPdf"));
        save->setToolTip(QStringLiteral("Save the report as a PDF file"));
        connect(save, &QAction::triggered, this, [this] { SaveAsPdf(); });
    }
    // m_dialog is cleared right after exec returns, so it never outlives the stack-held dialog.
    m_dialog = &dialog;
    dialog.exec();
    m_dialog = nullptr;
    return true;
}

bool TReportForm::SaveAsPdf() {
    // False when no preview has laid pages out yet or no file dialog service was given.
    if (!m_renderer || m_renderer->pageCount() == 0 || !m_fileDialogs) return false;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.title = "Save Report as PDF";
    request.defaultExtension = "pdf";
    request.filter = PdfFileFilter;
    request.initialDir = m_program.env.paths.ZozazesDir;
    const std::string path = m_fileDialogs->chooseFile(request);
    // An empty path means the user cancelled: nothing is written and no error is reported.
    if (path.empty()) return false;
    std::string error;
    bool written;
    {
        BusyScope busy(m_program.busy);
        written = WriteReportPdf(*m_renderer, path, m_contents.jobTitle, error, false);
    }
    // The writer's error text is read as UTF-8 and converted to record bytes for the error
    // service.
    if (!written) m_program.errors.ReportError(ErrWrite, fromQ(QString::fromUtf8(error)));
    return written;
}
