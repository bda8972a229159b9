// The built program quit by SIGTERM while a modal dialog is open: the error shown at start when the
// last cellar's file is gone. The dialog takes its cancel answer and the program leaves through its
// normal exit: settings written, the log's exit line last.

#include "TestSupport.h"
#include "WindowFixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool waitUntil(const std::function<bool()>& condition, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool logHas(const std::string& log, const std::string& text) {
    for (const std::string& line : ReadLines(log))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(ProgramFaults, SigtermWhileTheStartErrorIsShownExitsNormally) {
    TempDir dir;
    const std::string exe = dir.path() + "vintaro";
    std::filesystem::copy_file(VINTARO_EXECUTABLE, exe);
    CopyShippedReference(dir.path());
    // No sample cellar: the first start's cellar is missing, and start-up stops at its error.
    const std::string log = dir.path() + "VINTARO.LOG";

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // The error service logs before it shows its dialog.
    ASSERT_TRUE(waitUntil([&] { return logHas(log, "F315"); }, 60)) << "no start-up error in the log";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(pid, SIGTERM);

    int status = 0;
    const bool ended = waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "SIGTERM left the program running behind its dialog";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileSize(dir.path() + "Vintaro.reg"), 982);
    const auto lines = ReadLines(log);
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    EXPECT_EQ(last.substr(last.find('\t') + 1), "terminated exitCode 0, errorAddr 0");
}
