/*
 * Stores each page's status text and turns every timer tick into due work. Each tick lowers both
 * countdowns by one, and reports work only on the tick a countdown lands on its trigger value.
 */
#include "WindowState.h"

bool WindowState::setPageStatus(const std::string& text, int page) {
    if (!validPage(page)) return false;
    PageStatusTexts[static_cast<size_t>(page)] = text;
    return page == CurrentPage;
}

std::string WindowState::pageStatus(int page) const {
    return validPage(page) ? PageStatusTexts[static_cast<size_t>(page)] : std::string();
}

void WindowState::ScheduleRefresh() {
    if (EditGuard.value() >= 2) return;
    // A countdown that is still running restarts from the longer value, so steady typing keeps
    // pushing the re-listing back.
    RefreshCountdown = RefreshCountdown > 0 ? RefreshRestartTicks : RefreshTicks;
}

TimerWork WindowState::tick() {
    TimerWork work;
    if (StartupCountdown > 0) {
        --StartupCountdown;
        work.startLoader = StartupCountdown == 1;
    }
    if (RefreshCountdown > 0) {
        --RefreshCountdown;
        work.refresh = RefreshCountdown == 2;
    }
    return work;
}
