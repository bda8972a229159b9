/*
 * Implements the shared helpers: the nesting busy cursor, locale-independent number and money
 * parsing and formatting, Windows-1252 case mapping and small text tools. ScanDecimal finds how
 * long a number is and decimalValue turns that prefix into a double; TextToInt and TextToMoney add
 * the program's rules for "n/a", "*", "$" and ranges, and fixed pads and cuts every number text.
 */
#include "Usefull.h"

#include "Clock.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/utsname.h>

// The hourglass is shown only on the step from 0 to 1, so nested operations show it once.
void BusyCursor::BeginBusyCursor() {
    if (m_count == 0 && m_display) m_display->showHourglass();
    ++m_count;
}

void BusyCursor::EndBusyCursor() {
    // An End without a Begin, or one after ResetBusyCursor, leaves the count at 0, so a BusyScope
    // ending after a reset does nothing.
    if (m_count <= 0) return;
    if (--m_count == 0 && m_display) m_display->restoreCursor();
}

void BusyCursor::ResetBusyCursor() {
    if (m_count <= 0) return;
    if (m_display) m_display->restoreCursor();
    m_count = 0;
}

float PowerOf(float e, float b) {
    if (e <= 0.0f) return 1.0f;
    if (b <= 0.0f) return 0.0f;
    // Computed in double as exp(e * ln b): PowerOf(2, 3) gives 9. Results above the float range
    // also give 0.
    const double r = std::exp(static_cast<double>(e) * std::log(static_cast<double>(b)));
    if (!std::isfinite(r) || r > 3.4e38) return 0.0f;
    return static_cast<float>(r);
}

bool WithinTolerance(float t, float x, float y) {
    // Both bounds are strict: with t = 0.1 and x = 100, y = 90 and y = 110 give false, y = 90.5
    // gives true.
    return x - t * x < y && y < x + t * x;
}

int YearOfToday(const Clock& clock) {
    return clock.now().year;
}

std::string IntText(int value) {
    return std::to_string(value); // at most 11 characters ("-2147483648")
}

std::string IntTextNA(int value) {
    return value == 0 ? "n/a" : IntText(value);
}

std::string IntTextBlank(int value) {
    return value == 0 ? std::string() : IntText(value);
}

namespace {

// The value of a decimal number text ([sign] digits [. digits] [e [sign] digits]), rounded to the
// nearest double. Read the same in every locale: a comma never stands for the decimal point, and
// the window's system locale cannot change what a price reads as.
double decimalValue(std::string_view number) {
    // The sign is taken off before both paths, since from_chars reads no leading "+", and put back
    // on the result.
    const bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '+' || number[0] == '-')) number.remove_prefix(1);
    // Most numbers are a few digits with a point and no exponent ("12.50", "2018"): their digits
    // as a whole number below 2^53 and a power of ten up to 10^22 are both exact doubles, so one
    // division rounds as correctly as a full conversion.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (number.size() <= 16) {
        uint64_t digits = 0;
        int decimals = -1; // -1 until the point
        bool plain = !number.empty();
        for (const char c : number) {
            if (c >= '0' && c <= '9') {
                digits = digits * 10 + static_cast<uint64_t>(c - '0');
                if (decimals >= 0) ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                plain = false;
                break;
            }
        }
        // "12.50" gives digits 1250 and decimals 2, so 1250 / 1e2 = 12.5; any other character,
        // such as an exponent, falls through to from_chars.
        if (plain && digits < (uint64_t{1} << 53)) {
            const double value = static_cast<double>(digits) / kPowersOfTen[std::max(decimals, 0)];
            return negative ? -value : value;
        }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity and too small zero, as strtod gives them: the position of the
        // first significant digit decides which.
        const size_t point = std::min(number.find('.'), number.find_first_of("eE"));
        const size_t expAt = number.find_first_of("eE");
        const size_t firstDigit = number.find_first_of("123456789");
        long long exponent = 0;
        if (expAt != std::string_view::npos) {
            std::string_view e = number.substr(expAt + 1);
            const bool down = !e.empty() && e[0] == '-';
            if (!e.empty() && (e[0] == '+' || e[0] == '-')) e.remove_prefix(1);
            // The exponent is capped at 10^9 so its digits cannot overflow the sum.
            for (const char c : e)
                exponent = std::min<long long>(exponent * 10 + (c - '0'), 1000000000);
            if (down) exponent = -exponent;
        }
        const size_t intEnd = point == std::string_view::npos ? number.size() : point;
        // "0.001e-400" has its point at 1 and first significant digit at 4, giving -400 - 2 = -402
        // and so 0; "1e400" gives 400 + 1 = 401 and so infinity.
        const long long magnitude = exponent + (firstDigit < intEnd ? static_cast<long long>(intEnd - firstDigit)
                                                                    : -static_cast<long long>(firstDigit - intEnd - 1));
        value = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

} // namespace

