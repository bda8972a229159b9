#pragma once
// The program's paths, the settings record and the values fixed at start-up (the current year).
// Built once by SetUpEnvironment; the settings are loaded then and written back at exit. What the
// program writes lives below DataDir, which is the program directory itself or, for an install the
// user cannot write to, a folder of the user's own (see DataDirs).

#include "base/FileIo.h"
#include "base/YearByte.h"
#include "records/SettingsRecord.h"
#include "startup/Contexts.h"

#include <string>

class Clock;
class DebugLog;
class ErrorService;

class Environment {
public:
    Environment(const Clock& clock, DebugLog& log, ErrorService& errors);

    // Builds the paths from the running program's full path, creates the directories, opens the
    // debug log (unless openLog is false: the command-line tool leaves the program's log alone),
    // and loads the settings. With readOnly (the tool's commands
    // that only read) nothing at all is written: no directory is made and a missing settings file
    // gives the defaults without the first run's copy in Ref.
    void SetUpEnvironment(const std::string& executablePath, const std::string& programVersion, bool openLog = true,
                          bool readOnly = false);
    void LoadSettings();
    void DefaultSettings();
    // Writes the settings file whole; the old file stays intact when the write fails.
    void SaveSettings();

    Paths paths;
    SettingsRecord settings;
    int CurrentYear = 0;
    YearByte CurrentYearByte = NoYear;
    // The slices the reference library, the lists and the store are given.
    EstimateContext estimate() const { return {settings, CurrentYear, CurrentYearByte}; }
    CellarPathSetting cellarPath() { return CellarPathSetting(settings); }

    // Tests set this to make the settings save fail.
    const WriteFaults* writeFaults = nullptr;

private:
    const Clock& m_clock;
    bool m_readOnly = false;
    DebugLog& m_log;
    ErrorService& m_errors;
};
