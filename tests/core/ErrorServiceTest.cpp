/*
 * Tests ErrorService, which turns an error code into a severity and a prefix, shows the text in a
 * dialog with the code as its help context, and writes lines to the debug log. The fixture
 * connects a fixed clock to the log, a recording cursor to the busy-cursor counter and a recording
 * dialog to the service. Each test can then read back what was shown, what was logged and how the
 * cursor was restored. SetUp opens the log before any report, because logged() reads the log file
 * back from disk.
 */
#include "base/ErrorService.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/DebugLog.h"

#include <gtest/gtest.h>

namespace {

struct ErrorFixture : ::testing::Test {
    TempDir dir;
    FixedClock clock{{2026, 1, 2, 3, 4, 5, 6}};
    DebugLog log{clock};
    BusyCursor busy;
    RecordingCursor cursor;
    RecordingErrorDialog dialog;
    // Members are built in declaration order, so log and busy already exist when ErrorService
    // takes them in its constructor; moving this member above them would hand it unbuilt objects.
    ErrorService errors{log, busy};
    std::string logPath;

    void SetUp() override {
        logPath = dir.path() + "VINTARO.LOG";
        log.DebugLogOpen(logPath, "exe", "6.1", "1.0.0");
        busy.setDisplay(&cursor);
        errors.setDialog(&dialog);
    }
    // Log lines after the header, without their stamps.
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        const auto lines = ReadLines(logPath);
        // The first four lines are skipped as the header that DebugLogOpen writes. Each remaining
        // line is cut after its first tab to drop the time stamp. A line with no tab gives npos,
        // and npos + 1 wraps to 0, so the whole line is kept.
        for (size_t i = 4; i < lines.size(); ++i)
            out.push_back(lines[i].substr(lines[i].find('\t') + 1));
        return out;
    }
};

} // namespace

TEST(ErrorClass, RangeBoundaries) {
    const struct {
        int code;
        ErrorSeverity severity;
        const char* prefix;
    } cases[] = {
        {-5, ErrorSeverity::Plain, "X????:"},   {0, ErrorSeverity::Plain, "X????:"},
        {99, ErrorSeverity::Plain, "X????:"},   {100, ErrorSeverity::Fatal, "T100:"},
        {299, ErrorSeverity::Fatal, "T299:"},   {300, ErrorSeverity::Failure, "F300:"},
        {499, ErrorSeverity::Failure, "F499:"}, {500, ErrorSeverity::Warning, "W500:"},
        {699, ErrorSeverity::Warning, "W699:"}, {700, ErrorSeverity::Plain, ""},
        {899, ErrorSeverity::Plain, ""},        {900, ErrorSeverity::Plain, "X????:"},
    };
    for (const auto& c : cases) {
        const ErrorClassification cls = ErrorClass(c.code);
        EXPECT_EQ(cls.severity, c.severity) << c.code;
        EXPECT_EQ(cls.prefix, c.prefix) << c.code;
    }
}

TEST_F(ErrorFixture, ShownTextsAndLogLines) {
    const struct {
        int code;
        std::string message;
        std::string shown;
        std::vector<std::string> lines;
    } cases[] = {
        {311,
         "",
         "F311: Error while reading cellar file!",
         {"F311: Error while reading cellar file!", "F311: Error while reading cellar file!(help ID=311)"}},
        {322, "Zozaze is FULL", "F322: Zozaze is FULL", {"F322: Zozaze is FULL", "F322: Zozaze is FULL(help ID=322)"}},
        {322, "", "F322: Unknown error", {"F322: Unknown error", "F322: Unknown error(help ID=322)"}},
        {0,
         "Cannot write register file",
         "X????: Cannot write register file",
         {"X????: Cannot write register file(help ID=0)"}},
        {750, "plain note", " plain note", {" plain note(help ID=750)"}},
        {150, "boom", "T150: boom The system will now shutdown!", {"T150: boom", "T150: boom(help ID=150)"}},
        {550, "careful", "W550: careful", {"W550: careful", "W550: careful(help ID=550)"}},
        {900, "odd", "X????: odd", {"X????: odd(help ID=900)"}},
    };
    // Holds the log's length after the previous case, so each case compares only the lines its own
    // report added.
    size_t logged_before = 0;
    for (const auto& c : cases) {
        dialog.shown.clear();
        errors.ReportError(c.code, c.message);
        ASSERT_EQ(dialog.shown.size(), 1u) << c.code;
        EXPECT_EQ(dialog.shown[0].text, c.shown);
        EXPECT_EQ(dialog.shown[0].helpContext, c.code);
        const auto all = logged();
        const std::vector<std::string> added(all.begin() + static_cast<long>(logged_before), all.end());
        EXPECT_EQ(added, c.lines) << c.code;
        logged_before = all.size();
    }
    // Each of the eight reports beeps once.
    EXPECT_EQ(dialog.beeps, 8);
}

TEST_F(ErrorFixture, TableTexts) {
    errors.ReportErrorCode(313);
    errors.ReportErrorCode(319);
    errors.ReportErrorCode(999);
    ASSERT_EQ(dialog.shown.size(), 3u);
    EXPECT_EQ(dialog.shown[0].text, "F313: File load found corrupted Signiture!");
    EXPECT_EQ(dialog.shown[1].text,
              "F319: Windows clipboad limit exceeded! Try to copy several smaller sections instead.");
    EXPECT_EQ(dialog.shown[2].text, "X????: Unknown error");
}

// ReportIOError returns true and stays silent for a clear status. A failed status gives false and
// reports under ErrCannotOpen, which shows as "F315:".
TEST_F(ErrorFixture, ReportIOErrorReportsOnlyAFailedStatus) {
    IoStatus clear;
    EXPECT_TRUE(errors.ReportIOError(clear, ErrCannotOpen, "Cannot find x"));
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_TRUE(logged().empty());

    IoStatus failed;
    failed.fail(ENOENT);
    EXPECT_FALSE(errors.ReportIOError(failed, ErrCannotOpen, "Cannot find x"));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].text, "F315: Cannot find x");
    // Each status belongs to its operation: another operation's clear status reports nothing.
    EXPECT_TRUE(errors.ReportIOError(clear, ErrCannotOpen, "Cannot find x"));
    EXPECT_EQ(dialog.shown.size(), 1u);
}

// Two nested BeginBusyCursor calls are undone by one report: the depth falls straight to 0 and the
// display is restored once, not once per level.
TEST_F(ErrorFixture, DialogResetsTheBusyCursor) {
    busy.BeginBusyCursor();
    busy.BeginBusyCursor();
    errors.ReportError(310, "");
    EXPECT_EQ(busy.depth(), 0);
    EXPECT_EQ(cursor.restored, 1);
}

// SetUp already created the log file, so it is deleted before a directory takes its name. Log
// writes then fail, and the dialog must still appear.
TEST_F(ErrorFixture, UnwritableLogStillShowsTheDialog) {
    DeleteFile(logPath);
    ASSERT_TRUE(CreateDir(logPath)); // a directory where the log file should be
    errors.ReportError(311, "");
    EXPECT_EQ(dialog.shown.size(), 1u);
}
