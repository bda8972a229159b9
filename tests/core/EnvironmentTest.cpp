/*
 * Starts a whole Program in an empty temporary directory, with a fixed clock and a dialog that
 * records every error it shows. Checks which directories are made and the default 982-byte
 * settings record. Checks that saved settings are read back byte for byte and that naming the
 * sample cellar resets the fields but keeps the reserved bytes. Also covers failed saves that
 * leave the old file in place, kept permissions and case-blind lookup of reference files. The
 * settings file is written only by shutDown or SaveSettings, so tests that read it back start the
 * program twice.
 */
#include "TestSupport.h"
#include "base/Bytes.h"
#include "base/Clock.h"
#include "base/Real48.h"
#include "program/Program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each start() replaces the previous Program, so one test can start several times in the same
// directory and see what the last run saved.
struct ProgramFixture : ::testing::Test {
    TempDir dir;
    FixedClock clock{{2026, 12, 12, 10, 0, 0, 0}};
    RecordingErrorDialog dialog;
    std::unique_ptr<Program> program;

    Program& start() {
        program = std::make_unique<Program>(clock);
        program->errors.setDialog(&dialog);
        // The program path "dir/vintaro" makes dir the program directory, so all paths below are
        // expected under it.
        program->startUp(dir.path() + "vintaro");
        return *program;
    }
    std::string settingsPath() const { return dir.path() + "Vintaro.reg"; }
    // The dialogs shown, less the reports of reference files missing from these bare directories.
    std::vector<std::string> otherErrors() const {
        std::vector<std::string> out;
        for (const auto& d : dialog.shown)
            if (d.text.rfind("F315: Cannot find ", 0) != 0) out.push_back(d.text);
        return out;
    }
    // The whole record as a string, to compare with a file's contents.
    static std::string bytesOf(const SettingsRecord& s) { return std::string(s.bytes.begin(), s.bytes.end()); }
};

// The default current cellar is a full path, so the Zozazes directory it should start with is
// passed in.
void expectDefaults(const SettingsRecord& s, const std::string& zozazesDir) {
    EXPECT_EQ(s.signature(), "Register");
    EXPECT_EQ(s.headerSize(), 982);
    EXPECT_EQ(s.recordSize(), 982);
    EXPECT_EQ(s.notice(), ZozazeNoticeText);
    EXPECT_EQ(s.currentCellar(), zozazesDir + "Sample Zozaze.clr");
    const double rates[5] = {0.07, 0.03, 0.05, 0.02, 0.20};
    // rate() counts from 1, so rate(r) is checked against rates[r - 1].
    for (int r = 1; r <= 5; ++r)
        EXPECT_NEAR(s.rate(r), rates[r - 1], 1e-12) << r;
    EXPECT_EQ(s.lastPage(), 1);
    EXPECT_EQ(s.reportPage(), 0);
    EXPECT_EQ(s.vintagesPerWine(), 1);
    EXPECT_EQ(s.listLimit(), 999);
    const int widths[21] = {48, 32, 32, 40, 96, 96, 96, 96, 32, 32, 32, 32, 40, 40, 40, 40, 40, 40, 40, 40, 40};
    for (int c = 0; c < 21; ++c)
        EXPECT_EQ(s.columnWidth(c), widths[c]) << c;
    // Only 21 of the 33 entries are given, so the rest are zero and flags 21 to 32 are expected to
    // be 0.
    const int zozazeFlags[33] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    const int refFlags[33] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 3};
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(s.zozazeReportFlag(i), zozazeFlags[i]) << i;
        EXPECT_EQ(s.referenceReportFlag(i), refFlags[i]) << i;
    }
    EXPECT_EQ(s.userLabel1Name(), "Location");
    EXPECT_EQ(s.userLabel2Name(), "Bottle Size");
    EXPECT_EQ(s.userLabel1Default(), "");
    EXPECT_EQ(s.userLabel2Default(), "750 ml");
    EXPECT_EQ(s.wineNotesOption(), 1);
}

} // namespace

