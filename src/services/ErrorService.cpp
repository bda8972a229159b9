/*
 * Turns numeric error codes into a prefixed message, logs it and shows it through an optional
 * dialog. ReportError and ReportErrorCode both end in show, which takes the severity and prefix
 * from the code's range. ReportIOError reports only when m_io.take() returns nonzero.
 */
#include "ErrorService.h"

#include "DebugLog.h"
#include "store/Usefull.h"

namespace {

std::string prefixOf(char letter, int code) {
    std::string prefix(1, letter);
    prefix += IntText(code);
    prefix += ':';
    return prefix;
}

} // namespace

ErrorClassification ErrorClass(int code) {
    if (code >= 100 && code <= 299)
        return {ErrorSeverity::Fatal, prefixOf('T', code)};
    if (code >= 300 && code <= 499)
        return {ErrorSeverity::Failure, prefixOf('F', code)};
    if (code >= 500 && code <= 699)
        return {ErrorSeverity::Warning, prefixOf('W', code)};
    if (code >= 700 && code <= 899)
        return {ErrorSeverity::Plain, ""};
    return {ErrorSeverity::Plain, "X????:"};
}

std::string ErrorCodeText(int code) {
    switch (code) {
    case 309: return "Disk appears to be full!";
    case 310: return "Error while writing cellar file!";
    case 311: return "Error while reading cellar file!";
    case 312: return "Bad File version - cannot load file!";
    case 313: return "File load found corrupted Signiture!";
    case 314: return "File format error - Zozaze file may be corrupt or an old version!";
    case 315: return "Cannot open a required file!";
    case 316: return "Cannot create a required file!";
    case 317: return "Save to disk failed! - Disk may be full or corrupt!";
    case 318: return "Insufficient memory for operation!";
    case 319: return "Windows clipboad limit exceeded! Try to copy several smaller sections instead.";
    case 320: return "Zozaze already exists!";
    case 321: return "Cannot Open Zozaze!";
    default: return "Unknown error";
    }
}

int ErrorService::ReportError(int code, const std::string& message) {
    // An empty message falls back to the code's stock text; 315 shows "Cannot open a required
    // file!".
    if (message.empty())
        return ReportErrorCode(code);
    return show(code, message);
}

int ErrorService::ReportErrorCode(int code) {
    return show(code, ErrorCodeText(code));
}

bool ErrorService::ReportIOError(int code, const std::string& message) {
    // Returns false after reporting, and the dialog's result is dropped.
    if (m_io.take() == 0)
        return true;
    ReportError(code, message);
    return false;
}

int ErrorService::show(int code, const std::string& text) {
    m_cursor.ResetBusyCursor();
    const ErrorClassification cls = ErrorClass(code);
    // An empty prefix leaves the text with a leading space.
    const std::string full = cls.prefix + " " + text;
    if (cls.severity != ErrorSeverity::Plain)
        m_log.writeLine(full);
    const std::string shown = cls.severity == ErrorSeverity::Fatal ? full + " The system will now shutdown!" : full;
    int result = 1; // OK, when no dialog is installed
    if (m_dialog)
        result = m_dialog->showError(shown, code);
    m_log.writeLine(full + "(help ID=" + IntText(code) + ")");
    if (m_dialog)
        m_dialog->beep();
    return result;
}
