// Where an installed program keeps the user's files: beside itself when the user may write there,
// in the user's own data folder when not.

#include "startup/DataDirs.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "program/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

// Every file below a directory with its contents, to see that nothing changed there.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        files[e.path().string()] = e.is_regular_file() ? ReadFileText(e.path().string()) : "(dir)";
    return files;
}

struct DataDirsTest : ::testing::Test {
    TempDir install; // the program directory of an installed program
    TempDir user;    // stands in for the user's home
    FixedClock clock{{2026, 12, 12, 10, 0, 0, 0}};
    RecordingErrorDialog dialog;
    std::unique_ptr<Program> program;

    DataDirsTest() {
        for (const char* sub : {"Zozazes", "Text", "Text/Sample Zozaze", "Ref", "Images"})
            CreateDir(install.path() + sub);
        WriteFileBytes(install.path() + "Zozazes/Sample Zozaze.clr", "shipped cellar");
        WriteFileBytes(install.path() + "Text/Sample Zozaze/Wine0001.txt", "Shipped notes.\r\n");
        WriteFileBytes(install.path() + "vintaro.hlp", "@helpfile 1\n");
    }
    ~DataDirsTest() override {
        program.reset();
        ::chmod(install.path().c_str(), 0700); // so that TempDir can remove it
    }
    void makeReadOnly() { ASSERT_EQ(::chmod(install.path().c_str(), 0555), 0); }

    Program& start() {
        program = std::make_unique<Program>(clock);
        program->errors.setDialog(&dialog);
        program->startUp(install.path() + "vintaro");
        return *program;
    }
    // Reports other than the reference files missing from the bare Ref folder.
    std::vector<std::string> otherErrors() const {
        std::vector<std::string> out;
        for (const auto& d : dialog.shown)
            if (d.text.rfind("F315: Cannot find ", 0) != 0) out.push_back(d.text);
        return out;
    }
};

} // namespace

TEST_F(DataDirsTest, TheUsersDataFolderComesFromTheBaseDirectoryVariables) {
    const std::string home = user.path() + "home";
    const struct {
        const char* xdg;
        std::string expected;
    } cases[] = {
        {"/srv/data", "/srv/data/vintaro/"},
        {"/srv/data/", "/srv/data/vintaro/"},
        {nullptr, home + "/.local/share/vintaro/"},
        {"", home + "/.local/share/vintaro/"},
        {"relative/data", home + "/.local/share/vintaro/"}, // only absolute paths count
    };
    ScopedEnv homeVar("HOME", home.c_str());
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(UserDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DataDirsTest, AWritableProgramDirectoryKeepsEverythingBesideTheProgram) {
    ScopedEnv xdg("XDG_DATA_HOME", (user.path() + "data").c_str());
    Program& p = start();
    EXPECT_FALSE(p.env.paths.PerUser);
    EXPECT_EQ(p.env.paths.DataDir, install.path());
    EXPECT_EQ(p.env.paths.ZozazesDir, install.path() + "Zozazes/");
    EXPECT_EQ(p.env.paths.SettingsPath, install.path() + "Vintaro.reg");
    EXPECT_EQ(p.env.paths.LogPath, install.path() + "VINTARO.LOG");
    p.shutDown(0);
    EXPECT_EQ(FileSize(install.path() + "Vintaro.reg"), 982);
    EXPECT_FALSE(DirectoryExists(user.path() + "data"));
}

TEST_F(DataDirsTest, AReadOnlyInstallKeepsTheUsersFilesInTheUsersFolder) {
    const std::string data = user.path() + "data/vintaro/";
    ScopedEnv xdg("XDG_DATA_HOME", (user.path() + "data").c_str());
    makeReadOnly();
    const auto before = snapshot(install.path());

    Program& p = start();
    const Paths& paths = p.env.paths;
    EXPECT_TRUE(paths.PerUser);
    EXPECT_EQ(paths.ProgramDir, install.path());
    EXPECT_EQ(paths.DataDir, data);
    EXPECT_EQ(paths.ZozazesDir, data + "Zozazes/");
    EXPECT_EQ(paths.TextDir, data + "Text/");
    EXPECT_EQ(paths.SettingsPath, data + "Vintaro.reg");
    EXPECT_EQ(paths.LogPath, data + "VINTARO.LOG");
    // What the program only reads stays in the install.
    EXPECT_EQ(paths.RefDir, install.path() + "Ref/");
    EXPECT_EQ(paths.ImagesDir, install.path() + "Images/");
    EXPECT_EQ(paths.HelpFile, install.path() + "vintaro.hlp");
    // The first run starts with the shipped sample cellar and its notes, and opens it.
    EXPECT_EQ(ReadFileText(data + "Zozazes/Sample Zozaze.clr"), "shipped cellar");
    EXPECT_EQ(ReadFileText(data + "Text/Sample Zozaze/Wine0001.txt"), "Shipped notes.\r\n");
    EXPECT_EQ(p.env.settings.currentCellar(), data + "Zozazes/Sample Zozaze.clr");
    // No settings copy is tried in the install's Ref, so nothing is reported beyond the bare library.
    EXPECT_TRUE(otherErrors().empty());

    p.env.settings.setLastPage(2);
    p.shutDown(0);
    EXPECT_EQ(FileSize(data + "Vintaro.reg"), 982);
    EXPECT_GT(FileSize(data + "VINTARO.LOG"), 0);
    EXPECT_EQ(snapshot(install.path()), before) << "the install is never written";

    // The user's own changes stay: a later start copies nothing over them, nor brings back a
    // sample the user deleted.
    WriteFileBytes(data + "Text/Sample Zozaze/Wine0001.txt", "My notes.\r\n");
    DeleteFile(data + "Zozazes/Sample Zozaze.clr");
    Program& again = start();
    EXPECT_EQ(again.env.settings.lastPage(), 1) << "the sample cellar's settings start from the defaults";
    EXPECT_FALSE(FileExists(data + "Zozazes/Sample Zozaze.clr"));
    EXPECT_EQ(ReadFileText(data + "Text/Sample Zozaze/Wine0001.txt"), "My notes.\r\n");
}

TEST_F(DataDirsTest, SettingsNamingAnotherCellarAreKeptInTheUsersFolder) {
    const std::string data = user.path() + "data/vintaro/";
    ScopedEnv xdg("XDG_DATA_HOME", (user.path() + "data").c_str());
    makeReadOnly();
    {
        Program& p = start();
        p.env.settings.setCurrentCellar(data + "Zozazes/Mine.clr");
        p.env.settings.setLastPage(2);
        p.shutDown(0);
    }
    Program& p = start();
    EXPECT_EQ(p.env.settings.currentCellar(), data + "Zozazes/Mine.clr");
    EXPECT_EQ(p.env.settings.lastPage(), 2);
}

TEST_F(DataDirsTest, MissingParentFoldersOfTheUsersFolderAreMade) {
    const std::string deep = user.path() + "a/b/c";
    ScopedEnv xdg("XDG_DATA_HOME", deep.c_str());
    makeReadOnly();
    Program& p = start();
    EXPECT_TRUE(DirectoryExists(deep + "/vintaro/Zozazes"));
    EXPECT_TRUE(DirectoryExists(deep + "/vintaro/Text"));
    EXPECT_EQ(p.env.paths.ZozazesDir, deep + "/vintaro/Zozazes/");
}
