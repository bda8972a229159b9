/*
 * Exercises DebugLog through a FixedClock and real files in a temporary directory. Opening a log
 * writes a four-line header stamped with the full date, and later lines carry only the time.
 * Opening again moves the previous log to a backup name whose extension is replaced by ".~LO".
 * terminate() writes a closing line and stops all further writing. A path whose directory does not
 * exist makes every call write nothing.
 */
#include "base/DebugLog.h"
#include "TestSupport.h"
#include "base/Clock.h"

#include <gtest/gtest.h>

namespace {

// The header shows this time as "07 Mar 2026 14:05.09.7" and later lines show it as "14:05.09.7".
// The last field is printed as given, so 7 gives ".7" and 123 gives ".123".
const DateTime kNow{2026, 3, 7, 14, 5, 9, 7};

void openLog(DebugLog& log, const std::string& path) {
    // The last two arguments become the third and fourth header lines.
    log.DebugLogOpen(path, "/opt/vintaro/vintaro", "6.1", "1.0.0");
}

} // namespace

TEST(DebugLog, FirstRunWritesStampedHeader) {
    TempDir dir;
    FixedClock clock(kNow);
    DebugLog log(clock);
    const std::string path = dir.path() + "VINTARO.LOG";
    openLog(log, path);
    // With no earlier log at the path, nothing is moved to the backup name.
    EXPECT_FALSE(FileExists(dir.path() + "VINTARO.~LO"));
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "07 Mar 2026 14:05.09.7\tDebug log: \t" + path);
    EXPECT_EQ(lines[1], "07 Mar 2026 14:05.09.7\tExecutable: \t/opt/vintaro/vintaro");
    EXPECT_EQ(lines[2], "07 Mar 2026 14:05.09.7\tWindows version 6.1");
    EXPECT_EQ(lines[3], "07 Mar 2026 14:05.09.7\tVintaro version 1.0.0");
    // Lines after the header carry the time only.
    clock.set({2026, 3, 7, 14, 5, 10, 123});
    log.writeLine("F311: something");
    EXPECT_EQ(ReadLines(path).back(), "14:05.10.123\tF311: something");
    // Each written line ends in CR LF.
    EXPECT_EQ(ReadFileText(path).substr(ReadFileText(path).size() - 2), "\r\n");
}

TEST(DebugLog, SecondRunKeepsPreviousLogAsBackup) {
    TempDir dir;
    FixedClock clock(kNow);
    const std::string path = dir.path() + "VINTARO.LOG";
    const std::string backup = dir.path() + "VINTARO.~LO";
    // A stale backup is there to show that the next open overwrites it.
    WriteFileBytes(backup, "very old backup");
    {
        DebugLog first(clock);
        openLog(first, path);
        first.writeLine("first run");
        first.terminate(0);
    }
    const std::string firstRun = ReadFileText(path);
    DebugLog second(clock);
    openLog(second, path);
    // The second open replaces the old backup with the first run's log and starts the path afresh
    // with only its four header lines.
    EXPECT_EQ(ReadFileText(backup), firstRun);
    EXPECT_EQ(ReadLines(path).size(), 4u);
}

TEST(DebugLog, LongLinesGetOneStamp) {
    TempDir dir;
    FixedClock clock(kNow);
    DebugLog log(clock);
    const std::string path = dir.path() + "VINTARO.LOG";
    openLog(log, path);
    // The lengths lie on both sides of 128, so any splitting of a long line into several stamped
    // lines would show here.
    for (size_t len : {127u, 128u, 129u, 300u, 1000u}) {
        const std::string text(len, 'x');
        log.writeLine(text);
        EXPECT_EQ(ReadLines(path).back(), "14:05.09.7\t" + text) << len;
    }
    // A line written in pieces is one line too.
    log.write("part one, ");
    log.write(std::string(200, 'y'));
    log.write(" end\n");
    EXPECT_EQ(ReadLines(path).back(), "14:05.09.7\tpart one, " + std::string(200, 'y') + " end");
}

TEST(DebugLog, ExitLineEndsTheLog) {
    TempDir dir;
    FixedClock clock(kNow);
    DebugLog log(clock);
    const std::string path = dir.path() + "VINTARO.LOG";
    openLog(log, path);
    log.write("unfinished");
    log.terminate(0);
    const auto lines = ReadLines(path);
    // The unfinished partial line is ended before the closing line is added.
    EXPECT_EQ(lines[lines.size() - 2], "14:05.09.7\tunfinished");
    EXPECT_EQ(lines.back(), "14:05.09.7\tterminated exitCode 0, errorAddr 0");
    log.writeLine("after the end"); // the log path is cleared: nothing more is written
    EXPECT_EQ(ReadLines(path).size(), lines.size());
}

TEST(DebugLog, UnwritableLogIsSilent) {
    TempDir dir;
    FixedClock clock(kNow);
    DebugLog log(clock);
    const std::string path = dir.path() + "missing/VINTARO.LOG"; // its directory does not exist
    openLog(log, path);
    log.writeLine("lost");
    log.terminate(3);
    EXPECT_FALSE(FileExists(path));
    // Opening does not create missing directories.
    EXPECT_FALSE(DirectoryExists(dir.path() + "missing"));
}

TEST(DebugLog, BackupPathReplacesExtension) {
    EXPECT_EQ(DebugLog::backupPathFor("/a/b/VINTARO.LOG"), "/a/b/VINTARO.~LO");
    // Without an extension the suffix is appended, and a dot in a directory name is not taken for
    // one.
    EXPECT_EQ(DebugLog::backupPathFor("/a.dir/VINTARO"), "/a.dir/VINTARO.~LO");
}
