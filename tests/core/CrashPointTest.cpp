// A save killed at any step. Each writing operation (save, save as, create, add, sort, import with
// notes) runs in a child process that ends itself (_exit, as a kill would: no destructors, no
// flushing) at one step of the safe file write; the child is run again for the next step until
// one run gets to the end. After each kill the cellar must load, be the old file or the new one
// byte for byte, and open and save again; the next open clears the temporary files left behind.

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

#include <algorithm>
#include <dirent.h>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

constexpr int kKilled = 86;  // the child ended itself at the chosen step
constexpr int kFinished = 0; // the child got to the end with the operation done
constexpr int kOpFailed = 3; // the operation itself failed: a fault of the test set-up

class AnswerNo final : public YesNoCancelDialog {
public:
    YesNoCancelAnswer Ask(const std::string&) override { return YesNoCancelAnswer::No; }
};

WineToAdd wineToAdd(const std::string& winery, int vintage, const std::string& notes) {
    WineToAdd add;
    WineEntry w = ZozazeLists::MatchAllFilter();
    w.setWinery(winery);
    w.setLabel("Reserve");
    w.setVariety("Shiraz");
    w.setRegion("Made Up Valley");
    w.setTypeFlags(WineRed);
    w.setVintage(YearToByte(vintage));
    w.setVintageAsValued(YearToByte(vintage));
    add.typed = w;
    w.setPeak(YearToByte(vintage + 8));
    w.setMerit(80);
    w.setValue(25.0f);
    add.shown = w;
    add.typedValue = 25.0f;
    add.quantity = 3;
    add.location = "Rack 1";
    add.bottleSize = "750 ml";
    add.purchased = "07 Mar 2026";
    add.price = 20.0f;
    add.notes = notes;
    return add;
}

// The files in a folder whose names start with a dot (temporary files of saves).
std::vector<std::string> hiddenFiles(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 2 && name[0] == '.') out.push_back(name);
        }
        ::closedir(d);
    }
    return out;
}

struct Operation {
    const char* name;
    // The cellar the operation writes, relative to the cellars folder; it starts as Cellar.clr.
    const char* target;
    bool startsOpen; // false: the operation makes its cellar (create)
    std::function<bool(Program&, const std::string& cellarsDir)> run;
};

void PrintTo(const Operation& op, std::ostream* os) {
    *os << op.name;
}

class CrashPointTest : public ::testing::TestWithParam<Operation> {
protected:
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    TempDir dir;
    RecordingErrorDialog dialog;

    std::string exe() const { return dir.path() + "vintaro"; }
    std::string cellars() const { return dir.path() + "Zozazes/"; }
    std::string textDir() const { return dir.path() + "Text/"; }

    std::unique_ptr<Program> start() {
        auto p = std::make_unique<Program>(clock);
        p->errors.setDialog(&dialog);
        p->startUp(exe(), Program::StartOptions{.debugLog = false});
        p->env.settings.setCurrentCellar("");
        dialog.shown.clear(); // no reference library here: the start says so
        return p;
    }

    // The cellar every run starts from: two wines with notes, saved and closed.
    void makeStartingCellar() {
        auto p = start();
        p->store->CreateEmptyZozaze(cellars() + "Cellar.clr");
        AnswerNo no;
        p->workflows->AddWineToZozaze(wineToAdd("Cedar Flat", 2018, "Old notes of the cedar"), no);
        p->workflows->AddWineToZozaze(wineToAdd("Ash Creek", 2020, "Old notes of the ash"), no);
        ASSERT_TRUE(p->store->CloseZozaze());
        p->shutDown(0);
        ASSERT_TRUE(dialog.shown.empty()) << dialog.shown[0].text;
        WriteFileBytes(dir.path() + "wines.csv",
                       CsvHeaderLine() +
                           "\r\n\"\",\"\",\"2015\",\"Birch Hill\",\"Gravel\",\"Merlot\",\"Made Up Valley\",\"\","
                           "\"Red\",\"\",\"30.00\",\"\",\"\",\"\",\"\",\"\",\"\",\"750 ml\",\"2\",\"12\",\"\","
                           "\"Rack 2\",\"\",\"\",\"First/nimported\"\r\n"
                           "\"\",\"\",\"2016\",\"Dune Road\",\"Estate\",\"Riesling\",\"Made Up Valley\",\"\","
                           "\"White\",\"\",\"18.00\",\"\",\"\",\"\",\"\",\"\",\"\",\"750 ml\",\"6\",\"12\",\"\","
                           "\"Rack 3\",\"\",\"\",\"Second imported\"\r\n");
    }

