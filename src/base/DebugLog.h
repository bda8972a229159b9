#pragma once
// The debug log beside the executable: a fresh file each run, the previous run's log kept as a
// backup, every line stamped with the time. The file is opened, appended and closed for every line,
// so a crash loses at most the line being written; every file error is swallowed.

#include <string>
#include <string_view>

class Clock;

class DebugLog {
public:
    explicit DebugLog(const Clock& clock) : m_clock(clock) {}

    // Moves the old log to the backup, starts an empty log and writes the four header lines.
    void DebugLogOpen(const std::string& path, const std::string& executable, const std::string& osVersion,
                      const std::string& programVersion);
    // Writes text; a "\n" ends a line. A line of any length gets exactly one stamp.
    void write(std::string_view text);
    void writeLine(std::string_view text);
    // The last line of a run: "terminated exitCode N, errorAddr N". Clears the log path afterwards.
    void terminate(int exitCode, unsigned long errorAddr = 0);

    const std::string& path() const { return m_path; }
    // The log path with its extension replaced by ".~LO".
    static std::string backupPathFor(const std::string& path);

private:
    void flushBuffer(bool endOfLine);
    void appendToFile(const std::string& bytes);
    std::string stamp() const;

    static constexpr size_t kBufferSize = 128;
    const Clock& m_clock;
    std::string m_path;
    std::string m_buffer;
    bool m_lineStart = true;
    bool m_headerMode = false;
};
