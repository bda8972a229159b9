// The built vintaro-tool, run in a temporary program directory with a small reference library.

#include "RefFixture.h"
#include "base/FileIo.h"
#include "store/ZozazeCsv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

#ifdef VINTARO_TOOL_PATH

namespace {

// Each test gets a fresh program directory that already holds the small reference library, and
// every tool run is pointed at it as its home.
struct ToolTest : ::testing::Test {
    RefFixture ref; // its directory is the program directory
    std::string home;

    void SetUp() override {
        // The library is written before any run, because add keeps a known wine's region, variety,
        // type and peak from it, and ref-list reads it.
        ref.writeSmallLibrary();
        home = ref.dir.path();
    }

    ToolRun tool(const std::vector<std::string>& args) {
        // Standard error from every run goes to stderr.txt inside the program directory. The
        // read-only-folder test removes that file and sends the capture elsewhere so it does not
        // show up in its snapshots.
        return RunTool(VINTARO_TOOL_PATH, home, args, home + "stderr.txt");
    }

    // Plain concatenation: home already ends with a separator, so names such as "Zozazes/Home.clr"
    // take no leading slash.
    std::string path(const std::string& name) const { return home + name; }

    // Splits on '\n' without a trailing empty line: "a\nb\n" gives {"a","b"}, "a\n\nb" gives
    // {"a","","b"}, and empty text gives no lines. Inner empty lines are kept, which the empty-row
    // check in the list test relies on.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            out.push_back(text.substr(start, end - start));
            // When the last line has no newline, end is npos and substr takes the rest. Breaking
            // here matters, since npos + 1 wraps to 0 and would restart the loop forever.
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }

    // The export has 25 columns, so 25 is the most fields parsed; the overflow flag is dropped
    // because callers check the size themselves.
    static std::vector<std::string> csvFields(const std::string& line) {
        bool tooMany = false;
        return ReadCsvFields(line, 25, tooMany);
    }

    // Adds three wines in a fixed order the tests index by: Pendarra with 6 bottles, Hollibek with
    // 2, and Château Acme with 3, for 11 in all. An ASSERT failing here returns only from this
    // helper, and the calling test goes on.
    void addThreeWines(const std::string& cellar) {
        ASSERT_EQ(tool({"add", cellar, "--winery", "Pendarra", "--label", "Gravel", "--vintage", "1995", "--qty", "6",
                        "--price", "120", "--notes", "Line one\nLine two"})
                      .status,
                  0);
        ASSERT_EQ(
            tool({"add", cellar, "--winery", "Hollibek", "--label", "Hill of Stone", "--vintage", "1996", "--qty", "2"})
                .status,
            0);
        const ToolRun third = tool({"add", cellar, "--winery", "Ch\xC3\xA2teau Acme", "--variety", "Merlot", "--type",
                                    "red", "--qty", "3", "--location", "Rack B", "--price", "15.50"});
        ASSERT_EQ(third.status, 0) << third.err;
        // The whole line is compared, spaces included, and the UTF-8 name comes back byte for
        // byte.
        EXPECT_EQ(third.out, " Ch\xC3\xA2teau Acme  Merlot added\n");
    }
};

