#pragma once
// The report form: the three printed reports of the program shown in a print preview, from which
// the user pages, zooms, prints, or saves the same pages as a PDF file. The contents come from
// ReportContents, the pages from ReportRenderer; this form adds the preview window and the PDF
// file dialog.

#include "services/ReportContents.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class FileDialogs;
class Program;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;
class ReportRenderer;

class TReportForm : public QObject {
    Q_OBJECT
public:
    TReportForm(Program& program, QWidget* parent);
    ~TReportForm() override;

    ReportContents& contents() { return m_contents; }
    // The file dialog the "Save as PDF..." action asks.
    void setFileDialogs(FileDialogs* dialogs) { m_fileDialogs = dialogs; }
    // The printer chosen in the main window's print dialogs; none means one of the form's own.
    void setPrinter(QPrinter* printer) { m_printer = printer; }
    QPrinter& printer();
    // Where a notice goes (the main window's Confirm).
    void setNotice(std::function<void(const std::string&)> notice) { m_notice = std::move(notice); }

    // Lays the prepared report out and shows it in the modal preview. A report without a wine
    // shows a notice instead; returns whether the preview was shown.
    bool Preview();
    // The preview while it is shown (for tests), else null.
    QPrintPreviewDialog* previewDialog() const { return m_dialog; }
    // Asks for a file name and writes the laid-out pages to it as a PDF file; a failure is
    // reported through the error service. True when the file was written.
    bool SaveAsPdf();

    static constexpr const char* SaveAsPdfCaption = "Save as PDF\xE2\x80\xA6"; // UTF-8 ellipsis
    static constexpr const char* PdfFileFilter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";
    static constexpr const char* NoWineText = "Sorry, no wine matches the selection: there is nothing to print";

private:
    Program& m_program;
    QWidget* m_parent;
    ReportContents m_contents;
    std::unique_ptr<ReportRenderer> m_renderer;
    FileDialogs* m_fileDialogs = nullptr;
    QPrinter* m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrintPreviewDialog* m_dialog = nullptr;
    std::function<void(const std::string&)> m_notice;
};
