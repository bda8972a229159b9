// Installs the build into a fresh prefix, as a packager or a user with `cmake --install` would,
// checks the desktop files with the desktop's own validators, makes the install read-only and
// starts the program from its desktop entry: the user's files go to the user's data folder, the
// library is read from the install, and nothing is left behind but the user's own files.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kAppId = "org.vintaro.Zozaze";

// Runs a command line through the shell, its output into `log`; the exit status.
int run(const std::string& command, const std::string& log) {
    const int status = std::system((command + " >'" + log + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 600; ++i) { // up to a minute: sanitizer builds start slowly
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        files[e.path().string()] = e.is_regular_file() ? std::to_string(fs::file_size(e.path())) : "(dir)";
    return files;
}

void setWritable(const fs::path& dir, bool writable) {
    const auto change = [writable](const fs::path& p) {
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        writable ? fs::perm_options::add : fs::perm_options::remove);
    };
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_symlink()) change(e.path());
    change(dir);
}

// The value of a key of the desktop entry's main group.
std::string desktopValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

pid_t startWith(const std::string& exe, const std::map<std::string, std::string>& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

} // namespace

TEST(Install, TheInstalledProgramStartsFromItsDesktopEntryAndKeepsTheUsersFilesInTheUsersFolder) {
    TempDir root;
    const fs::path prefix = root.path() + "prefix";
    const std::string cmake = VINTARO_CMAKE_COMMAND;
    ASSERT_EQ(run("'" + cmake + "' --install '" + VINTARO_BUILD_DIR + "' --prefix '" + prefix.string() + "'",
                  root.path() + "install.log"),
              0)
        << ReadFileText(root.path() + "install.log");

    // The layout.
    const fs::path lib = prefix / "lib/vintaro";
    for (const char* f : {"vintaro", "vintaro-tool", "vintaro.hlp", "Ref/AUSwine.ref", "Ref/AusWine.hxt",
                          "Images/AUS0.jpg", "Zozazes/Sample Zozaze.clr"})
        EXPECT_TRUE(fs::is_regular_file(lib / f)) << f;
    EXPECT_FALSE(fs::exists(lib / "Ref/Vintaro.reg")) << "no settings of a build-folder run";
    for (const char* launcher : {"vintaro", "vintaro-tool"}) {
        EXPECT_TRUE(fs::is_symlink(prefix / "bin" / launcher)) << launcher;
        EXPECT_EQ(fs::canonical(prefix / "bin" / launcher), fs::canonical(lib / launcher));
    }
    const fs::path desktop = prefix / "share/applications" / (std::string(kAppId) + ".desktop");
    const fs::path metainfo = prefix / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(desktop));
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    const fs::path icons = prefix / "share/icons/hicolor";
    EXPECT_TRUE(fs::is_regular_file(icons / "scalable/apps" / (std::string(kAppId) + ".svg")));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(icons / dir / "apps" / (std::string(kAppId) + ".png"))) << dir;
    }
    const std::string entry = ReadFileText(desktop.string());
    EXPECT_EQ(desktopValue(entry, "Icon"), kAppId);
    EXPECT_NE(ReadFileText(metainfo.string()).find("zozaze-1280x900.png"), std::string::npos);

    // The desktop's validators accept both files.
    EXPECT_EQ(run("desktop-file-validate '" + desktop.string() + "'", root.path() + "desktop.log"), 0)
        << ReadFileText(root.path() + "desktop.log");
    EXPECT_EQ(run("appstreamcli validate --no-net '" + metainfo.string() + "'", root.path() + "appstream.log"), 0)
        << ReadFileText(root.path() + "appstream.log");

    // Started from its desktop entry with the install read-only, as a system install is.
    setWritable(prefix, false);
    const auto installed = snapshot(prefix);
    const std::string data = root.path() + "data/vintaro/";
    const std::string runtime = root.path() + "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const std::map<std::string, std::string> env = {{"QT_QPA_PLATFORM", "offscreen"},
                                                    {"HOME", root.path() + "home"},
                                                    {"XDG_DATA_HOME", root.path() + "data"},
                                                    {"XDG_RUNTIME_DIR", runtime}};
    const std::string exec = desktopValue(entry, "Exec");
    ASSERT_EQ(exec, (prefix / "bin/vintaro").string());
    const pid_t pid = startWith(exec, env);
    ASSERT_GT(pid, 0);
    // The open cellar's lock shows that the window has opened the sample cellar.
    ASSERT_TRUE(waitFor([&] { return fs::exists(runtime + "/vintaro") && !fs::is_empty(runtime + "/vintaro"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(FileSize(data + "Vintaro.reg"), 982);
    const std::string log = ReadFileText(data + "VINTARO.LOG");
    EXPECT_NE(log.find("terminated exitCode 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("F3"), std::string::npos) << "no error was reported: " << log;
    EXPECT_EQ(fs::file_size(data + "Zozazes/Sample Zozaze.clr"), fs::file_size(lib / "Zozazes/Sample Zozaze.clr"));
    EXPECT_TRUE(fs::is_empty(runtime + "/vintaro")) << "a clean exit leaves no lock file";
    EXPECT_EQ(snapshot(prefix), installed) << "the install is never written";

    // vintaro-tool works on the same folders: a wine it adds to the user's cellar has its notes
    // in the user's notes folder.
    const std::string tool = (prefix / "bin/vintaro-tool").string();
    std::string envText;
    for (const auto& [name, value] : env)
        envText += name + "='" + value + "' ";
    ASSERT_EQ(run("env " + envText + "'" + tool + "' add '" + data + "Zozazes/Sample Zozaze.clr' --winery 'Tool Hill'" +
                      " --label Estate --notes 'Added by the tool'",
                  root.path() + "tool.log"),
              0)
        << ReadFileText(root.path() + "tool.log");
    bool found = false;
    for (const auto& e : fs::directory_iterator(data + "Text/Sample Zozaze"))
        found = found || ReadFileText(e.path().string()).find("Added by the tool") != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(snapshot(prefix), installed);
    setWritable(prefix, true);
}
