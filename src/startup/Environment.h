#pragma once
// The program's paths, the settings record and the values fixed at start-up (current year, the
// cellar header template). Built once by SetUpEnvironment; the settings are loaded then and written
// back at exit. What the program writes lives below DataDir, which is the program directory itself
// or, for an install the user cannot write to, a folder of the user's own (see DataDirs).

#include "records/SettingsRecord.h"
#include "base/FileIo.h"
#include "base/YearByte.h"
#include "records/ZozazeHeader.h"

#include <array>
#include <string>

class Clock;
class DebugLog;
class ErrorService;

inline constexpr const char* AppTitle = "The Vintaro Zozaze";

struct Paths {
    // Directories end in "/". RefDir, ImagesDir and HelpFile are below ProgramDir; ZozazesDir,
    // TextDir, SettingsPath and LogPath below DataDir.
    std::string ProgramDir, DataDir, ZozazesDir, TextDir, RefDir, ImagesDir;
    // DataDir is the user's own folder, not the program directory.
    bool PerUser = false;
    // Data files, found in their directories without regard to letter case.
    std::string WineFile, DetailsFile, VintageFile, LabelFile, VarietyFile, WineryFile, RegionFile;
    std::string SettingsPath;
    std::string HelpFile;
    std::string LogPath;
    // Wine-notes file names are NotesPrefix + four digits + NotesSuffix.
    static constexpr const char* NotesPrefix = "Wine";
    static constexpr const char* NotesSuffix = ".txt";
};

class Environment {
public:
    Environment(const Clock& clock, DebugLog& log, ErrorService& errors);

    // Builds the paths from the running program's full path, creates the directories, opens the
    // debug log (unless openLog is false: the command-line tool leaves the program's log alone),
    // fills the cellar header template and loads the settings. With readOnly (the tool's commands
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
    ZozazeHeader headerTemplate;
    int CurrentYear = 0;
    YearByte CurrentYearByte = NoYear;
    // The vintage record the Wine Reference page looks vintages up with.
    std::array<uint8_t, 8> vintageLookup{};
    // Tests set this to make the settings save fail.
    const WriteFaults* writeFaults = nullptr;

private:
    const Clock& m_clock;
    bool m_readOnly = false;
    DebugLog& m_log;
    ErrorService& m_errors;
};
