// The program's entry: module start-up, the main window, the event loop, then the exit steps.

#include "base/Clock.h"
#include "program/Program.h"
#include "services/FatalExit.h"
#include "services/qt/ProgramIcon.h"
#include "startup/Environment.h"
#include "window/AboutBox.h"
#include "window/Confirm.h"
#include "window/HelpWindow.h"
#include "window/MainForm.h"
#include "window/QtServices.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>

#include <clocale>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

// Rejects every open modal dialog, innermost first.
void AnswerModalDialogsWithCancel() {
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal) return; // it would not close
    }
}

void onQuitSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// SIGTERM, SIGINT and SIGHUP close the main window like the user would, so that the cellar and
// the settings are saved and the log gets its exit line.
void installQuitSignals(QMainWindow& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        // A modal dialog (an error at start, a question) gets its cancel answer first, and the
        // window closes once its code has gone on from there: quitting from inside the dialog's
        // own event loop would end that loop only, before the main loop had even started.
        AnswerModalDialogsWithCancel();
        QMetaObject::invokeMethod(
            &window,
            [&window] {
                window.close();
                QApplication::quit();
            },
            Qt::QueuedConnection);
    });
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &sa, nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // QApplication takes the user's locale for the C library too. Numbers in cellars, CSV files and
    // the fields are written and read with a decimal point whatever the locale, so the number part
    // goes back to "C" (the window's own texts follow QLocale, which this does not change).
    std::setlocale(LC_NUMERIC, "C");
    SystemClock clock;
    Program program(clock);

    QtErrorDialog errorDialog;
    QtCursorDisplay cursor;
    program.errors.setDialog(&errorDialog);
    program.busy.setDisplay(&cursor);

    program.startUp(QCoreApplication::applicationFilePath().toStdString());
    // A crash or an uncaught exception from here on still ends the log with its exit line.
    FatalExit::Arm(program.log.path());
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QString::fromUtf8(AppTitle));
    // The icon of every window, and the desktop entry the desktop matches the windows with.
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ProgramIconName));

    int exitCode = 0;
    {
        TMainForm form(program);
        // Created after the main window and before the message loop, shown only when asked for.
        TAboutBox aboutBox(&form);
        TfConfirm confirm(&form);
        form.setDialogs(&aboutBox, &confirm);
        errorDialog.parent = &form;
        // F1 in an error message opens the help topic of its error number.
        errorDialog.helpRequested = [&form](int context) { form.helpWindow()->showContext(context); };
        installQuitSignals(form);
        // The desktop session ending quits the application like closing the window does.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form] { form.close(); });
        // Settings applied, the last cellar reopened, the last page listed, the timer started.
        form.FormCreate();
        form.show();
        exitCode = QApplication::exec();
        errorDialog.helpRequested = nullptr;
        errorDialog.parent = nullptr;
        form.setDialogs(nullptr, nullptr);
    }
    // The one place the cellar is closed and the settings written at the end of a run, whether the
    // window was closed, Exit was chosen or a signal arrived.
    program.shutDown(exitCode);
    FatalExit::Disarm();
    return exitCode;
}
