/*
 * Turns an error code into a severity, a prefix and a standard text, then shows it through the
 * installed dialog and writes it to the debug log. Every report goes through show, which keeps a
 * fixed order: reset the busy cursor, log, dialog, log again, beep.
 */
#include "ErrorService.h"

#include "DebugLog.h"
#include "base/Usefull.h"

namespace {

// Letter, code and colon: 'F' with 310 gives "F310:".
std::string prefixOf(char letter, int code) {
    std::string prefix(1, letter);
    prefix += IntText(code);
    prefix += ':';
    return prefix;
}

} // namespace

ErrorClassification ErrorClass(int code) {
    if (code >= 100 && code <= 299) return {ErrorSeverity::Fatal, prefixOf('T', code)};
    if (code >= 300 && code <= 499) return {ErrorSeverity::Failure, prefixOf('F', code)};
    if (code >= 500 && code <= 699) return {ErrorSeverity::Warning, prefixOf('W', code)};
    if (code >= 700 && code <= 899) return {ErrorSeverity::Plain, ""};
    return {ErrorSeverity::Plain, "X????:"};
}

std::string ErrorCodeText(int code) {
    switch (code) {
    case ErrDiskFull:
        return "Disk appears to be full!";
    case ErrWrite:
        return "Error while writing cellar file!";
    case ErrRead:
        return "Error while reading cellar file!";
    case ErrBadVersion:
        return "Bad File version - cannot load file!";
    case ErrSignature:
        return "File load found corrupted Signiture!";
    case ErrFormat:
        return "File format error - Zozaze file may be corrupt or an old version!";
    case ErrCannotOpen:
        return "Cannot open a required file!";
    case ErrCannotCreate:
        return "Cannot create a required file!";
    case ErrSaveFailed:
        return "Save to disk failed! - Disk may be full or corrupt!";
    case ErrMemory:
        return "Insufficient memory for operation!";
    case ErrClipboard:
        return "Windows clipboad limit exceeded! Try to copy several smaller sections instead.";
    case ErrExists:
        return "Zozaze already exists!";
    case ErrCannotOpenZozaze:
        return "Cannot Open Zozaze!";
    // Codes with no case here, 322 among them, fall to this text.
    default:
        return "Unknown error";
    }
}

int ErrorService::ReportError(int code, const std::string& message) {
    if (message.empty()) return ReportErrorCode(code);
    return show(code, message);
}

int ErrorService::ReportErrorCode(int code) {
    return show(code, ErrorCodeText(code));
}

bool ErrorService::ReportIOError(const IoStatus& status, int code, const std::string& message) {
    // The status is only read, not cleared; it stays pending for the caller.
    if (status.pending() == 0) return true;
    ReportError(code, message);
    return false;
}

int ErrorService::show(int code, const std::string& text) {
    m_cursor.ResetBusyCursor();
    const ErrorClassification cls = ErrorClass(code);
    const std::string full = cls.prefix + " " + text;
    // Fatal, failure and warning reports are logged before the modal dialog waits; plain ones get
    // only the help-ID line below. Example: 310 logs "F310: Error while writing cellar file!" and
    // then the same text followed by "(help ID=310)".
    if (cls.severity != ErrorSeverity::Plain) m_log.writeLine(full);
    // The shutdown sentence goes to the dialog only, never to the log.
    const std::string shown = cls.severity == ErrorSeverity::Fatal ? full + " The system will now shutdown!" : full;
    int result = 1; // OK, when no dialog is installed
    if (m_dialog) result = m_dialog->showError(shown, code);
    m_log.writeLine(full + "(help ID=" + IntText(code) + ")");
    if (m_dialog) m_dialog->beep();
    return result;
}
