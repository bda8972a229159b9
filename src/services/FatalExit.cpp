#include "FatalExit.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

char g_path[4096];
std::atomic<bool> g_armed{false};
long g_utcOffset = 0; // seconds east of UTC, taken when armed (localtime is not signal-safe)
char g_altStack[64 * 1024];

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Appends the decimal digits of v (at least `width` of them) at p; returns the end.
char* putNumber(char* p, unsigned long v, int width = 1) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < width)
        digits[n++] = '0';
    while (n > 0)
        *p++ = digits[--n];
    return p;
}

char* putText(char* p, const char* text) {
    const size_t n = std::strlen(text);
    std::memcpy(p, text, n);
    return p + n;
}

// The log's exit line, stamped as every line is ("hh:nn.ss.mmm" and a tab), written with
// async-signal-safe calls only. Writes once.
void writeExitLine(int exitCode, unsigned long errorAddr) {
    if (!g_armed.exchange(false)) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long local = static_cast<long>(now.tv_sec % 86400) + g_utcOffset + 86400;
    const long day = local % 86400;
    char line[160];
    char* p = line;
    // A line may have been cut half-way by the crash: the exit line starts on a line of its own.
    p = putText(p, "\r\n");
    p = putNumber(p, static_cast<unsigned long>(day / 3600), 2);
    *p++ = ':';
    p = putNumber(p, static_cast<unsigned long>(day / 60 % 60), 2);
    *p++ = '.';
    p = putNumber(p, static_cast<unsigned long>(day % 60), 2);
    *p++ = '.';
    p = putNumber(p, static_cast<unsigned long>(now.tv_nsec / 1000000));
    *p++ = '\t';
    p = putText(p, "terminated exitCode ");
    p = putNumber(p, static_cast<unsigned long>(exitCode));
    p = putText(p, ", errorAddr ");
    p = putNumber(p, errorAddr);
    p = putText(p, "\r\n");
    const int fd = ::open(g_path, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;
    // The leading line break only when the log does not already end with one.
    char last[2] = {0, 0};
    const off_t size = ::lseek(fd, 0, SEEK_END);
    bool atLineStart = size <= 0;
    if (size >= 2) {
        const int rfd = ::open(g_path, O_RDONLY | O_CLOEXEC);
        if (rfd >= 0) {
            atLineStart = ::pread(rfd, last, 2, size - 2) == 2 && last[0] == '\r' && last[1] == '\n';
            ::close(rfd);
        }
    }
    const char* from = atLineStart ? line + 2 : line;
    [[maybe_unused]] const ssize_t w = ::write(fd, from, static_cast<size_t>(p - from));
    ::close(fd);
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
    const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
    // Only a fault the kernel raised has an address; a signal sent by a process has none.
    writeExitLine(128 + sig, fault && info && info->si_code > 0 ? reinterpret_cast<unsigned long>(info->si_addr) : 0);
    // The handler was one-shot (SA_RESETHAND): the signal again ends the process as usual.
    ::raise(sig);
}

void onTerminate() {
    writeExitLine(FatalExit::RuntimeErrorExitCode, 0);
    ::_exit(FatalExit::RuntimeErrorExitCode);
}

void install() {
    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    ::sigaltstack(&ss, nullptr); // so that a stack overflow can still be reported
    struct sigaction sa {};
    sa.sa_sigaction = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    for (int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
    std::set_terminate(onTerminate);
}

} // namespace

namespace FatalExit {

void Arm(const std::string& logPath) {
    static const bool installed = (install(), true);
    (void)installed;
    if (logPath.empty() || logPath.size() >= sizeof g_path) return;
    std::memcpy(g_path, logPath.c_str(), logPath.size() + 1);
    const time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    g_utcOffset = local.tm_gmtoff;
    g_armed = true;
}

void Disarm() {
    g_armed = false;
}

} // namespace FatalExit
