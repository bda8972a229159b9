// Saves under faults: a cellar marked read-only (for root too), a second writer making the same new
// cellar, leftover temporary files, the tool's lines after a save that failed, and flushing a
// batch of notes files.

#include "TestSupport.h"
#include "base/Clock.h"
#include "base/Confirm.h"
#include "base/FileIo.h"
#include "base/WriteSteps.h"
#include "program/Program.h"
#include "store/ZozazeCsv.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"
#include "store/ZozazeWorkflows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>
#include <vector>

namespace {

// Answers No to every yes/no/cancel question, so an add in these tests never waits on a person and
// always goes down the No branch.
class AnswerNo final : public YesNoCancelDialog {
public:
    YesNoCancelAnswer Ask(const std::string&) override { return YesNoCancelAnswer::No; }
};

// Builds an add request for a red 2018 Shiraz from the named winery: two bottles with notes. It
// starts from the match-all filter, so only the fields set here differ from it, and the typed and
// shown entries are the same.
WineToAdd wineToAdd(const std::string& winery) {
    WineToAdd add;
    WineEntry w = ZozazeLists::MatchAllFilter();
    w.setWinery(winery);
    w.setVariety("Shiraz");
    w.setTypeFlags(WineRed);
    w.setVintage(YearToByte(2018));
    w.setVintageAsValued(YearToByte(2018));
    add.typed = w;
    add.shown = w;
    add.quantity = 2;
    add.notes = "Some notes";
    return add;
}

// Each test gets its own temporary folder and a clock fixed at 10:00 on 7 Mar 2026. It also gets a
// started Program whose error reports go to a recording dialog instead of the screen.
struct SaveFaultsTest : ::testing::Test {
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    TempDir dir;
    RecordingErrorDialog dialog;
    Program program{clock};

    void SetUp() override {
        program.errors.setDialog(&dialog);
        program.startUp(dir.path() + "vintaro", Program::StartOptions{.debugLog = false});
        // Clears the cellar chosen at start-up, so each test opens or creates its cellar by name.
        program.env.settings.setCurrentCellar("");
        dialog.shown.clear(); // no reference library here: the start says so
    }
    // Removes the write-step hook, so a hook that captures a test's locals never outlives that
    // test, even when an assertion returned early.
    void TearDown() override { SetWriteStepHook({}); }

    ZozazeStore& store() { return *program.store; }
    // Cellar files live in the Zozazes folder under the temporary folder; Home.clr is the default
    // name.
    std::string cellar(const std::string& name = "Home.clr") const { return dir.path() + "Zozazes/" + name; }

    // Leaves Home.clr on disk, closed, holding one saved wine and with no report shown. A failing
    // ASSERT here returns only from this helper, but the test is still marked failed.
    void makeCellarWithOneWine() {
        store().CreateEmptyZozaze(cellar());
        AnswerNo no;
        ASSERT_TRUE(program.workflows->AddWineToZozaze(wineToAdd("Cedar Flat"), no).saved);
        ASSERT_TRUE(store().CloseZozaze());
        ASSERT_TRUE(dialog.shown.empty());
    }
};

TEST_F(SaveFaultsTest, ACellarWithoutWriteBitsIsNeverReplacedWhoeverRunsTheProgram) {
    // The suite runs as root in CI, where access(W_OK) always says yes.
    makeCellarWithOneWine();
    ::chmod(cellar().c_str(), 0444);
    // Snapshot of the file's bytes, to prove the refused save left it untouched.
    const std::string before = ReadFileText(cellar());
    store().OpenZozaze(cellar());
    ASSERT_TRUE(store().isOpen());

    AnswerNo no;
    // The add itself goes through in memory; only the save to disk is refused.
    const AddOutcome out = program.workflows->AddWineToZozaze(wineToAdd("Ash Creek"), no);
    EXPECT_FALSE(out.saved);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].text, "F315: " + cellar() + " is read-only; the changes to the cellar were not saved");
    EXPECT_EQ(ReadFileText(cellar()), before);
    struct stat st {};
    ASSERT_EQ(::stat(cellar().c_str(), &st), 0);
    // The mode is still 0444: the save did not change the file's permissions to get its write
    // done.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_TRUE(store().ZozazeModified) << "the change stays in memory, not on disk";
}

