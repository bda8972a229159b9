#pragma once
// The slices of the environment that the reference library, the cellar store and the lists are
// given, instead of the whole environment: the paths, the settings field that names the open
// cellar, and what estimates and lists read (the settings' rates and limits, this year).

#include "base/YearByte.h"
#include "records/SettingsRecord.h"

#include <string>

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

// What value estimates and lists read: the rates, tolerance and list limits of the settings, and
// this year. It refers to the environment's own fields, which start-up fills and the Preferences
// page changes, so every reader sees the values of the moment.
struct EstimateContext {
    const SettingsRecord& settings;
    const int& currentYear;
    const YearByte& currentYearByte;
};

// The settings field naming the open cellar: the one part of the settings the store reads and sets.
class CellarPathSetting {
public:
    explicit CellarPathSetting(SettingsRecord& settings) : m_settings(settings) {}
    std::string get() const { return m_settings.currentCellar(); }
    void set(const std::string& path) { m_settings.setCurrentCellar(path); }

private:
    SettingsRecord& m_settings;
};
