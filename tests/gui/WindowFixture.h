#pragma once
// The real main window over a temporary program directory that holds the shipped reference library,
// with scripted dialogs: the confirmation dialog and the file and printer dialogs record what they
// are asked and answer from a script; error reports are recorded instead of shown. The clock is
// fixed at 12 Dec 2026 10:00.
//
// The window's timer is stopped after FormCreate: tests run its ticks themselves (tick()).

#include "TestSupport.h"
#include "base/Clock.h"
#include "base/Confirm.h"
#include "program/Program.h"
#include "window/FileDialogs.h"
#include "window/ImportQuestion.h"
#include "window/MainForm.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class TWineFields;

// Records each question; answers from `answers` in order, then `otherwise`.
class ScriptedConfirm final : public ConfirmDialog {
public:
    std::vector<std::string> asked;
    std::deque<bool> answers;
    bool otherwise = true;

    bool Confirm(const std::string& message) override {
        asked.push_back(message);
        if (answers.empty()) return otherwise;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Records each file request; answers with the next scripted path ("" = cancelled).
class ScriptedFileDialogs final : public FileDialogs {
public:
    std::vector<FileDialogRequest> requests;
    std::deque<std::string> paths;
    bool printAnswer = false;
    int printDialogs = 0;
    int setupDialogs = 0;

    std::string chooseFile(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (paths.empty()) return {};
        std::string p = paths.front();
        paths.pop_front();
        return p;
    }
    bool PrintDialog() override {
        ++printDialogs;
        return printAnswer;
    }
    void PrintSetupDialog() override { ++setupDialogs; }
};

// Records each import question with its summary; may change the mapping first (`mappings`, one
// path a question, "" keeps it), then answers from `answers` in order, then `otherwise`.
class ScriptedImportQuestion final : public ImportQuestion {
public:
    struct Asked {
        std::string heading;
        std::string summary;
        std::string mapping;
        int wines = 0;
        long long bottles = 0;
        std::vector<ZozazeCsv::RefusedLine> refused;
    };
    std::vector<Asked> asked;
    std::deque<std::string> mappings;
    std::deque<bool> answers;
    bool otherwise = true;

    bool AskImport(ImportQuestionModel& model) override {
        if (!mappings.empty()) {
            const std::string m = mappings.front();
            mappings.pop_front();
            if (!m.empty()) model.setMapping(m == "-" ? std::string() : m);
        }
        const ImportPreview& p = model.preview();
        asked.push_back({model.heading(), ImportSummaryText(p), model.mappingPath(), p.wines, p.bottles, p.refused});
        bool a = otherwise;
        if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
        }
        return a && p.wines > 0; // Import is disabled when nothing can be added
    }
};

// A program directory: the executable's place, with Ref copied from the build's shipped library.
void CopyShippedReference(const std::string& programDir);
// The map pictures of the source tree into the program directory's Images (the Maps page reports a
// missing one).
void CopyMapPictures(const std::string& programDir);
// Writes a cellar file holding only a header (an empty cellar).
void WriteEmptyCellar(const std::string& path);

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // Starts the program in the directory (after the test has laid out what it needs), lets the
    // test change the settings as the settings file would give them, builds and shows the window
    // with the fakes and runs FormCreate; the timer is stopped again.
    void start(const std::function<void(SettingsRecord&)>& settings = {});
    // Runs n ticks of the window's timer.
    void tick(int n = 1);
    // Runs the timer until the loader has started, then lets it finish its steps.
    void runLoader();
    // Lets queued events run.
    static void processEvents();

    TWineFields& zozaze() const;
    TWineFields& reference() const;
    std::string status() const;
    // The cellar path in the program's Zozazes directory.
    std::string cellarPath(const std::string& name) const { return dir.path() + "Zozazes/" + name; }
    // Types text into an edit as the user would (each key a change).
    static void type(QLineEdit* edit, const QString& text);

    TempDir dir;
    FixedClock clock;
    Program program;
    RecordingErrorDialog errors;
    ScriptedConfirm confirm;
    ScriptedFileDialogs files;
    ScriptedImportQuestion importQuestion;
    std::unique_ptr<TMainForm> form;
};
