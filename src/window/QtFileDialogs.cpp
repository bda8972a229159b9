/*
 * Provides the program's file and printer dialogs through Qt. It converts "description|pattern"
 * filter text into Qt name filters for QFileDialog. The print and page setup dialogs both act on
 * one QPrinter, created on first use and kept for the object's lifetime.
 */
#include "QtFileDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

// For example, "Text (*.txt)|*.txt;*.csv|All Files (*.*)|*.*" gives "Text (*.txt *.csv)" and "All
// Files (*)". A trailing description with no pattern part is dropped by the i + 1 bound.
QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Qt reads the patterns from the parentheses of the description; give it ours.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        }
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QtFileDialogs::QtFileDialogs(QWidget* parent) : m_parent(parent) {}

QtFileDialogs::~QtFileDialogs() = default;

std::string QtFileDialogs::chooseFile(const FileDialogRequest& request) {
    // The start folder is a local 8-bit path, hence decodeName; the title is UTF-8.
    QFileDialog dialog(m_parent, QString::fromUtf8(request.title), QFile::decodeName(request.initialDir.c_str()));
    dialog.setObjectName(QStringLiteral("ZozazeFileDialog"));
    dialog.setNameFilters(QtNameFilters(request.filter));
    dialog.setDefaultSuffix(QString::fromUtf8(request.defaultExtension));
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The commands decide themselves what an existing file means (an error for a new cellar,
        // a question for an export), so the dialog does not ask first.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog, or one that returns no file or an empty name, yields an empty string to
    // the caller.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return {};
    return QFile::encodeName(chosen.first()).toStdString();
}

QPrinter& QtFileDialogs::printer() {
    // The printer is created on first use at high resolution; afterwards both dialogs reuse it.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool QtFileDialogs::PrintDialog() {
    QPrintDialog dialog(&printer(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtFileDialogs::PrintSetupDialog() {
    QPageSetupDialog dialog(&printer(), m_parent);
    dialog.exec();
}