size_t ScanDecimal(std::string_view s, double& out) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    // A sign or point with no digit is no number; the exponent is looked at only after this check.
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j, ++expDigits;
        // An "e" with no digits after it is not read: "5e" reads 1 character, "3.5e+x" reads 3.
        if (expDigits > 0) i = j;
    }
    out = decimalValue(s.substr(0, i));
    return i;
}

namespace {

bool isBlankOrControl(char c) {
    // Every byte up to the blank counts, control characters included; bytes 0x80 and above never
    // do, since the char is compared unsigned.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::string_view TrimView(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlankOrControl(text[b]))
        ++b;
    while (e > b && isBlankOrControl(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

int TextToInt(std::string_view text) {
    if (text.empty() || text == "n/a") return 0;
    size_t start = 0;
    // Only blanks are skipped in front, not other control characters, and nothing is skipped at
    // the end.
    while (start < text.size() && text[start] == ' ')
        ++start;
    const std::string_view body = text.substr(start);
    double value = 0;
    const size_t used = ScanDecimal(body, value);
    if (used == 0) return 0;
    // A "*" may follow with anything after it: "12*" and "12*x" both give 12, while "12x" gives 0.
    if (used < body.size() && body[used] != '*') return 0;
    if (value > 65535.0) return 65535;
    if (value < -2147483648.0) return INT32_MIN;
    // Truncation goes toward zero: "-3.9" gives -3, "7.99" gives 7.
    return static_cast<int>(std::trunc(value));
}

namespace {

// `decimals` places after the point, right-aligned in `width`, with a point in every locale.
std::string fixed(int decimals, float value, int width) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed,
                                         std::min(decimals, 20));
    // When to_chars fails the text starts empty and ends up holding only padding.
    std::string text(buf, ec == std::errc() ? end : buf);
    // MoneyTextPadded(3.5f) gives "    3.50": four blanks bring the four characters to eight.
    if (text.size() < static_cast<size_t>(width)) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    // A number text is at most 11 characters; a longer one is cut.
    if (text.size() > NumberTextLimit) text.resize(NumberTextLimit);
    return text;
}

} // namespace

std::string MoneyTextPadded(float money) {
    return fixed(2, money, 8);
}

std::string MoneyText(float money) {
    if (money == 0.0f) return "n/a";
    return fixed(2, money, 0);
}

std::string DecimalText(int decimals, float value) {
    // Zero, -0.0f included, gives empty text; a negative decimals count is read as 0.
    if (value == 0.0f) return {};
    return fixed(decimals < 0 ? 0 : decimals, value, 0);
}

float TextToMoney(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed == "n/a") return 0.0f;
    std::string cleaned;
    // "$" and "*" are removed wherever they stand, not only at the ends: "$1*2" reads as 12.
    for (char c : trimmed)
        if (c != '$' && c != '*') cleaned += c;
    double value = 0;
    // The whole cleaned text must be one number: "1,200" reads 1 character of 5 and so gives 0.
    if (ScanDecimal(cleaned, value) != cleaned.size()) return 0.0f;
    if (!std::isfinite(value) || std::fabs(value) > 3.4e38) return 0.0f;
    return static_cast<float>(value);
}

char UpCaseChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // Besides ASCII, bytes 0xE0 to 0xFE except 0xF7 move down 32, and four bytes outside that
    // range map one to one; LowCaseChar uses the same pairs in reverse, so the two functions undo
    // each other on these bytes.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
    case 0x9A:
        return static_cast<char>(0x8A);
    case 0x9C:
        return static_cast<char>(0x8C);
    case 0x9E:
        return static_cast<char>(0x8E);
    case 0xFF:
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

char LowCaseChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpCaseChar(c);
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowCaseChar(c);
    return out;
}

bool StartsWithText(std::string_view prefix, std::string_view text) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (UpCaseChar(prefix[i]) != UpCaseChar(text[i])) return false;
    return true;
}

std::string WindowsVersionText() {
    utsname u{};
    if (uname(&u) != 0) return "0.0";
    // The release reads like "6.1.0-18-amd64": keep its first two numbers.
    int major = 0, minor = 0;
    // Numbers sscanf cannot read stay 0: a release of "6" gives "6.0".
    std::sscanf(u.release, "%d.%d", &major, &minor);
    return IntText(major) + "." + IntText(minor);
}

std::string CapitalizeWords(std::string_view text) {
    std::string out(text);
    if (out.size() <= 1) return out;
    for (size_t i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == ' ') out[i] = UpCaseChar(out[i]);
    return out;
}

std::string ScrambleText(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ ((i + 1) % 16));
    return out;
}
