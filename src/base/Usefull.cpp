#include "Usefull.h"

#include "Clock.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/utsname.h>

void BusyCursor::BeginBusyCursor() {
    if (m_count == 0 && m_display) m_display->showHourglass();
    ++m_count;
}

void BusyCursor::EndBusyCursor() {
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
    const double r = std::exp(static_cast<double>(e) * std::log(static_cast<double>(b)));
    if (!std::isfinite(r) || r > 3.4e38) return 0.0f;
    return static_cast<float>(r);
}

bool WithinTolerance(float t, float x, float y) {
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
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    out = std::strtod(std::string(s.substr(0, i)).c_str(), nullptr);
    return i;
}

namespace {

bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlankOrControl(text[b]))
        ++b;
    while (e > b && isBlankOrControl(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

int TextToInt(std::string_view text) {
    if (text.empty() || text == "n/a") return 0;
    size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    const std::string_view body = text.substr(start);
    double value = 0;
    const size_t used = ScanDecimal(body, value);
    if (used == 0) return 0;
    if (used < body.size() && body[used] != '*') return 0;
    if (value > 65535.0) return 65535;
    if (value < -2147483648.0) return INT32_MIN;
    return static_cast<int>(std::trunc(value));
}

namespace {

std::string fixed(int decimals, float value, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, static_cast<double>(value));
    // A number text is at most 11 characters; a longer one is cut.
    std::string text(buf);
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
    if (value == 0.0f) return {};
    return fixed(decimals < 0 ? 0 : decimals, value, 0);
}

float TextToMoney(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed == "n/a") return 0.0f;
    std::string cleaned;
    for (char c : trimmed)
        if (c != '$' && c != '*') cleaned += c;
    double value = 0;
    if (ScanDecimal(cleaned, value) != cleaned.size()) return 0.0f;
    if (!std::isfinite(value) || std::fabs(value) > 3.4e38) return 0.0f;
    return static_cast<float>(value);
}

char UpCaseChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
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
