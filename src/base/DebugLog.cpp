/*
 * Writes the run's debug log by reopening the file for every piece of output, so nothing holds it
 * open between lines. DebugLogOpen must come first: until it sets the path, and again after
 * terminate clears it, write drops everything. Text collects in a small buffer; a newline or a
 * full buffer sends it through flushBuffer, which stamps only the first piece of each line and
 * turns the newline into CR LF.
 */
#include "DebugLog.h"

#include "base/Clock.h"
#include "base/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// A dot counts as the extension only after the last slash: "logs/run.log" gives "logs/run.~LO",
// and "old.d/run" gives "old.d/run.~LO".
std::string DebugLog::backupPathFor(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? path.substr(0, dot) : path) + ".~LO";
}

void DebugLog::DebugLogOpen(const std::string& path, const std::string& executable, const std::string& osVersion,
                            const std::string& programVersion) {
    m_path = path;
    const std::string backup = backupPathFor(path);
    // Both steps ignore failure, as when no earlier log exists. The open then creates or empties
    // the file and closes it at once, since every later line appends through its own open.
    DeleteFile(backup);
    RenameFile(path, backup);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0) ::close(fd);
    m_buffer.clear();
    m_lineStart = true;

    // Header mode makes stamp add the date; the earlier mode is restored afterwards so ordinary
    // lines carry the time only.
    const bool wasHeader = m_headerMode;
    m_headerMode = true;
    writeLine("Debug log: \t" + path);
    writeLine("Executable: \t" + executable);
    writeLine("Windows version " + osVersion);
    writeLine("Vintaro version " + programVersion);
    m_headerMode = wasHeader;
}

void DebugLog::write(std::string_view text) {
    if (m_path.empty()) return;
    for (char c : text) {
        m_buffer += c;
        // A line longer than 128 bytes goes out in pieces; m_lineStart keeps the stamp on the
        // first piece only.
        if (c == '\n')
            flushBuffer(true);
        else if (m_buffer.size() >= kBufferSize)
            flushBuffer(false);
    }
}

void DebugLog::writeLine(std::string_view text) {
    write(text);
    write("\n");
}

void DebugLog::terminate(int exitCode, unsigned long errorAddr) {
    if (m_path.empty()) return;
    // A pending partial line is ended first so the closing line gets its own stamp.
    if (!m_buffer.empty()) write("\n");
    writeLine("terminated exitCode " + std::to_string(exitCode) + ", errorAddr " + std::to_string(errorAddr));
    m_path.clear();
}

std::string DebugLog::stamp() const {
    const DateTime t = m_clock.now();
    std::string s;
    if (m_headerMode) s = ShortDateText(t) + " ";
    s += LongTimeText(t) + "." + std::to_string(t.millisecond) + "\t";
    return s;
}

void DebugLog::flushBuffer(bool endOfLine) {
    std::string out;
    if (m_lineStart) {
        out = stamp();
        m_lineStart = false;
    }
    if (endOfLine) {
        // Lines end with CR LF in the file.
        m_buffer.pop_back();
        out += m_buffer + "\r\n";
        m_lineStart = true;
    } else {
        out += m_buffer;
    }
    m_buffer.clear();
    appendToFile(out);
}

void DebugLog::appendToFile(const std::string& bytes) {
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return; // a log that cannot be written loses the line, silently
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
    ::close(fd);
}
