#include "Environment.h"

#include "DataDirs.h"

#include "base/Bytes.h"
#include "base/Clock.h"
#include "base/DebugLog.h"
#include "base/ErrorService.h"
#include "base/Usefull.h"
#include "records/ZozazeHeader.h"

#include <algorithm>

Environment::Environment(const Clock& clock, DebugLog& log, ErrorService& errors)
    : m_clock(clock), m_log(log), m_errors(errors) {}

void Environment::SetUpEnvironment(const std::string& executablePath, const std::string& programVersion, bool openLog,
                                   bool readOnly) {
    m_readOnly = readOnly;
    CurrentYear = m_clock.now().year;
    CurrentYearByte = YearToByte(CurrentYear);

    paths.ProgramDir = DirectoryOf(executablePath);
    if (paths.ProgramDir.empty()) paths.ProgramDir = "./";
    const DataDirs dirs = ChooseDataDirs(paths.ProgramDir);
    paths.DataDir = dirs.dataDir;
    paths.PerUser = dirs.perUser;
    const std::string& dir = paths.ProgramDir;
    const std::string& data = paths.DataDir;
    // Missing directories are made; one that exists or cannot be made is passed over here, and
    // the first file operation inside it reports its own failure. An install the user cannot
    // write to is left alone: its user's folders are made (and the sample cellar copied in on the
    // first run) instead.
    // A look at a cellar or the library (readOnly) leaves the folders as they are.
    if (!readOnly && dirs.perUser)
        PrepareUserData(dirs);
    else if (!readOnly)
        for (const char* sub : {"Zozazes", "Text", "Ref", "", "Images"})
            CreateDir(*sub ? dir + sub : dir);
    paths.ZozazesDir = data + "Zozazes/";
    paths.TextDir = data + "Text/";
    paths.RefDir = dir + "Ref/";
    paths.ImagesDir = dir + "Images/";
    paths.HelpFile = dir + "vintaro.hlp";

    paths.LogPath = data + "VINTARO.LOG";
    if (openLog) m_log.DebugLogOpen(paths.LogPath, executablePath, WindowsVersionText(), programVersion);

    const std::string& ref = paths.RefDir;
    paths.WineFile = FindFileNoCase(ref, "AUSwine.ref");
    paths.DetailsFile = FindFileNoCase(ref, "AusWine.hxt");
    paths.VintageFile = FindFileNoCase(ref, "AUSVint.dat");
    paths.LabelFile = FindFileNoCase(ref, "AUSLabl.dat");
    paths.VarietyFile = FindFileNoCase(ref, "AUSType.dat");
    paths.WineryFile = FindFileNoCase(ref, "AusWiny.dat");
    paths.RegionFile = FindFileNoCase(ref, "AusRegn.dat");
    paths.SettingsPath = FindFileNoCase(data, "Vintaro.reg");

    LoadSettings();
}

void Environment::DefaultSettings() {
    SettingsRecord& s = settings;
    s.bytes.fill(0);
    bytes::setStr(s.bytes.data(), 0, 10, "Register");
    bytes::setU16(s.bytes.data(), 11, SettingsRecordSize);
    bytes::setU16(s.bytes.data(), 13, 0);
    bytes::setU16(s.bytes.data(), 15, SettingsRecordSize);
    ZozazeHeader blank;
    blank.InitZozazeHeader();
    bytes::setStr(s.bytes.data(), 45, 80, blank.notice());
    for (int c = 0; c < ColumnWidthCount; ++c)
        s.setColumnWidth(c, 40);
    constexpr int32_t kWidths[12] = {48, 32, 32, 40, 96, 96, 96, 96, 32, 32, 32, 32};
    for (int c = 0; c < 12; ++c)
        s.setColumnWidth(c, kWidths[c]);
    s.setCurrentCellar("");
    constexpr double kRates[5] = {0.07, 0.03, 0.05, 0.02, 0.20};
    for (int r = 1; r <= 5; ++r)
        s.setRate(r, kRates[r - 1]);
    s.setListLimit(999);
    s.setLastPage(1);
    s.defaultPrintFlags();
    s.defaultDisplayPreferences();
    s.setCurrentCellar(paths.ZozazesDir + SampleZozazeName);
}

namespace {

// The name part of a stored path; stored paths may come from a system that used "\".
std::string storedFileName(const std::string& path) {
    const size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

} // namespace

void Environment::LoadSettings() {
    IoStatus io;
    BinaryFile file;
    if (!file.openRead(paths.SettingsPath, io)) {
        // First run (or a settings file we cannot read): defaults, and a copy of them in Ref. An
        // install's Ref belongs to the system and is not the user's to write: no copy there.
        DefaultSettings();
        if (!paths.PerUser && !m_readOnly) {
            settings.setCurrentCellar(SampleZozazeName);
            const std::string copyPath = FindFileNoCase(paths.RefDir, FileNameOf(paths.SettingsPath));
            SaveFile copy(copyPath, writeFaults);
            IoStatus created;
            copy.open(created);
            if (m_errors.ReportIOError(created, ErrCannotOpen, "Cannot create Register file")) {
                IoStatus written;
                if (copy.write(settings.bytes.data(), settings.bytes.size(), written)) copy.commit(written);
                m_errors.ReportIOError(written, ErrNone, "Cannot write register file");
            }
        }
        settings.setCurrentCellar(paths.ZozazesDir + SampleZozazeName);
        return;
    }

    SettingsRecord read;
    const size_t got = file.read(read.bytes.data(), read.bytes.size(), io);
    if (got == SettingsRecordSize && io.pending() == 0)
        settings = read;
    else
        DefaultSettings();
    if (LowerCase(storedFileName(settings.currentCellar())) == "sample zozaze.clr") {
        // The sample cellar stands for "no choices made yet": start from the defaults again, but
        // keep the reserved bytes, which we never interpret.
        std::array<uint8_t, SettingsReservedSize> reserved;
        std::copy_n(settings.bytes.begin() + SettingsReservedOffset, SettingsReservedSize, reserved.begin());
        DefaultSettings();
        std::copy(reserved.begin(), reserved.end(), settings.bytes.begin() + SettingsReservedOffset);
    }
    file.close();
}

void Environment::SaveSettings() {
    SaveFile file(paths.SettingsPath, writeFaults);
    IoStatus created;
    file.open(created);
    if (!m_errors.ReportIOError(created, ErrCannotOpen, "Cannot create Register file")) return;
    IoStatus written;
    if (file.write(settings.bytes.data(), settings.bytes.size(), written)) file.commit(written);
    m_errors.ReportIOError(written, ErrNone, "Cannot write register file");
}
