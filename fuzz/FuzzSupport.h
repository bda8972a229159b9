#pragma once
// What the fuzz targets share: an in-memory file that readers which take a path can open (no disk
// file per input), a quiet program core, and a check that stops the run like a sanitizer would.

#include "base/Clock.h"
#include "base/ErrorService.h"
#include "program/Program.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A file that lives in memory only (memfd); path() opens it like any file.
class MemoryFile {
public:
    explicit MemoryFile(const char* name);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    // Replaces the whole content.
    void set(const uint8_t* data, size_t size);
    void set(const std::string& bytes) { set(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }
    const std::string& path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

// Error dialogs counted, never shown.
class QuietErrors final : public ErrorDialog {
public:
    int shown = 0;
    int showError(const std::string&, int) override { return ++shown, 1; }
    void beep() override {}
};

// One program core per process, never started (no directories, no log), with default settings.
struct FuzzProgram {
    FixedClock clock{{2026, 3, 7, 10, 0, 0, 0}};
    QuietErrors dialog;
    Program program{clock};
    FuzzProgram();
    // Creates and opens an empty cellar in the program's folder in memory, the first time only:
    // the commands that add wines work on an open cellar. True when it is open.
    bool openEmptyCellar();
};
FuzzProgram& TheProgram();

// Ends the run with a report when a property the target checks does not hold.
[[noreturn]] void FuzzFail(const char* what);
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) FuzzFail(#cond);                                                                                  \
    } while (0)

// The tests' small reference library, compiled from its CSV sources once and kept in memory files
// that the program's paths name; details are in the seventh file.
struct MiniReference {
    MemoryFile label{"AUSLabl.dat"}, variety{"AUSType.dat"}, winery{"AusWiny.dat"}, region{"AusRegn.dat"},
        vintage{"AUSVint.dat"}, wine{"AUSwine.ref"}, details{"AusWine.hxt"};
    std::string bytes[7]; // the valid files, in that order
    MiniReference();
    MemoryFile& file(int i);
    // Puts every valid file back and points the program's paths at them.
    void restore(Program& program);
};
MiniReference& TheMiniReference();
