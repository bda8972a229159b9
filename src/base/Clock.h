#pragma once
// The one source of "now" for the program: history dates, the current year and the debug log's
// stamps all read it, so tests can fix the date and time.

#include <string>

struct DateTime {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// Local wall-clock time of the machine.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

// A clock that shows whatever a test sets.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t = {}) : m_now(t) {}
    DateTime now() const override { return m_now; }
    void set(DateTime t) { m_now = t; }

private:
    DateTime m_now;
};

// The short date format of the program: "dd mmm yyyy", for example "07 Mar 2026".
std::string ShortDateText(const DateTime& t);
// The long time format "hh:nn.ss": hours and minutes joined by ":", minutes and seconds by ".".
std::string LongTimeText(const DateTime& t);
