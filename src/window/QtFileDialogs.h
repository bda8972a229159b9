#pragma once
// The program's file and printer dialogs: QFileDialog for the file commands, QPrintDialog and
// QPageSetupDialog over one printer that is kept for the run (so the chosen printer and page stay
// set for the reports).

#include "FileDialogs.h"

#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

// The filters of a "description|pattern|..." text as QFileDialog name filters. The patterns of a
// pair are put in the description's parentheses, and "*.*" becomes "*" so that "All Files" also
// shows files without an extension.
QStringList QtNameFilters(const std::string& filter);

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent);
    ~QtFileDialogs() override;

    std::string chooseFile(const FileDialogRequest& request) override;
    bool PrintDialog() override;
    void PrintSetupDialog() override;

    QPrinter& printer();

private:
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};
