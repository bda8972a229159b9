#pragma once
// Every module's state, in one object per run. Members are constructed in the order the modules
// start up and destroyed in reverse, so the object's lifetime is the program's start and stop order.
// Tests create a fresh Program (with a fixed clock) for each case.

#include "base/DebugLog.h"
#include "base/ErrorService.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"
#include "reference/WineryDetails.h"
#include "services/Undo.h"
#include "startup/Environment.h"
#include "store/ZozazeCsv.h"
#include "store/ZozazeLists.h"
#include "store/ZozazeStore.h"
#include "store/ZozazeWorkflows.h"

#include <memory>
#include <string>

class Clock;

class Program {
public:
    explicit Program(const Clock& clock);

    struct StartOptions {
        bool debugLog = true;      // the command-line tool leaves the program's debug log alone
        bool readOnly = false;     // the tool's commands that only read write nothing at all
        bool mapReference = false; // the tool maps the library files instead of reading them
    };
    // The start-up module: paths, directories, debug log, settings (and later the reference data).
    void startUp(const std::string& executablePath, StartOptions options);
    void startUp(const std::string& executablePath) { startUp(executablePath, StartOptions{}); }
    // The finalisation steps in reverse order of start-up (the open cellar saved and closed, the
    // settings written), then the debug log's exit line. Closing the cellar before the log's last
    // line means a failed save at exit is still in the log.
    void shutDown(int exitCode);

    const Clock& clock;
    ErrorService errors;
    DebugLog log;
    BusyCursor busy;
    Environment env;
    // About 1 MB of fixed tables, so it lives on the heap.
    std::unique_ptr<ReferenceDatabase> reference;
    WineryDetailsReader details;
    std::unique_ptr<ZozazeStore> store;
    std::unique_ptr<UndoStore> undo;
    std::unique_ptr<ZozazeLists> lists;
    std::unique_ptr<ZozazeCsv> csv;
    // The daily work on the cellar, shared by the window and the command-line tool.
    std::unique_ptr<ZozazeWorkflows> workflows;

private:
    // Wine-notes files are read whole through the details reader, as every text file is.
    class NotesReader final : public TextFileReader {
    public:
        explicit NotesReader(WineryDetailsReader& details) : m_details(details) {}
        std::string readTextFile(const std::string& path) override;

    private:
        WineryDetailsReader& m_details;
    };
    NotesReader m_notesReader{details};
    bool m_started = false;
};
