/*
 * Reads the machine's local time and formats dates and times as the program shows them.
 */
#include "Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

DateTime SystemClock::now() const {
    using namespace std::chrono;
    const auto tp = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(tp);
    std::tm local{};
    // localtime_r fills the caller's tm, so no static buffer is shared; tm counts years from 1900
    // and months from 0.
    localtime_r(&secs, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // std::tm has no milliseconds, so they come from the epoch count mod 1000.
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(tp.time_since_epoch()).count() % 1000);
    return t;
}

std::string ShortDateText(const DateTime& t) {
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1..12 falls back to Jan, so kMonths is never indexed out of range.
    const int m = (t.month >= 1 && t.month <= 12) ? t.month - 1 : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d %s %04d", t.day, kMonths[m], t.year);
    return buf;
}

std::string LongTimeText(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d.%02d", t.hour, t.minute, t.second);
    return buf;
}
