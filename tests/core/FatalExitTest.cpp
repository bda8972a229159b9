// The debug log's exit line when the program dies: a crash, an abort or an uncaught exception, each
// in a child process, still ends the log with "terminated exitCode N, errorAddr N" and the code the
// process really ended with.

#include "services/FatalExit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Death {
    const char* name;
    std::function<void()> die;
    int exitCode;          // in the log line
    unsigned long address; // in the log line
    int signal;            // the child's end: a signal, or 0 for an exit with exitCode
};

void crashAt16() {
    volatile int* p = reinterpret_cast<volatile int*>(16);
    *p = 1;
}

void throwUncaught() {
    throw std::runtime_error("nobody catches this");
}

TEST(FatalExitTest, TheLogEndsWithTheExitLineWhateverEndsTheProgram) {
    const Death deaths[] = {
        {"segmentation fault", crashAt16, 128 + SIGSEGV, 16, SIGSEGV},
        {"abort", [] { std::abort(); }, 128 + SIGABRT, 0, SIGABRT},
        {"signal sent", [] { ::raise(SIGBUS); }, 128 + SIGBUS, 0, SIGBUS},
        {"uncaught exception", throwUncaught, FatalExit::RuntimeErrorExitCode, 0, 0},
    };
    for (const Death& d : deaths) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const std::string log = dir.path() + "VINTARO.LOG";
        WriteFileBytes(log, "12:00.00.0\tA line\r\n12:00.00.1\thalf a li");
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The sanitizers would report these deaths themselves first and end differently.
            ::signal(SIGSEGV, SIG_DFL);
            FatalExit::Arm(log);
            // Out of the test's reach: the test framework would catch the exception itself.
            [&d]() noexcept { d.die(); }();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (d.signal) {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), d.signal);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), d.exitCode);
        }
        const std::vector<std::string> lines = ReadLines(log);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], "12:00.00.1\thalf a li");
        const std::string& last = lines[2];
        ASSERT_NE(last.find('\t'), std::string::npos);
        EXPECT_EQ(last.substr(last.find('\t') + 1),
                  "terminated exitCode " + std::to_string(d.exitCode) + ", errorAddr " + std::to_string(d.address));
        EXPECT_TRUE(last.find('\t') >= 10 && last.find('\t') <= 12) << "stamped hh:nn.ss.mmm: " << last;
    }
}

TEST(FatalExitTest, DisarmedAfterTheNormalExitLineNothingMoreIsWritten) {
    TempDir dir;
    const std::string log = dir.path() + "VINTARO.LOG";
    WriteFileBytes(log, "12:00.00.1\tterminated exitCode 0, errorAddr 0\r\n");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        FatalExit::Arm(log);
        FatalExit::Disarm();
        std::abort();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadLines(log).size(), 1u);
}

} // namespace
