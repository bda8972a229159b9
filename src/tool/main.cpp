// vintaro-tool: the cellar and reference commands of The Vintaro Zozaze on the command line. It
// starts the program's core in the program directory without its debug log, never writes the
// settings file, and reports errors on standard error. The commands that only read write nothing
// at all: no folders, no settings copy, no lock file.

#include "ReportLauncher.h"
#include "StderrErrorDialog.h"
#include "ToolOptions.h"
#include "VintaroTool.h"

#include "base/Clock.h"
#include "program/Program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The tool's own path: its directory is the program directory.
std::string executablePath(const char* argv0) {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return std::string(buffer, static_cast<size_t>(n));
    return argv0 ? argv0 : "vintaro-tool";
}

} // namespace

int main(int argc, char** argv) {
    ToolOptions options;
    const std::string usageError = ParseToolOptions(argc - 1, argv + 1, options);
    if (options.help) {
        std::fputs(ToolUsage().c_str(), stdout);
        return 0;
    }
    if (!usageError.empty()) {
        std::fprintf(stderr, "vintaro-tool: %s\n\n%s", usageError.c_str(), ToolUsage().c_str());
        return 2;
    }

#ifdef VINTARO_TOOL_LAUNCHES_REPORT
    if (options.command == "report") return RunReportTool(argv);
#endif

    SystemClock clock;
    Program program(clock);
    StderrErrorDialog dialog;
    std::string home = options.home;
    if (!home.empty() && home.back() != '/') home += '/';
    // A missing reference library is the program's concern; only the commands that use the
    // library report it, and as a warning.
    program.startUp(home.empty() ? executablePath(argv[0]) : home + "vintaro-tool",
                    Program::StartOptions{.debugLog = false, .readOnly = options.readOnly(), .mapReference = true});
    program.store->lockCellars = !options.readOnly();
    if ((options.command == "add" || options.command == "ref-list") && program.reference->wineCount() == 0)
        std::fprintf(stderr, "vintaro-tool: warning: the reference library in %sRef/ is empty\n",
                     program.env.paths.ProgramDir.c_str());
    program.errors.setDialog(&dialog);
    // The tool works on the cellars named on its command line, not on the program's last one.
    program.env.settings.setCurrentCellar("");

    bool ok;
    {
        VintaroTool tool(program, stdout);
        ok = tool.run(options);
        ok = tool.close() && ok;
    }
    // Output that could not be written (a full disk, a closed pipe) is a failed command, not a
    // list that merely looks short.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vintaro-tool: cannot write the output: %s\n", std::strerror(errno));
        ok = false;
    }
    return ok && dialog.reported == 0 ? 0 : 1;
}
