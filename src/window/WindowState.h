#pragma once
// The main window's own state, without any widget: the current page, the status text of each page,
// the states of the Zozaze and Wine Reference pages, the two re-entrancy guards and the timer's
// countdowns. Plain C++ so that tests can drive the countdowns and guards tick by tick.

#include <array>
#include <cstdint>
#include <string>

// The details panel of the Zozaze page.
enum class ZozazeState : uint8_t {
    None = 0,     // nothing selected: the fields filter the cellar list
    Selected = 1, // a stock record is shown unchanged
    Modified = 2, // the shown record was edited
    Sorting = 3,  // only for an instant while the cellar is sorted
};

// The add-wine panel of the Wine Reference page.
enum class AddWineState : uint8_t {
    None = 0,      // nothing to add
    Displayed = 1, // a wine is shown and has not been added
    Saved = 2,     // the shown wine was just added
};

// A re-entrancy counter. Entering succeeds only when nobody is inside; it is always left again,
// whether entering succeeded or not, so nested attempts balance out.
class GuardCounter {
public:
    bool enter() { return m_count++ == 0; }
    void leave() { --m_count; }
    int value() const { return m_count; }

private:
    int m_count = 0;
};

// Enters a guard for the lifetime of the scope and leaves it on every way out.
class GuardScope {
public:
    explicit GuardScope(GuardCounter& guard) : m_guard(guard), m_entered(guard.enter()) {}
    ~GuardScope() { m_guard.leave(); }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;
    bool entered() const { return m_entered; }
    explicit operator bool() const { return m_entered; }

private:
    GuardCounter& m_guard;
    bool m_entered;
};

// What one 100 ms tick of the window's timer has become due.
struct TimerWork {
    bool startLoader = false; // the start-up countdown reached 1
    bool refresh = false;     // the refresh countdown reached 2: re-list the current page
};

class WindowState {
public:
    static constexpr int PageCount = 7;
    // Start values of the countdowns: the loader starts on the third tick after creation; a change
    // re-lists on the third tick, or on the fifth when another change restarted the count.
    static constexpr int StartupTicks = 4;
    static constexpr int RefreshTicks = 5;
    static constexpr int RefreshRestartTicks = 7;
    // The Wine Reference value field waits longer: typing a price takes more keystrokes.
    static constexpr int ValueRefreshTicks = 10;

    // -1 until the page-change routine has run for the first time.
    int CurrentPage = -1;
    // The status text of each page (Windows-1252), shown when its page is current.
    std::array<std::string, PageCount> PageStatusTexts;
    // Whether each page's list has been built since start (or since its content was replaced).
    std::array<bool, PageCount> PageListed{};
    ZozazeState ZozazePageState = ZozazeState::None;
    AddWineState AddWinePageState = AddWineState::None;
    GuardCounter EditGuard;
    GuardCounter ResizeGuard;
    // Above 0 while a modal question of the window is open: the timer's deferred work waits, so
    // nothing re-lists (and replaces the lists' buffers) behind the question.
    GuardCounter ModalQuestion;
    int StartupCountdown = 0;
    int RefreshCountdown = 0;

    static bool validPage(int page) { return page >= 0 && page < PageCount; }

    // Stores a page's status text; true when that page is current, so the line must show it now.
    bool setPageStatus(const std::string& text, int page);
    std::string pageStatus(int page) const;

    // A selection field changed: re-list the current page shortly after the typing stops. Does
    // nothing while code that fills fields holds the edit guard more than once.
    void ScheduleRefresh();
    // One timer tick: counts both countdowns down and says what became due.
    TimerWork tick();
};
