#pragma once
// Numbered errors: one modal dialog and one or two debug-log lines per report. Codes 100-299 are
// fatal, 300-499 failures, 500-699 warnings, 700-899 plain; anything else is plain with the prefix
// "X????:". The code is also the help context of the dialog.

#include "base/FileIo.h"

#include <string>

class BusyCursor;
class DebugLog;

// How an error is shown; the window installs a message box, tests a recording fake.
class ErrorDialog {
public:
    virtual ~ErrorDialog() = default;
    // Shows the modal error dialog (caption "Error", error icon, one OK button) and returns its
    // result. helpContext is the code, for the help topic that F1 opens.
    virtual int showError(const std::string& text, int helpContext) = 0;
    virtual void beep() = 0;
};

enum class ErrorSeverity { Plain = 0, Fatal = 1, Failure = 2, Warning = 3 };

struct ErrorClassification {
    ErrorSeverity severity;
    std::string prefix;
};

ErrorClassification ErrorClass(int code);
// The standard text of a code, "Unknown error" for codes without one.
std::string ErrorCodeText(int code);

enum ErrorCode : int {
    ErrNone = 0,
    ErrDiskFull = 309,
    ErrWrite = 310,
    ErrRead = 311,
    ErrBadVersion = 312,
    ErrSignature = 313,
    ErrFormat = 314,
    ErrCannotOpen = 315,
    ErrCannotCreate = 316,
    ErrSaveFailed = 317,
    ErrMemory = 318,
    ErrClipboard = 319,
    ErrExists = 320,
    ErrCannotOpenZozaze = 321,
    ErrZozazeFull = 322,
};

class ErrorService {
public:
    ErrorService(DebugLog& log, BusyCursor& cursor) : m_log(log), m_cursor(cursor) {}

    void setDialog(ErrorDialog* dialog) { m_dialog = dialog; }

    // Shows the message with the code, or the code's table text when the message is empty.
    int ReportError(int code, const std::string& message);
    int ReportErrorCode(int code);
    // Looks at the status a file operation left: true when it is clear; otherwise reports the code
    // with the message and returns false.
    bool ReportIOError(const IoStatus& status, int code, const std::string& message);

private:
    int show(int code, const std::string& text);

    DebugLog& m_log;
    BusyCursor& m_cursor;
    ErrorDialog* m_dialog = nullptr;
};