    // Runs the operation in a child that ends itself at step `killAt` (1 = the first step of a
    // file write), or never with -1. Returns the child's exit status.
    int runChild(const Operation& op, int killAt) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            int code = kOpFailed;
            {
                auto p = start();
                if (op.startsOpen) p->store->OpenZozaze(cellars() + "Cellar.clr");
                int steps = 0;
                SetWriteStepHook([&steps, killAt](WriteStep, const std::string&) {
                    if (++steps == killAt) ::_exit(kKilled);
                });
                if (op.run(*p, cellars())) code = kFinished;
                SetWriteStepHook({});
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::optional<std::string> cellarBytes(const std::string& name) const {
        if (!FileExists(cellars() + name)) return std::nullopt;
        return ReadFileText(cellars() + name);
    }

    // Puts the starting cellar, its notes and nothing else back.
    void restore(const std::string& cellar, const std::vector<std::pair<std::string, std::string>>& notes,
                 const Operation& op) {
        for (const std::string& f : hiddenFiles(cellars()))
            ::unlink((cellars() + f).c_str());
        if (std::string(op.target) != "Cellar.clr") ::unlink((cellars() + op.target).c_str());
        WriteFileBytes(cellars() + "Cellar.clr", cellar);
        for (const char* folder : {"Cellar/", "Copy/", "Fresh/"}) {
            const std::string d = textDir() + folder;
            if (DIR* dd = ::opendir(d.c_str())) {
                std::vector<std::string> names;
                while (dirent* e = ::readdir(dd))
                    if (e->d_name[0] != '.' || std::string(e->d_name).size() > 2) names.push_back(e->d_name);
                ::closedir(dd);
                for (const std::string& n : names)
                    if (n != "." && n != "..") ::unlink((d + n).c_str());
            }
        }
        for (const auto& [path, text] : notes)
            WriteFileBytes(path, text);
    }

    static std::vector<std::pair<std::string, std::string>> notesFiles(const std::string& folder) {
        std::vector<std::pair<std::string, std::string>> out;
        if (DIR* d = ::opendir(folder.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] != '.') out.emplace_back(folder + e->d_name, ReadFileText(folder + e->d_name));
            ::closedir(d);
        }
        return out;
    }
};

