// The lock that keeps two copies of the program off one cellar: where its file lives, that it
// finds the same cellar by any path, that nothing is left behind, and what a refused copy leaves in
// its settings.

#include "store/CellarLock.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "program/Program.h"
#include "store/ZozazeImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    if (!DirectoryExists(dir)) return names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

struct CellarLockTest : ::testing::Test {
    TempDir runtime; // the session's runtime directory
    TempDir cellars;
    ScopedEnv runtimeVar{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    std::string lockDir() const { return runtime.path() + "vintaro/"; }
};

} // namespace

TEST_F(CellarLockTest, TheLockLivesInTheRuntimeDirectoryAndGoesWithTheLock) {
    const std::string cellar = cellars.path() + "Home.clr";
    WriteFileBytes(cellar, "x");
    {
        CellarLock lock;
        ASSERT_EQ(lock.acquire(cellar), CellarLock::Result::Locked);
        EXPECT_EQ(DirectoryOf(CellarLock::lockPathFor(cellar)), lockDir());
        EXPECT_EQ(entries(lockDir()).size(), 1u);
        struct stat st {};
        ASSERT_EQ(::stat(lockDir().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the lock folder is the user's alone";
    }
    EXPECT_TRUE(entries(lockDir()).empty()) << "released: no lock file is left";
    EXPECT_EQ(entries(cellars.path()), std::vector<std::string>{"Home.clr"}) << "nothing beside the cellar";
}

TEST_F(CellarLockTest, TheSameCellarByAnyPathIsOneLock) {
    CreateDir(cellars.path() + "sub");
    const std::string cellar = cellars.path() + "sub/Home.clr";
    WriteFileBytes(cellar, "x");
    ASSERT_EQ(::symlink((cellars.path() + "sub").c_str(), (cellars.path() + "link").c_str()), 0);
    CellarLock held;
    ASSERT_EQ(held.acquire(cellar), CellarLock::Result::Locked);
    for (const std::string& other :
         {cellar, cellars.path() + "link/Home.clr", cellars.path() + "sub/../sub/./Home.clr"}) {
        CellarLock second;
        EXPECT_EQ(second.acquire(other), CellarLock::Result::InUse) << other;
    }
    // Another cellar in the same folder, and one not made yet, lock on their own.
    CellarLock another, newOne;
    EXPECT_EQ(another.acquire(cellars.path() + "sub/Other.clr"), CellarLock::Result::Locked);
    EXPECT_EQ(newOne.acquire(cellars.path() + "link/New.clr"), CellarLock::Result::Locked);
    CellarLock newAgain;
    EXPECT_EQ(newAgain.acquire(cellars.path() + "sub/New.clr"), CellarLock::Result::InUse);
}

TEST_F(CellarLockTest, AReleasedLockCanBeTakenAgainAndMovesWithItsOwner) {
    const std::string cellar = cellars.path() + "Home.clr";
    CellarLock first, second;
    ASSERT_EQ(first.acquire(cellar), CellarLock::Result::Locked);
    EXPECT_EQ(second.acquire(cellar), CellarLock::Result::InUse);
    CellarLock moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_EQ(second.acquire(cellar), CellarLock::Result::InUse);
    moved.release();
    EXPECT_EQ(second.acquire(cellar), CellarLock::Result::Locked);
    EXPECT_EQ(entries(lockDir()).size(), 1u);
    // A copy that opened the old lock file just before it was deleted must not count it as held.
    CellarLock third;
    EXPECT_EQ(third.acquire(cellar), CellarLock::Result::InUse);
}

TEST_F(CellarLockTest, WithoutATrustworthyRuntimeDirectoryAPrivateTmpFolderServes) {
    const std::string fallback = "/tmp/vintaro-" + std::to_string(::getuid()) + "/";
    const std::string open = runtime.path() + "open";
    CreateDir(open);
    ::chmod(open.c_str(), 0777);
    for (const char* value : {static_cast<const char*>(nullptr), "relative", open.c_str()}) {
        ScopedEnv var("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(CellarLock::lockDirectory(), fallback) << (value ? value : "(unset)");
    }
}

TEST_F(CellarLockTest, ALockFolderThatIsNotOursGivesNoLockAndTheCellarOpensUnlocked) {
    // A link where the lock folder should be (someone else's trap) is never followed.
    ASSERT_EQ(::symlink(cellars.path().c_str(), (runtime.path() + "vintaro").c_str()), 0);
    EXPECT_EQ(CellarLock::lockDirectory(), "");
    CellarLock lock;
    EXPECT_EQ(lock.acquire(cellars.path() + "Home.clr"), CellarLock::Result::Unavailable);
    EXPECT_EQ(entries(cellars.path()).size(), 0u);
}

// A second copy of the program that is refused the cellar of its settings keeps that cellar as
// its current one, so that its exit does not leave the next start with nothing to open.
TEST_F(CellarLockTest, ARefusedCopyLeavesTheSettingsCurrentCellarAsItFoundIt) {
    FixedClock clock({2026, 12, 12, 10, 0, 0, 0});
    TempDir firstDir, secondDir;
    const std::string home = cellars.path() + "Home.clr";
    const std::string other = cellars.path() + "Other.clr";
    ZozazeHeader header;
    header.InitZozazeHeader();
    const auto table = std::make_unique<ZozazeTable>();
    for (const std::string& path : {home, other}) {
        const std::vector<uint8_t> image = WriteZozazeImage(header, *table);
        WriteFileBytes(path, std::string(image.begin(), image.end()));
    }
    RecordingErrorDialog firstDialog, secondDialog;
    Program first(clock);
    first.errors.setDialog(&firstDialog);
    first.startUp(firstDir.path() + "vintaro");
    first.store->OpenZozaze(home);
    ASSERT_EQ(first.store->path(), home);

    const struct {
        const char* name;
        bool opensAnother;
        std::string saved;
    } cases[] = {{"refused only", false, home}, {"refused, then another cellar opened", true, other}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Program second(clock);
            second.errors.setDialog(&secondDialog);
            second.startUp(secondDir.path() + "vintaro");
            second.env.settings.setCurrentCellar(home);
            second.store->OpenZozaze(second.env.settings.currentCellar());
            EXPECT_EQ(second.store->path(), "");
            ASSERT_FALSE(secondDialog.shown.empty());
            EXPECT_EQ(secondDialog.shown.back().text,
                      "F315: " + home + " is in use by another copy of The Vintaro Zozaze");
            if (c.opensAnother) second.store->OpenZozaze(other);
            second.shutDown(0);
        }
        SettingsRecord saved;
        const std::string bytes = ReadFileText(secondDir.path() + "Vintaro.reg");
        ASSERT_EQ(bytes.size(), saved.bytes.size());
        std::copy(bytes.begin(), bytes.end(), saved.bytes.begin());
        EXPECT_EQ(saved.currentCellar(), c.saved);
    }
    first.shutDown(0);
    EXPECT_TRUE(entries(lockDir()).empty()) << "a clean exit leaves no lock file";
}