TEST_F(SaveFaultsTest, ANewCellarNeverReplacesAFileThatAppearedWhileItWasWritten) {
    // Another writer that could take no lock (another user, a folder without locks) makes the file
    // between our look and our rename.
    const std::string other = "the other writer's cellar";
    // Fires once the temporary file exists, which is before the rename. Writing the target at that
    // moment plays the other writer landing in the gap.
    SetWriteStepHook([&](WriteStep step, const std::string& target) {
        if (step == WriteStep::TempCreated && target == cellar()) WriteFileBytes(cellar(), other);
    });
    // The create must notice the file that appeared and refuse. No cellar is opened, and the other
    // writer's bytes stay as they were.
    store().CreateEmptyZozaze(cellar());
    SetWriteStepHook({});
    EXPECT_FALSE(store().isOpen());
    ASSERT_EQ(dialog.shown.size(), 1u);
    // Help context 316 marks the report for a file that already exists.
    EXPECT_EQ(dialog.shown[0].helpContext, 316);
    EXPECT_EQ(ReadFileText(cellar()), other);

    dialog.shown.clear();
    // Second half: Save As to a fresh name meets the same race, from an open cellar.
    store().CreateEmptyZozaze(cellar("Mine.clr"));
    ASSERT_TRUE(store().isOpen());
    SetWriteStepHook([&](WriteStep step, const std::string& target) {
        if (step == WriteStep::TempCreated && target == cellar("Copy.clr")) WriteFileBytes(cellar("Copy.clr"), other);
    });
    EXPECT_FALSE(store().SaveZozazeAs(cellar("Copy.clr")));
    EXPECT_EQ(ReadFileText(cellar("Copy.clr")), other);
    // A refused Save As leaves the store on its old path instead of switching it to the new name.
    EXPECT_EQ(store().path(), cellar("Mine.clr"));
}

TEST_F(SaveFaultsTest, ASecondCopyCreatingTheSameCellarWaitsForTheLockAndThenFindsTheFile) {
    // The lock comes before the look: while the first copy holds the new cellar, the second is
    // refused; after it, the second finds the file and leaves it alone.
    store().CreateEmptyZozaze(cellar());
    ASSERT_TRUE(store().isOpen());
    AnswerNo no;
    ASSERT_TRUE(program.workflows->AddWineToZozaze(wineToAdd("Cedar Flat"), no).saved);
    const std::string first = ReadFileText(cellar());

    // A second Program in the same process, using the same settings folder, plays a second copy of
    // the program. It has its own dialog, so the two copies' reports can be told apart.
    Program second{clock};
    RecordingErrorDialog secondDialog;
    second.errors.setDialog(&secondDialog);
    second.startUp(dir.path() + "vintaro", Program::StartOptions{.debugLog = false});
    second.env.settings.setCurrentCellar("");
    secondDialog.shown.clear();
    // The first copy still holds Home.clr open, so the second is refused at the lock before it
    // looks for the file.
    second.store->CreateEmptyZozaze(cellar());
    EXPECT_FALSE(second.store->isOpen());
    ASSERT_EQ(secondDialog.shown.size(), 1u);
    EXPECT_NE(secondDialog.shown[0].text.find("in use by another copy"), std::string::npos);

    // Closing releases the first copy's lock.
    ASSERT_TRUE(store().CloseZozaze());
    secondDialog.shown.clear();
    // Now the lock is granted and the look finds the file. The create is refused with the same 316
    // report as in the race test, and the first copy's contents survive.
    second.store->CreateEmptyZozaze(cellar());
    EXPECT_FALSE(second.store->isOpen());
    ASSERT_EQ(secondDialog.shown.size(), 1u);
    EXPECT_EQ(secondDialog.shown[0].helpContext, 316);
    EXPECT_EQ(ReadFileText(cellar()), first);
}

