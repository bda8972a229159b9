#include "DesktopShortcuts.h"

#include "HelpWindow.h"
#include "MainForm.h"
#include "QtText.h"
#include "program/Program.h"

#include <QAction>
#include <QKeySequence>

namespace {

// The platform's keys for a standard command, or `fallback` where it names none (a bare X11 or
// offscreen session has no Save As or Quit key of its own).
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence& fallback) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty()) keys << fallback;
    return keys;
}

void bind(QAction* action, QKeySequence::StandardKey key, const QKeySequence& fallback) {
    action->setShortcuts(standardKeys(key, fallback));
    // The window's shortcut, also while the help window or a page's list has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
}

} // namespace

QString PageHelpTopic(int page) {
    switch (page) {
    case TMainForm::PageZozaze:
        return QStringLiteral("WineZozazePage");
    case TMainForm::PageReference:
        return QStringLiteral("WineReferencePage");
    case TMainForm::PageWinery:
        return QStringLiteral("WineryReferencePage");
    case TMainForm::PageMaps:
        return QStringLiteral("MapsPage");
    case TMainForm::PagePreferences:
        return QStringLiteral("PreferencesPage");
    default:
        return QStringLiteral("Contents");
    }
}

QAction* InstallDesktopShortcuts(TMainForm& form) {
    bind(form.actFileNew, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
    bind(form.actFileOpen, QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    bind(form.actFileSaveAs, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    bind(form.actFilePrint, QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P));
    bind(form.actEditUndo, QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    bind(form.actFileExit, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    auto* save = new QAction(QStringLiteral("Save"), &form);
    save->setObjectName(QStringLiteral("FileSave"));
    bind(save, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(save, &QAction::triggered, &form, [&form] { SaveShortcut(form); });
    form.addAction(save);

    auto* pageHelp = new QAction(QStringLiteral("Help on this page"), &form);
    pageHelp->setObjectName(QStringLiteral("HelpCurrentPage"));
    bind(pageHelp, QKeySequence::HelpContents, QKeySequence(Qt::Key_F1));
    QObject::connect(pageHelp, &QAction::triggered, &form,
                     [&form] { form.helpWindow()->showTopic(PageHelpTopic(form.CurrentPage())); });
    form.addAction(pageHelp);
    return pageHelp;
}

void SaveShortcut(TMainForm& form) {
    // Read afresh at every press: the page state names what an edit would save.
    if (form.state().ZozazePageState == ZozazeState::Modified && form.zozazeRecordIndex() > 0) {
        form.ButtonZozazeClick();
        return;
    }
    Program& program = form.program();
    if (!program.store->isOpen() || !program.store->ZozazeModified) return;
    if (program.store->SaveZozaze()) form.ShowStatus(fromQ(QString::fromUtf8(program.store->path())) + " saved");
}
