// The report command of the light vintaro-tool. Every other command is plain C++ over the core;
// only the printed reports need Qt, and linking Qt's libraries costs every call of the tool
// several milliseconds of loading and relocation before main even starts. So the tool itself
// links no Qt, and `report` runs vintaro-tool-report, the same tool with Qt, from the tool's own
// directory with the same arguments.

#include "ReportLauncher.h"
#include "VintaroTool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string selfDirectory() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    const std::string self(buffer, static_cast<size_t>(n));
    return self.substr(0, self.find_last_of('/') + 1);
}

} // namespace

int RunReportTool(char** argv) {
    const std::string helper = selfDirectory() + ReportToolName;
    ::execv(helper.c_str(), argv);
    std::fprintf(stderr, "vintaro-tool: cannot run %s: %s\n", helper.c_str(), std::strerror(errno));
    return 1;
}

bool VintaroTool::report(const std::string&, const ToolOptions&) {
    // main hands the command over before the program starts; nothing else calls this.
    std::fprintf(stderr, "vintaro-tool: the report command runs in %s\n", ReportToolName);
    return false;
}