TEST_F(SaveFaultsTest, OpeningRemovesOnlyTheCellarsOwnLeftoverTemporaries) {
    makeCellarWithOneWine();
    const std::string zozazes = dir.path() + "Zozazes/";
    const std::string notes = dir.path() + "Text/Home/";
    // One entry per file placed beside the cellar or in its notes folder. It says whether opening
    // must delete the file and whether its modification time is left at now.
    struct Case {
        std::string path;
        bool removed;
        bool fresh = false; // changed just now
    };
    // A name is removed only when it is hidden, belongs to this cellar's file or to a notes file
    // with four digits, and ends in a dot plus exactly six letters or digits.
    const std::vector<Case> cases = {
        {zozazes + ".Home.clr.a1B2c3", true},
        {zozazes + ".Home.clr.Zz9Yy8", true},
        {zozazes + ".Home.clr.a1B2c", false},   // not six characters
        {zozazes + ".Home.clr.a1B2c3d", false}, // seven
        {zozazes + ".Home.clr.a1-2c3", false},  // not mkstemp's letters
        {zozazes + ".Other.clr.a1B2c3", false}, // another cellar's
        {zozazes + "Home.clr.a1B2c3", false},   // not hidden
        {zozazes + ".Home.clr", false},
        {notes + ".Wine0001.txt.QwErTy", true},
        {notes + ".Wine0002.txt.QwErTy", false, true}, // may be another copy's write in progress
        {notes + ".Wine001.txt.QwErTy", false},
        {notes + ".notes.txt.QwErTy", false},
    };
    // Every leftover except the fresh one is dated 100 seconds after the epoch, so it reads as
    // long abandoned. The fresh one keeps the current time and must survive.
    for (const Case& c : cases) {
        WriteFileBytes(c.path, "leftover");
        if (!c.fresh) {
            const struct utimbuf old { 100, 100 };
            ::utime(c.path.c_str(), &old);
        }
    }
    // The clean-up happens as part of opening the cellar.
    store().OpenZozaze(cellar());
    ASSERT_TRUE(store().isOpen());
    // A file should still exist exactly when its case says it is not removed.
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(c.path), !c.removed) << c.path;
    EXPECT_TRUE(FileExists(cellar()));
}

// Two import lines with notes, as the program's own export writes them.
std::string twoLinesWithNotes() {
    // The header plus two CRLF-ended lines with every field quoted. They differ in the year (2015,
    // 2016) and one name field (A, B). Each line's last field is its notes text: x and y.
    return CsvHeaderLine() + "\r\n\"\",\"\",\"2015\",\"A\",\"\",\"\",\"\",\"\",\"Red\",\"\",\"\",\"\","
                             "\"\",\"\",\"\",\"\",\"\",\"\",\"1\",\"\",\"\",\"\",\"\",\"\",\"x\"\r\n"
                             "\"\",\"\",\"2016\",\"B\",\"\",\"\",\"\",\"\",\"Red\",\"\",\"\",\"\","
                             "\"\",\"\",\"\",\"\",\"\",\"\",\"1\",\"\",\"\",\"\",\"\",\"\",\"y\"\r\n";
}

TEST_F(SaveFaultsTest, AnImportsNotesAreWrittenNewAndFlushedTogetherBeforeTheCellar) {
    store().CreateEmptyZozaze(cellar());
    // Records every write step the hook reports, in the order they happen.
    std::vector<std::string> steps;
    const std::string csv = dir.path() + "in.csv";
    WriteFileBytes(csv, twoLinesWithNotes());
    // Each step is recorded as its name plus the target's file name. A target ending in a slash is
    // a folder; appending a dot makes it show up as ".".
    SetWriteStepHook([&](WriteStep step, const std::string& target) {
        steps.push_back(std::string(WriteStepName(step)) + " " +
                        FileNameOf(target.back() == '/' ? target + "." : target));
    });
    bool saved = false;
    const ZozazeCsv::ImportResult r = program.workflows->ImportZozaze(csv, saved);
    SetWriteStepHook({});
    EXPECT_TRUE(saved);
    EXPECT_EQ(r.added, 2);
    // Each notes file made under its own name and written; then all of them flushed, then their
    // folder; only then the cellar that names them, as every save.
    const std::vector<std::string> expected = {
        "after creating the new file Wine0001.txt",
        "after a write Wine0001.txt",
        "after creating the new file Wine0002.txt",
        "after a write Wine0002.txt",
        "after the flush .",
        "before the folder flush .",
        "after creating the temporary file Home.clr",
        "after a write Home.clr",
        "after the flush Home.clr",
        "before the rename Home.clr",
        "after the rename Home.clr",
        "before the folder flush Home.clr",
    };
    // One flush covers both notes files, then their folder is flushed. The cellar's usual
    // temporary-file, flush and rename sequence starts only after that.
    EXPECT_EQ(steps, expected);
    // The second line's notes reached its own file intact.
    EXPECT_EQ(ReadFileText(dir.path() + "Text/Home/Wine0002.txt"), "y");
}

