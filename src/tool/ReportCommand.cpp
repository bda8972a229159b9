// vintaro-tool report: the printed reports written as PDF files through the program's own report
// contents and renderer. Qt is started here, on the offscreen platform unless one is chosen, so
// that the other commands never touch it and none of them needs a display.

#include "ToolText.h"
#include "VintaroTool.h"

#include "program/Program.h"
#include "reference/WineryDetails.h"
#include "services/ReportContents.h"
#include "services/qt/ReportRenderer.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {

// Qt's own notices (a missing runtime directory and the like) are not the tool's output.
void quietQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void startQt() {
    if (QGuiApplication::instance()) return;
    qInstallMessageHandler(quietQtNotices);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "vintaro-tool";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's own clean-up at exit comes after the tool's.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace

bool VintaroTool::report(const std::string& path, const ToolOptions& o) {
    const std::string kindName = o.value("kind");
    int kind;
    if (kindName == "inventory")
        kind = ReportZozaze;
    else if (kindName == "reference")
        kind = ReportWineReference;
    else if (kindName == "region")
        kind = ReportRegionReference;
    else {
        std::fprintf(stderr, "vintaro-tool: report needs --kind inventory, reference or region\n");
        return false;
    }
    const std::string pdfPath = o.value("pdf");
    if (pdfPath.empty()) {
        std::fprintf(stderr, "vintaro-tool: report needs --pdf OUT.pdf\n");
        return false;
    }
    WineEntry filter;
    if (!buildFilter(o, filter) || !openCellar(path, false)) return false;

    // The report selects by the filter of the page it belongs to, as the window's reports do.
    m_lists.PageFilters[static_cast<size_t>(kind)] = filter;
    m_program.env.settings.setReportPage(kind);
    startQt();
    ReportContents contents(m_store, m_lists, *m_program.reference, m_program.details, m_program.env.settings,
                            m_program.clock);
    contents.SetUpReport(kind);
    ReportRenderer renderer(contents, m_program.env.paths.ImagesDir);
    std::string error;
    if (!WriteReportPdf(renderer, pdfPath, contents.jobTitle, error)) {
        if (renderer.pageCount() == 0) {
            std::fprintf(stderr, "vintaro-tool: no wine matches the selection; %s was not written\n",
                         ToTerminal(pdfPath).c_str());
            return false;
        }
        m_program.errors.ReportError(ErrWrite, error);
        return false;
    }
    print(ToTerminal(pdfPath) + " written, " + std::to_string(renderer.pageCount()) +
          (renderer.pageCount() == 1 ? " page" : " pages"));
    return true;
}
