#pragma once
// Conversions and small helpers shared by every part of the program: number, money and year texts,
// prefix matching, the busy cursor. Their texts show up in grids, history lines, CSV files and the
// status line, so the exact forms are fixed here and nowhere else.
//
// Texts are Windows-1252 byte strings, as stored in records.

#include <cstdint>
#include <string>
#include <string_view>

class Clock;

// How the busy cursor is shown; the window installs the real one (an override cursor).
class CursorDisplay {
public:
    virtual ~CursorDisplay() = default;
    // Remember the cursor showing now and show the hourglass.
    virtual void showHourglass() = 0;
    // Show the remembered cursor again.
    virtual void restoreCursor() = 0;
};

// The nesting count of long operations. The hourglass shows while the count is above 0.
class BusyCursor {
public:
    void setDisplay(CursorDisplay* display) { m_display = display; }
    void BeginBusyCursor();
    void EndBusyCursor();
    // Drops every nesting level at once; the error service calls it before it shows a dialog.
    void ResetBusyCursor();
    int depth() const { return m_count; }

private:
    int m_count = 0;
    CursorDisplay* m_display = nullptr;
};

// The busy cursor around a long operation, ended however the operation ends.
class BusyScope {
public:
    explicit BusyScope(BusyCursor& busy) : m_busy(busy) { m_busy.BeginBusyCursor(); }
    ~BusyScope() { m_busy.EndBusyCursor(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyCursor& m_busy;
};

inline int IntMin(int a, int b) {
    return a < b ? a : b;
}
inline int IntMax(int a, int b) {
    return a > b ? a : b;
}

// b to the power e: 1 when e <= 0, 0 when b <= 0 or when the result is not a finite number.
float PowerOf(float e, float b);
// True when x - t*x < y < x + t*x.
bool WithinTolerance(float t, float x, float y);
// The calendar year of today, read at each call.
int YearOfToday(const Clock& clock);

// Number texts are cut to this many characters.
inline constexpr size_t NumberTextLimit = 11;
std::string IntText(int value);
std::string IntTextNA(int value);    // 0 gives "n/a"
std::string IntTextBlank(int value); // 0 gives empty text
// Reads a decimal number (sign, digits, point, exponent); "n/a" and empty text give 0; a text
// that stops at anything but "*" gives 0; values above 65535 become 65535; truncated toward zero.
int TextToInt(std::string_view text);
// Reads a decimal number at the start of text: optional sign, digits with an optional point and
// fraction, optional exponent. Returns how many characters were read (0 when there is no number).
size_t ScanDecimal(std::string_view text, double& out);

std::string MoneyTextPadded(float money);           // two decimals, right-aligned in at least 8 characters
std::string MoneyText(float money);                 // two decimals, no padding; 0 gives "n/a"
std::string DecimalText(int decimals, float value); // n decimals; 0 gives empty text
// Trimmed; "n/a" and empty give 0; "$" and "*" removed; a text that does not read whole gives 0.
float TextToMoney(std::string_view text);

// True when prefix is empty or text begins with it, ignoring letter case.
bool StartsWithText(std::string_view prefix, std::string_view text);
// The operating system's major and minor version, joined by ".".
std::string WindowsVersionText();
// Upper-case form of one Windows-1252 character.
char UpCaseChar(char c);
// Lower-case form of one Windows-1252 character.
char LowCaseChar(char c);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// For texts longer than one character: the first character and each one after a blank upper-cased.
std::string CapitalizeWords(std::string_view text);
inline std::string LineEnd() {
    return "\r\n";
}
// Each character XOR (its 1-based position mod 16); applying it twice gives the text back.
std::string ScrambleText(std::string_view text);
// Removes leading and trailing blanks and control characters.
std::string Trim(std::string_view text);
// The same, as a part of the text given.
std::string_view TrimView(std::string_view text);