// Notes that cannot be made, written or flushed: the wines are added all the same, the import does
// not say its notes were written, one report names the first file, and no part of a file stays.
TEST_F(SaveFaultsTest, AnImportsNotesThatFailAreReportedOnceAndNeverHalfWritten) {
    // Each case injects faults into the notes writes only and gives the single report expected.
    // Create and write faults name the first file and count the other one; a flush fault names
    // only the first file.
    const struct {
        const char* fault;
        WriteFaults faults;
        std::string report;
    } cases[] = {
        {"create",
         {-1, false, false, true},
         "F310: Cannot write" + dir.path() + "Text/Home/Wine0001.txt (and 1 more notes files)"},
        {"write",
         {0, false, false, false},
         "F310: Cannot write" + dir.path() + "Text/Home/Wine0001.txt (and 1 more notes files)"},
        {"flush", {-1, true, false, false}, "F310: Cannot write" + dir.path() + "Text/Home/Wine0001.txt"},
    };
    const std::string csv = dir.path() + "in.csv";
    WriteFileBytes(csv, twoLinesWithNotes());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ::unlink(cellar().c_str());
        std::filesystem::remove_all(dir.path() + "Text/Home");
        store().CreateEmptyZozaze(cellar());
        // Points at this case's faults and is reset right after the import, so the close and the
        // next round write normally.
        store().notesWriteFaults = &c.faults;
        bool saved = false;
        const ZozazeCsv::ImportResult r = program.workflows->ImportZozaze(csv, saved);
        store().notesWriteFaults = nullptr;
        // Both wines are still added; only the notes are reported as not written.
        EXPECT_EQ(r.added, 2);
        EXPECT_FALSE(r.notesWritten);
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0].text, c.report);
        dialog.shown.clear();
        // After a flush fault only the report is checked, not whether the files exist.
        if (std::string(c.fault) != "flush") {
            EXPECT_FALSE(FileExists(dir.path() + "Text/Home/Wine0001.txt"));
            EXPECT_FALSE(FileExists(dir.path() + "Text/Home/Wine0002.txt"));
        }
        ASSERT_TRUE(store().CloseZozaze());
    }
}

#ifdef VINTARO_TOOL_PATH

// Runs the built command-line tool with the given home folder and arguments, with /dev/null as its
// standard input.
ToolRun runTool(const std::string& home, const std::vector<std::string>& args) {
    return RunTool(VINTARO_TOOL_PATH, home, args, "/dev/null");
}

TEST_F(SaveFaultsTest, TheToolSaysNothingDoneWhenItsSaveFailed) {
    makeCellarWithOneWine();
    store().OpenZozaze(cellar());
    AnswerNo no;
    ASSERT_TRUE(program.workflows->AddWineToZozaze(wineToAdd("Ash Creek"), no).saved); // so a sort reorders
    ASSERT_TRUE(store().CloseZozaze());
    const std::string csv = dir.path() + "in.csv";
    // One import line with an empty notes field.
    WriteFileBytes(csv, CsvHeaderLine() + "\r\n\"\",\"\",\"2015\",\"A\",\"\",\"\",\"\",\"\",\"Red\",\"\",\"\",\"\","
                                          "\"\",\"\",\"\",\"\",\"\",\"\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    ::chmod(cellar().c_str(), 0444);
    const std::string before = ReadFileText(cellar());
    const std::vector<std::vector<std::string>> commands = {
        {"add", cellar(), "--winery", "Ash Creek", "--qty", "2"},
        {"sort", cellar(), "winery"},
        {"import", cellar(), csv},
    };
    // Each command must exit with status 1, print nothing on standard output, and leave the
    // cellar's bytes unchanged.
    for (const auto& args : commands) {
        const ToolRun run = runTool(dir.path(), args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(ReadFileText(cellar()), before) << args[0];
    }
}

#endif

} // namespace