TEST_F(ProgramFixture, FirstRunInAnEmptyDirectory) {
    Program& p = start();
    for (const char* sub : {"Zozazes", "Text", "Ref", "Images"})
        EXPECT_TRUE(DirectoryExists(dir.path() + sub)) << sub;
    EXPECT_EQ(p.env.paths.ZozazesDir, dir.path() + "Zozazes/");
    EXPECT_EQ(p.env.paths.HelpFile, dir.path() + "vintaro.hlp");
    expectDefaults(p.env.settings, p.env.paths.ZozazesDir);
    EXPECT_TRUE(otherErrors().empty());
    // The six reference files are missing from a bare directory: each is reported by its path.
    ASSERT_EQ(dialog.shown.size(), 6u);
    EXPECT_EQ(dialog.shown[0].text, "F315: Cannot find " + dir.path() + "Ref/AUSLabl.dat");
    // The fixed clock's year is 2026, which gives 26 here.
    EXPECT_EQ(p.env.CurrentYear, 2026);
    EXPECT_EQ(p.env.CurrentYearByte, 26);

    // The copy in Ref holds the defaults with the bare sample name.
    const std::string copy = ReadFileText(dir.path() + "Ref/Vintaro.reg");
    ASSERT_EQ(copy.size(), 982u);
    SettingsRecord copied;
    // The file's bytes are copied into a record so that its fields can be read.
    std::copy(copy.begin(), copy.end(), copied.bytes.begin());
    EXPECT_EQ(copied.currentCellar(), "Sample Zozaze.clr");

    // 4 header lines plus 2 lines for each of the 6 errors make 16 lines.
    EXPECT_EQ(ReadLines(dir.path() + "VINTARO.LOG").size(), 4u + 2 * 6) << "the header and two lines per error";
    // Start-up writes no settings file; only shutDown does.
    EXPECT_FALSE(FileExists(settingsPath()));
    p.shutDown(0);
    EXPECT_EQ(FileSize(settingsPath()), 982);
    // The clock reads 10:00:00.0, so each stamp is the 10 characters "10:00.00.0", and substr(10)
    // begins at the tab.
    EXPECT_EQ(ReadLines(dir.path() + "VINTARO.LOG").back().substr(10), "\tterminated exitCode 0, errorAddr 0");
}

TEST_F(ProgramFixture, SavedSettingsAreReadBack) {
    {
        Program& p = start();
        p.env.settings.setCurrentCellar(dir.path() + "Zozazes/Mine.clr");
        p.env.settings.setRate(3, 0.0625);
        p.env.settings.setColumnWidth(20, 77);
        p.env.settings.setLastPage(2);
        // A reserved byte shows that the whole record is kept, not only the known fields.
        p.env.settings.bytes[400] = 0xAB; // a reserved byte
        p.shutDown(0);
    }
    const std::string saved = ReadFileText(settingsPath());
    Program& p = start();
    EXPECT_EQ(bytesOf(p.env.settings), saved);
    EXPECT_EQ(p.env.settings.rate(3), 0.0625);
    EXPECT_EQ(p.env.settings.columnWidth(20), 77);
}

TEST_F(ProgramFixture, SampleCellarResetsToDefaultsButKeepsReservedBytes) {
    // An uppercase path with backslashes, a lowercase path in another directory and the bare name
    // are all taken as the sample cellar.
    for (const std::string cellar :
         {"C:\\Wine\\ZOZAZES\\SAMPLE ZOZAZE.CLR", "/somewhere/else/sample zozaze.clr", "Sample Zozaze.clr"}) {
        SettingsRecord s;
        // Filling with 0x11 makes every field differ from its default, so the reset can be seen.
        s.bytes.fill(0x11);
        s.setCurrentCellar(cellar);
        // Bytes 382 to 729 are expected to survive the reset unchanged.
        for (size_t i = 382; i < 730; ++i)
            s.bytes[i] = static_cast<uint8_t>(i);
        WriteFileBytes(settingsPath(), bytesOf(s));
        Program& p = start();
        expectDefaults(p.env.settings, p.env.paths.ZozazesDir);
        for (size_t i = 382; i < 730; ++i)
            ASSERT_EQ(p.env.settings.bytes[i], static_cast<uint8_t>(i)) << cellar << " byte " << i;
    }
}

TEST_F(ProgramFixture, ShortFileGivesDefaultsAndWrongSignatureIsUsed) {
    // 500 bytes is shorter than the 982-byte record, so the file is ignored and defaults are used.
    WriteFileBytes(settingsPath(), std::string(500, '\x07'));
    expectDefaults(start().env.settings, dir.path() + "Zozazes/");
    EXPECT_TRUE(otherErrors().empty());

    SettingsRecord odd;
    // A record with a wrong signature is still used as it stands.
    bytes::setStr(odd.bytes.data(), 0, 10, "Nonsense");
    odd.setCurrentCellar("/data/My Cellar.clr");
    odd.setListLimit(12);
    WriteFileBytes(settingsPath(), bytesOf(odd));
    const SettingsRecord& read = start().env.settings;
    EXPECT_EQ(read.signature(), "Nonsense");
    EXPECT_EQ(read.listLimit(), 12);
    EXPECT_EQ(read.currentCellar(), "/data/My Cellar.clr");
}

