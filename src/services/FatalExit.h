#pragma once
// The debug log's exit line when the program does not end normally: a fatal signal (a crash) or an
// uncaught exception (a run-time error) still leaves "terminated exitCode N, errorAddr N" as the
// log's last line, with the code the process ends with (128 + the signal, or RuntimeErrorExitCode)
// and, for a crash, the faulting address. The line is written from the signal handler with plain
// system calls only; the process then ends as it would have without the handler.

#include <string>

namespace FatalExit {

// The exit code of an uncaught exception.
inline constexpr int RuntimeErrorExitCode = 217;

// Installs the handlers (once) and makes them write to `logPath`, stamping lines with the local
// time as it is now offset from UTC.
void Arm(const std::string& logPath);
// After the normal exit line: nothing more is written.
void Disarm();

} // namespace FatalExit