// Export, import into a new cellar, export again, then compare line by line. The import reports 3
// wines and 6 + 2 + 3 = 11 bottles.
TEST_F(ToolTest, ExportImportExportGivesTheSameLines) {
    const std::string home1 = path("Zozazes/Home.clr");
    addThreeWines(home1);
    const ToolRun exported = tool({"export", home1, path("a.csv")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const ToolRun imported = tool({"import", path("Zozazes/Copy.clr"), path("a.csv")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "3 wines added (11 bottles)\n");
    ASSERT_EQ(tool({"export", path("Zozazes/Copy.clr"), path("b.csv")}).status, 0);

    const std::vector<std::string> a = ReadLines(path("a.csv")), b = ReadLines(path("b.csv"));
    // One heading line plus one line per wine.
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), a.size());
    EXPECT_EQ(b[0], a[0]);
    for (size_t i = 1; i < a.size(); ++i) {
        std::vector<std::string> fa = csvFields(a[i]), fb = csvFields(b[i]);
        ASSERT_EQ(fa.size(), 25u);
        // The reference year is the year of the import and the value guide is worked out again
        // from the imported value: both follow the wine's history, not the file.
        for (int column : {1, 10})
            fa[column] = fb[column] = "";
        EXPECT_EQ(fb, fa) << a[i];
    }

    // A wine the library knows keeps the library's region, variety, type and peak.
    const std::vector<std::string> gravel = csvFields(a[1]);
    EXPECT_EQ(gravel[3], "Pendarra");
    EXPECT_EQ(gravel[5], "Shiraz");
    EXPECT_EQ(gravel[6], "AUS SA Barossa Valley");
    EXPECT_EQ(gravel[8], "Red");
    EXPECT_EQ(gravel[11], "2015");
    // The note's newline is written as the two characters "/n", so each wine stays on one CSV
    // line.
    EXPECT_EQ(gravel[24], "Line one/nLine two");
    // The UTF-8 two-byte letter given to add is a single byte in the exported file.
    EXPECT_EQ(csvFields(a[3])[3], "Ch\xE2teau Acme") << "the file holds Windows-1252 text";
}

// list prints a heading, one row per wine and a status line, so three wines give 5 lines.
TEST_F(ToolTest, CheckListRefListAndSort) {
    const std::string cellar = path("Zozazes/Home.clr");
    addThreeWines(cellar);

    const ToolRun check = tool({"check", cellar});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, cellar + ": 3 records, current format\n");

    const ToolRun all = tool({"list", cellar});
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> rows = lines(all.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "Vintage\tPeak\tMerit\t$\tWinery\tLabel\tVariety\tRegion\tGold\tSilver\tBronze\tStock");
    // rows[3] is the third wine added. Only winery, variety and stock are filled; every other
    // column is empty but keeps its tab.
    EXPECT_EQ(rows[3], "\t\t\t\tCh\xC3\xA2teau Acme\t\tMerlot\t\t\t\t\t3");
    EXPECT_EQ(rows[4].substr(0, 26), "3 matching wines displayed");

    // All filters must hold. The winery match "châ" in lower case finds "Château", so one row plus
    // heading and status gives 3 lines.
    const ToolRun some = tool({"list", cellar, "--winery", "ch\xC3\xA2", "--type", "red", "--min-stock", "2"});
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(lines(some.out).size(), 3u);
    EXPECT_EQ(lines(some.out)[2], "1 matching wines displayed  (3 bottles valued at $    0.00)");
    // With no match, list still prints a heading, an empty row and the status line.
    EXPECT_EQ(lines(tool({"list", cellar, "--type", "white"}).out).size(), 3u) << "heading, empty row, status";

    // ref-list reads the reference library, not a cellar. "hol" matches one library wine, whose
    // row begins with the vintage 1996.
    const ToolRun reference = tool({"ref-list", "--winery", "hol"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    ASSERT_EQ(lines(reference.out).size(), 3u);
    EXPECT_EQ(lines(reference.out)[1].substr(0, 5), "1996\t");
    EXPECT_EQ(lines(reference.out)[2], "1 matching wines displayed");

    // After sorting by Winery, the two checks below place Château Acme first, so Pendarra in row 3
    // means Hollibek sits between them.
    const ToolRun sorted = tool({"sort", cellar, "Winery"});
    ASSERT_EQ(sorted.status, 0) << sorted.err;
    const std::vector<std::string> after = lines(tool({"list", cellar}).out);
    EXPECT_EQ(after[1].substr(0, 4), "\t\t\t\t") << "Château Acme sorts first";
    EXPECT_NE(after[3].find("Pendarra"), std::string::npos);
}

// Exit status: 1 for a failure reported on standard error, 2 for a bad command line, 0 for help.
TEST_F(ToolTest, ErrorsGoToStandardErrorWithExitStatusOne) {
    // Two hundred 'x' bytes cannot carry the cellar file's signature, so check fails with F313.
    WriteFileBytes(path("bad.clr"), std::string(200, 'x'));
    const ToolRun bad = tool({"check", path("bad.clr")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "F313: File load found corrupted Signiture!\n");

    const ToolRun missing = tool({"list", path("none.clr")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "F315: Cannot open a required file!\n");

    const ToolRun noFile = tool({"import", path("Zozazes/Home.clr"), path("none.csv")});
    EXPECT_EQ(noFile.status, 1);
    EXPECT_NE(noFile.err.find("Could not find "), std::string::npos);

    // Each of these is a usage error: an unknown command, add with no name, and ref-list given an
    // option it does not accept.
    EXPECT_EQ(tool({"frobnicate"}).status, 2);
    EXPECT_EQ(tool({"add", path("x.clr"), "--qty", "3"}).status, 2) << "a name is needed";
    EXPECT_EQ(tool({"ref-list", "--location", "Rack"}).status, 2);
    const ToolRun help = tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("ref-list"), std::string::npos);
}

// A list that cannot be written out (a full disk) is a failure, not a short list with status 0.
TEST_F(ToolTest, OutputThatCannotBeWrittenFailsTheCommand) {
    // std::system is used instead of RunTool so standard output can go to /dev/full, where every
    // write fails for lack of space.
    addThreeWines(path("Zozazes/Home.clr"));
    const std::string command = ShellQuoted(VINTARO_TOOL_PATH) + " --home " + ShellQuoted(home) + " list " +
                                ShellQuoted(path("Zozazes/Home.clr")) + " >/dev/full 2>" + ShellQuoted(path("err.txt"));
    const int status = std::system(command.c_str());
    // WIFEXITED rules out death by a signal before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadFileText(path("err.txt")).find("cannot write the output"), std::string::npos);
}

TEST_F(ToolTest, LeavesTheSettingsFileAndDebugLogAlone) {
    // The first run of a command that writes makes the copy of the default settings in Ref (one
    // that only reads writes nothing); the program's own file is a copy of it that names a last
    // cellar.
    ASSERT_EQ(tool({"add", path("Zozazes/First.clr"), "--winery", "Pendarra"}).status, 0);
    // The size check pins the exact default settings that the first writing run copied into Ref.
    std::string settings = ReadFileText(path("Ref/Vintaro.reg"));
    ASSERT_EQ(settings.size(), 982u);
    // Installing the copy as the program's own settings gives a file with known bytes to compare
    // after the runs below.
    WriteFileBytes(path("Vintaro.reg"), settings);

    addThreeWines(path("Zozazes/Home.clr"));
    // Sorting by column "3" and checking a missing cellar run only for their side effects, so
    // their exit status is not checked.
    tool({"sort", path("Zozazes/Home.clr"), "3"});
    tool({"check", path("missing.clr")});
    EXPECT_EQ(ReadFileText(path("Vintaro.reg")), settings);
    EXPECT_FALSE(FileExists(path("VINTARO.LOG")));
    EXPECT_FALSE(FileExists(path("Vintaro.log")));
}

// The inventory is filtered to "pen", leaving only Pendarra, which fits on one page; the file must
// start with the PDF signature.
TEST_F(ToolTest, ReportWritesThePrintedReportAsPdf) {
    const std::string cellar = path("Zozazes/Home.clr");
    addThreeWines(cellar);
    const std::string pdf = path("inventory.pdf");
    const ToolRun inventory = tool({"report", cellar, "--kind", "inventory", "--pdf", pdf, "--winery", "pen"});
    ASSERT_EQ(inventory.status, 0) << inventory.err;
    EXPECT_EQ(inventory.out, pdf + " written, 1 page\n");
    EXPECT_EQ(ReadFileText(pdf).substr(0, 5), "%PDF-");

    const ToolRun reference = tool({"report", cellar, "--kind", "reference", "--pdf", path("ref.pdf")});
    ASSERT_EQ(reference.status, 0) << reference.err;
    EXPECT_TRUE(FileExists(path("ref.pdf")));

    // Nothing matches: no file, and a failure.
    const ToolRun none = tool({"report", cellar, "--kind", "region", "--pdf", path("none.pdf"), "--winery", "Zz"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no wine matches"), std::string::npos);
    EXPECT_FALSE(FileExists(path("none.pdf")));
    // A folder that does not exist makes the write fail with status 1 and "Cannot write".
    const ToolRun unwritable = tool({"report", cellar, "--kind", "inventory", "--pdf", path("no such folder/out.pdf")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("Cannot write"), std::string::npos) << unwritable.err;
    // An unknown report kind fails with status 1, while --min-stock, which report does not take,
    // is a usage error with 2.
    EXPECT_EQ(tool({"report", cellar, "--kind", "cellar", "--pdf", pdf}).status, 1);
    EXPECT_EQ(tool({"report", cellar, "--kind", "inventory", "--pdf", pdf, "--min-stock", "2"}).status, 2);
}

// Every entry below a folder: directories by name, files by name with their bytes.
std::map<std::string, std::string> folderContents(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = e.path().string().substr(dir.size());
        out[name] = e.is_directory() ? std::string("<dir>") : "=" + ReadFileText(e.path().string());
    }
    return out;
}

TEST_F(ToolTest, CommandsThatOnlyReadLeaveTheProgramFolderExactlyAsItWas) {
    // The program folder as the build lays it out: the four folders, the library, a cellar with
    // notes files, and no settings file yet. Outputs go to a folder of their own.
    const std::string cellar = path("Zozazes/Home.clr");
    addThreeWines(cellar);
    // Creates the remaining program folders so that no command can pass by creating one.
    for (const char* sub : {"Images", "Text", "Zozazes"})
        std::filesystem::create_directories(path(sub));
    // The add runs made a settings copy in Ref; removing it shows whether a read-only command
    // would make it again.
    std::filesystem::remove(path("Ref/Vintaro.reg"));
    std::filesystem::remove(path("stderr.txt"));
    ASSERT_FALSE(FileExists(path("Vintaro.reg")));
    // outputs receives the CSV, the PDF and standard error, so none of them counts as a change to
    // home. runtime is an empty runtime directory in which any lock folder or lock file would
    // appear.
    TempDir outputs, runtime;
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    // The old value is kept so it can be put back, or the variable unset, once the loop is done.
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);

    const std::vector<std::vector<std::string>> commands = {
        {"check", cellar},
        {"list", cellar},
        {"list", cellar, "--winery", "hol", "--min-stock", "2"},
        {"ref-list"},
        {"ref-list", "--winery", "Pen"},
        {"export", cellar, outputs.path() + "out.csv"},
        {"report", cellar, "--kind", "inventory", "--pdf", outputs.path() + "out.pdf"},
        {"check", path("Zozazes/missing.clr")},
    };
    for (const auto& args : commands) {
        // The trace names the command and its third argument, which tells apart runs of the same
        // command.
        SCOPED_TRACE(args[0] + (args.size() > 2 ? " " + args[2] : std::string()));
        const auto before = folderContents(home);
        const ToolRun run = RunTool(VINTARO_TOOL_PATH, home, args, outputs.path() + "stderr.txt");
        // Only the last command, which names a missing cellar, should fail with 1; every other
        // command must succeed and still change nothing.
        const bool fails = args.back().find("missing") != std::string::npos;
        EXPECT_EQ(run.status, fails ? 1 : 0) << run.err;
        EXPECT_EQ(folderContents(home), before);
        EXPECT_TRUE(folderContents(runtime.path()).empty()) << "no lock folder or lock file";
    }
    EXPECT_TRUE(FileExists(outputs.path() + "out.csv"));
    EXPECT_TRUE(FileExists(outputs.path() + "out.pdf"));

    if (oldRuntime)
        setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// Every file below the program folder with its bytes (the harness's own stderr.txt aside).
std::map<std::string, std::string> folderBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != "stderr.txt")
            files[e.path().string()] = ReadFileText(e.path().string());
    return files;
}

TEST_F(ToolTest, DryRunSaysWhatAnImportWouldDoAndChangesNothing) {
    const std::string cellar = path("Zozazes/Home.clr");
    addThreeWines(cellar);
    // Semicolon-separated with CRLF endings, doubled quotes inside a quoted field, and a decimal
    // comma in "12,50".
    WriteFileBytes(path("in.csv"), "Producer;Wine;Quantity;Price\r\n\"Acme \"\"Top\"\"\";Red;6;12,50\r\n"
                                   "Acme;White;none;5\r\nAcme;Rose;2;9\r\n");
    const auto before = folderBytes(home);
    const ToolRun dry = tool({"import", cellar, path("in.csv"), "--dry-run"});
    EXPECT_EQ(dry.status, 1); // a line would be refused
    EXPECT_EQ(dry.out, "2 wines would be added (8 bottles valued at $93.00)\n");
    EXPECT_EQ(dry.err, "vintaro-tool: " + path("in.csv") +
                           " line 3 refused: quantity \"none\" is not a number of bottles from 1 to 65535\n");
    // A cellar that does not exist yet is not made either.
    const ToolRun fresh = tool({"import", path("Zozazes/New.clr"), path("in.csv"), "--dry-run"});
    EXPECT_EQ(fresh.out, dry.out);
    EXPECT_EQ(folderBytes(home), before);

    // Without --dry-run the same two lines go in, and the doubled quotes come back as plain quotes
    // in the winery.
    const ToolRun real = tool({"import", cellar, path("in.csv")});
    EXPECT_EQ(real.out, "2 wines added (8 bottles)\n");
    const ToolRun list = tool({"list", cellar, "--winery", "Acme"});
    EXPECT_NE(list.out.find("Acme \"Top\""), std::string::npos) << list.out;
}

TEST_F(ToolTest, ImportTakesAMappingFile) {
    // Each line reads "CSV column = wine field".
    WriteFileBytes(path("map.txt"), "Maker = Winery\nCuvee = Label\nBottles on hand = Qty\nShelf = Bin\n");
    WriteFileBytes(path("in.csv"), "Maker,Cuvee,Bottles on hand,Shelf\nAcme,Reserve,4,S3\n");
    const std::string cellar = path("Zozazes/Home.clr");
    // Without the mapping these column names are not taken as wine fields, and the import fails
    // with F311 naming the CSV.
    const ToolRun unmapped = tool({"import", cellar, path("in.csv"), "--dry-run"});
    EXPECT_EQ(unmapped.status, 1);
    EXPECT_NE(unmapped.err.find("F311: Cannot read " + path("in.csv")), std::string::npos) << unmapped.err;

    const ToolRun mapped = tool({"import", cellar, path("in.csv"), "--map", path("map.txt")});
    ASSERT_EQ(mapped.status, 0) << mapped.err;
    EXPECT_EQ(mapped.out, "1 wines added (4 bottles)\n");
    // Shelf was mapped to Bin, and list --location S3 finds the wine, so Bin is the field that
    // filter reads.
    const ToolRun list = tool({"list", cellar, "--location", "S3"});
    EXPECT_NE(list.out.find("Reserve"), std::string::npos) << list.out;

    WriteFileBytes(path("bad.txt"), "Maker = Nobody\n");
    const ToolRun bad = tool({"import", cellar, path("in.csv"), "--map", path("bad.txt")});
    EXPECT_EQ(bad.status, 1);
    // A target that is not a wine field fails with the mapping file's name and line number.
    EXPECT_EQ(bad.err, "F311: Cannot read " + path("bad.txt") + ", line 1: \"Nobody\" is not a field of a wine\n");
    const ToolRun help = tool({"--help"});
    EXPECT_NE(help.out.find("--dry-run"), std::string::npos);
    EXPECT_NE(help.out.find("--map MAPPING"), std::string::npos);
}

} // namespace

#endif