TEST_F(ProgramFixture, FailedSaveKeepsTheOldSettingsFile) {
    Program& p = start();
    p.shutDown(0);
    const std::string before = ReadFileText(settingsPath());

    Program& q = start();
    q.env.settings.setListLimit(5);
    // Each fault setup must leave the old file untouched and show exactly one dialog.
    for (WriteFaults faults : {WriteFaults{100, false, false, false}, WriteFaults{-1, true, false, false},
                               WriteFaults{-1, false, true, false}, WriteFaults{-1, false, false, true}}) {
        dialog.shown.clear();
        q.env.writeFaults = &faults;
        q.env.SaveSettings();
        EXPECT_EQ(ReadFileText(settingsPath()), before);
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_TRUE(dialog.shown[0].text == "X????: Cannot write register file" ||
                    dialog.shown[0].text == "F315: Cannot create Register file")
            << dialog.shown[0].text;
    }
    // Without faults the same save goes through with no dialog and changes the file.
    q.env.writeFaults = nullptr;
    dialog.shown.clear();
    q.env.SaveSettings();
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_NE(ReadFileText(settingsPath()), before);
    // No temporary files are left behind.
    EXPECT_EQ(system(("test -z \"$(ls -A " + dir.path() + " | grep '^\\.Vintaro')\"").c_str()), 0);
}

TEST_F(ProgramFixture, SavingKeepsFilePermissions) {
    start().shutDown(0);
    // The second run's save must keep the mode set here rather than create the file anew with
    // default bits.
    chmod(settingsPath().c_str(), 0640);
    start().shutDown(0);
    struct stat st {};
    ASSERT_EQ(stat(settingsPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProgramFixture, DataFilesAreFoundWithoutRegardToCase) {
    ASSERT_TRUE(CreateDir(dir.path() + "Ref"));
    WriteFileBytes(dir.path() + "Ref/AUSWINE.REF", "x");
    WriteFileBytes(dir.path() + "Ref/ausregn.dat", "x");
    const Paths& paths = start().env.paths;
    // A file found under another case is named with its case on disk.
    EXPECT_EQ(paths.WineFile, dir.path() + "Ref/AUSWINE.REF");
    EXPECT_EQ(paths.RegionFile, dir.path() + "Ref/ausregn.dat");
    // A file that is not there is named as the program would look for it.
    EXPECT_EQ(paths.VintageFile, dir.path() + "Ref/AUSVint.dat");
    EXPECT_EQ(paths.DetailsFile, dir.path() + "Ref/AusWine.hxt");
    EXPECT_EQ(paths.LogPath, dir.path() + "VINTARO.LOG");
}

TEST_F(ProgramFixture, ExistingDirectoriesAreLeftAlone) {
    for (const char* sub : {"Zozazes", "Text", "Ref", "Images"})
        ASSERT_TRUE(CreateDir(dir.path() + sub));
    WriteFileBytes(dir.path() + "Zozazes/keep.clr", "mine");
    start();
    EXPECT_EQ(ReadFileText(dir.path() + "Zozazes/keep.clr"), "mine");
    EXPECT_TRUE(otherErrors().empty());
}

TEST_F(ProgramFixture, UnwritableRefDirectoryRunsOnAndReports) {
    // A file where the Ref directory should be: nothing can be written inside it, even by root.
    WriteFileBytes(dir.path() + "Ref", "not a directory");
    Program& p = start();
    // Writing the copy into Ref is the only failure, and start-up still goes on.
    ASSERT_EQ(otherErrors(), std::vector<std::string>{"F315: Cannot create Register file"});
    expectDefaults(p.env.settings, p.env.paths.ZozazesDir);
    p.shutDown(0);
    // Shutdown adds no second report.
    EXPECT_EQ(otherErrors().size(), 1u) << "the settings file in the program directory is written";
    EXPECT_EQ(FileSize(settingsPath()), 982);
}

TEST_F(ProgramFixture, MissingProgramDirectoryReportsTheFailedSave) {
    program = std::make_unique<Program>(clock);
    program->errors.setDialog(&dialog);
    program->startUp(dir.path() + "gone/deeper/vintaro"); // no directory level can be made
    // Start-up reports one failure.
    EXPECT_EQ(otherErrors().size(), 1u);
    program->shutDown(0);
    ASSERT_EQ(otherErrors().size(), 2u);
    // Shutdown adds the failed save of the settings file as a second report.
    EXPECT_EQ(otherErrors()[1], "F315: Cannot create Register file");
}
