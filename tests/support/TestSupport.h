#pragma once
// Recording fakes for the core's interfaces, and a temporary program directory per test.

#include "base/ErrorService.h"
#include "base/Usefull.h"

#include <cstdlib>
#include <string>
#include <vector>

// Records every error dialog instead of showing it.
class RecordingErrorDialog : public ErrorDialog {
public:
    struct Shown {
        std::string text;
        int helpContext;
    };
    std::vector<Shown> shown;
    int beeps = 0;

    int showError(const std::string& text, int helpContext) override {
        shown.push_back({text, helpContext});
        return 1;
    }
    void beep() override { ++beeps; }
};

class RecordingCursor : public CursorDisplay {
public:
    int hourglassShown = 0;
    int restored = 0;
    void showHourglass() override { ++hourglassShown; }
    void restoreCursor() override { ++restored; }
};

// Sets (or with nullptr removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_had ? ::setenv(m_name.c_str(), m_old.c_str(), 1) : ::unsetenv(m_name.c_str()); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name, m_old;
    bool m_had = false;
};

// A fresh directory under the system's temporary directory, removed with everything in it when the
// object goes. path() ends in "/".
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string ReadFileText(const std::string& path);

// A command-line run of the built tool: its exit status, standard output and standard error.
struct ToolRun {
    int status = -1;
    std::string out, err;
};
// The argument in single quotes for the shell, quotes inside it escaped.
std::string ShellQuoted(const std::string& arg);
// Runs `tool --home HOME ARGS...`; its standard error goes to stderrPath and is read back from there.
ToolRun RunTool(const std::string& tool, const std::string& home, const std::vector<std::string>& args,
                const std::string& stderrPath);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The lines of a CR LF text file, without their line ends.
std::vector<std::string> ReadLines(const std::string& path);
long long FileSize(const std::string& path);