TEST_P(CrashPointTest, EveryStepLeavesTheOldOrTheNewCellarThatOpensAndSavesAgain) {
    const Operation& op = GetParam();
    makeStartingCellar();
    const std::string before = ReadFileText(cellars() + "Cellar.clr");
    const auto notes = notesFiles(textDir() + "Cellar/");
    ASSERT_EQ(notes.size(), 2u);
    const std::string target = op.target;
    const std::optional<std::string> old = cellarBytes(target);

    // The whole operation once, for the new file and the number of steps.
    ASSERT_EQ(runChild(op, -1), kFinished);
    const std::optional<std::string> after = cellarBytes(target);
    ASSERT_TRUE(after.has_value());
    ASSERT_NE(after, old);
    const std::string targetNotes = textDir() + target.substr(0, target.find('.')) + "/";
    const auto notesAfter = notesFiles(targetNotes);

    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        restore(before, notes, op);
        const int status = runChild(op, killAt);
        if (status == kFinished) break;
        ASSERT_EQ(status, kKilled) << "step " << killAt;
        ++kills;
        SCOPED_TRACE(std::string(op.name) + ", killed at step " + std::to_string(killAt));

        const std::optional<std::string> now = cellarBytes(target);
        EXPECT_TRUE(now == old || now == after) << "a torn cellar: " << (now ? now->size() : 0) << " bytes";
        // A cellar on disk never names notes that are not there yet: once the new cellar is in
        // place, so is every notes file the whole operation wrote.
        if (now == after) {
            const auto notesNow = notesFiles(targetNotes);
            for (const auto& file : notesAfter)
                EXPECT_NE(std::find(notesNow.begin(), notesNow.end(), file), notesNow.end())
                    << file.first << " missing or different beside the new cellar";
        }
        // The cellar the operation started from is untouched unless it is the one written.
        if (target != "Cellar.clr") {
            EXPECT_EQ(ReadFileText(cellars() + "Cellar.clr"), before);
        }

        // Notes temporaries a kill left are cleared on the next open once they are old enough to
        // be nobody's write in progress.
        for (const char* folder : {"Cellar/", "Copy/", "Fresh/"})
            for (const std::string& f : hiddenFiles(textDir() + folder)) {
                const std::string p = textDir() + folder + f;
                const struct utimbuf old { 100, 100 };
                ::utime(p.c_str(), &old);
            }

        // The next open (of the file written when it is there) and a save succeed.
        const std::string reopen = now ? target : std::string("Cellar.clr");
        auto p = start();
        dialog.shown.clear();
        p->store->OpenZozaze(cellars() + reopen);
        ASSERT_TRUE(p->store->isOpen()) << (dialog.shown.empty() ? "" : dialog.shown[0].text);
        // Only the opened cellar's own temporaries go: another cellar's are its own business.
        for (const std::string& f : hiddenFiles(cellars()))
            EXPECT_FALSE(IsTemporaryNameOf(f, reopen)) << f << " left beside the cellar";
        const std::string notesFolder = textDir() + reopen.substr(0, reopen.find('.')) + "/";
        for (const std::string& f : hiddenFiles(notesFolder)) {
            ADD_FAILURE() << f << " left in " << notesFolder;
        }
        p->store->ZozazeModified = true;
        EXPECT_TRUE(p->store->SaveZozaze());
        EXPECT_TRUE(p->store->CloseZozaze());
        EXPECT_TRUE(dialog.shown.empty()) << dialog.shown[0].text;
        p->shutDown(0);
    }
    // Every file the operation writes has at least its create, write, rename and folder steps.
    EXPECT_GE(kills, 4) << op.name;
    RecordProperty("steps", kills);
}

const Operation kOperations[] = {
    {"save", "Cellar.clr", true,
     [](Program& p, const std::string&) {
         return p.workflows->UncorkWine(WineIdentity::Of(p.store->slot(1), 1)).saved;
     }},
    {"save_as", "Copy.clr", true,
     [](Program& p, const std::string& cellars) { return p.store->SaveZozazeAs(cellars + "Copy.clr"); }},
    {"create", "Fresh.clr", false,
     [](Program& p, const std::string& cellars) {
         p.store->CreateEmptyZozaze(cellars + "Fresh.clr");
         return p.store->isOpen();
     }},
    {"add", "Cellar.clr", true,
     [](Program& p, const std::string&) {
         AnswerNo no;
         const AddOutcome out = p.workflows->AddWineToZozaze(wineToAdd("Birch Hill", 2019, "New\nnotes"), no);
         return out.saved && out.changed();
     }},
    {"sort", "Cellar.clr", true,
     [](Program& p, const std::string&) {
         // As the tool sorts: the new order is saved at once.
         if (!p.workflows->SortZozazeBy(4)) return false;
         p.store->ZozazeModified = true;
         return p.store->SaveZozaze();
     }},
    {"import", "Cellar.clr", true,
     [](Program& p, const std::string& cellars) {
         bool saved = false;
         const ZozazeCsv::ImportResult r = p.workflows->ImportZozaze(cellars + "../wines.csv", saved);
         return saved && r.added == 2 && r.notesWritten;
     }},
};

INSTANTIATE_TEST_SUITE_P(Operations, CrashPointTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) { return info.param.name; });

} // namespace
