// Runs the built program in an empty directory of its own, as a user's first start would, and
// quits it with SIGTERM the way a logout does.

#include "TestSupport.h"
#include "WindowFixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

pid_t startProgram(const std::string& exe) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 600; ++i) { // up to a minute: sanitizer builds start slowly
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace

TEST(ProgramRun, FirstRunCreatesItsFilesAndSigtermQuitsCleanly) {
    TempDir dir;
    const std::string exe = dir.path() + "vintaro";
    std::filesystem::copy_file(VINTARO_EXECUTABLE, exe);
    // The shipped reference library comes along; without it start-up reports each missing file.
    CopyShippedReference(dir.path());
    const std::string log = dir.path() + "VINTARO.LOG";
    // A first run opens the sample cellar; when the build ships none, an empty one stands in, so
    // that start-up does not stop at the error dialog for a missing cellar.
    const std::filesystem::path shippedSample =
        std::filesystem::path(VINTARO_EXECUTABLE).parent_path() / "Zozazes" / "Sample Zozaze.clr";
    const std::string sample = dir.path() + "Zozazes/Sample Zozaze.clr";
    std::filesystem::create_directory(dir.path() + "Zozazes");
    if (std::filesystem::exists(shippedSample))
        std::filesystem::copy_file(shippedSample, sample);
    else
        WriteEmptyCellar(sample);

    const pid_t pid = startProgram(exe);
    ASSERT_GT(pid, 0);
    // The settings copy in Ref is written after the log header, so its presence means start-up is done.
    ASSERT_TRUE(waitFor([&] { return FileSize(dir.path() + "Ref/Vintaro.reg") == 982; }));
    for (const char* sub : {"Zozazes", "Text", "Ref", "Images"})
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() + sub)) << sub;
    const auto header = ReadLines(log);
    ASSERT_GE(header.size(), 4u);
    EXPECT_NE(header[0].find("\tDebug log: \t" + log), std::string::npos);
    EXPECT_NE(header[3].find("\tVintaro version "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "Vintaro.reg"));

    // Give the event loop time to start, then quit as the session manager would.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileSize(dir.path() + "Vintaro.reg"), 982);
    const auto lines = ReadLines(log);
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    EXPECT_EQ(last.substr(last.find('\t') + 1), "terminated exitCode 0, errorAddr 0");
}
