/*
 * Compiles the four CSV sources of the reference library into a Library held in memory.
 * Compiler::run first loads regions.csv, wineries.csv, wines.csv and vintages.csv and checks their
 * headers. It then reads them in that order, because each names entries of the one before:
 * wineries name regions, wines name wineries, and vintages name wines by key. The read steps keep
 * records in file order, with maps from names and keys to indexes. assemble then sorts labels,
 * varieties, wineries and wines into their final order and rewrites references as 1-based slots.
 * The first failure stops everything and leaves one "path:line: reason" message in the caller's
 * error string.
 */
#include "RefCompiler.h"

#include "CsvReader.h"

#include "base/Cp1252.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "base/YearByte.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>

using namespace refbuild;

namespace {

// The largest source file read; the full library's sources are far smaller.
constexpr size_t kMaxSourceBytes = 256u << 20;
// Years a YearByte can hold (1873 is the "no year" value itself).
constexpr int kFirstYear = 1874;
constexpr int kLastYear = 2126;

// A parsed file together with its path, which every error message begins with.
struct Source {
    std::string path;
    CsvTable table;
};

// Alphabetical order without regard to letter case, then by bytes so that the order is total.
bool nameLess(const std::string& a, const std::string& b) {
    // Gives std::sort a total order. "abc" and "ABC" compare equal once upper-cased, so bytes
    // decide and "ABC" comes first.
    const std::string ua = UpperCase(a), ub = UpperCase(b);
    return ua != ub ? ua < ub : a < b;
}

// Stored names are cut to MaxNameLength. The readers check separately that cut names stay
// distinct.
std::string cutName(const std::string& name) {
    return name.substr(0, std::min(name.size(), MaxNameLength));
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Requires exactly four characters parsed in full. from_chars accepts a leading minus, so "-123"
// parses here but fails year's range check.
bool isYearText(std::string_view text, int& year) {
    if (text.size() != 4) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    return ec == std::errc() && end == text.data() + text.size();
}

// Holds the state of one compilation. m_error refers to the caller's string, so a Compiler must
// not outlive it. The read steps must run in run's order, since each looks up the maps the earlier
// ones filled.
class Compiler {
public:
    Compiler(std::string dir, std::string& error) : m_dir(std::move(dir)), m_error(error) {
        if (!m_dir.empty() && m_dir.back() != '/') m_dir += '/';
    }

    bool run(Library& lib);

private:
    struct PendingWinery {
        Winery winery;
        int line = 0;
    };
    // A wine before its slots are known. Its label and variety stay as text, and its winery as a
    // file index, until assemble replaces them with slots.
    struct PendingWine {
        long key = 0;
        int line = 0;
        int wineryIndex = 0; // into m_wineries (file order)
        std::string label, variety;
        Wine wine;
        std::vector<Vintage> vintages;
    };

    bool load(const char* name, std::initializer_list<const char*> columns, Source& out);
    bool fail(const Source& s, int line, const std::string& reason) {
        m_error = s.path + ":" + std::to_string(line) + ": " + reason;
        return false;
    }
    bool failColumn(const Source& s, const CsvRow& row, size_t col, const std::string& reason) {
        return fail(s, row.line, "column " + s.table.header[col] + ": " + reason);
    }

    // A one-line text: trimmed, without control characters, in Windows-1252.
    bool oneLine(const Source& s, const CsvRow& row, size_t col, bool required, std::string& out);
    // A text that may run over several lines: every line break becomes CR LF.
    bool multiLine(const Source& s, const CsvRow& row, size_t col, std::string& out);
    // UTF-8 to Windows-1252; fails on malformed UTF-8 and on characters Windows-1252 lacks.
    bool toCp1252(const Source& s, const CsvRow& row, size_t col, const std::string& utf8, std::string& out);
    // A whole number from min to max; empty text is 0 unless required.
    bool integer(const Source& s, const CsvRow& row, size_t col, long min, long max, bool required, long& out);
    // A decimal number from min to max; empty text is 0.
    bool decimal(const Source& s, const CsvRow& row, size_t col, double min, double max, double& out);
    // A year, or "NV" / empty text (no year) when allowed.
    bool year(const Source& s, const CsvRow& row, size_t col, bool allowNV, bool allowEmpty, int8_t& out);

    bool readRegions(Library& lib);
    bool readWineries();
    bool readWines();
    bool readVintages();
    bool assemble(Library& lib);

    std::string m_dir;
    std::string& m_error;
    Source m_regionSource, m_winerySource, m_wineSource, m_vintageSource;
    std::map<std::string, int> m_regionSlots; // full name -> slot
    std::vector<PendingWinery> m_wineries;
    std::map<std::string, int> m_wineryIndex; // full name -> index in m_wineries
    std::vector<PendingWine> m_wines;
    std::map<long, int> m_wineIndex; // key -> index in m_wines
};

// Reads at most kMaxSourceBytes, parses the text, requires the trimmed header to equal columns
// exactly, and requires every row to have as many fields as the header. The readers rely on that
// when they index fields by column number.
bool Compiler::load(const char* name, std::initializer_list<const char*> columns, Source& out) {
    out.path = m_dir + name;
    std::vector<uint8_t> bytes;
    IoStatus io;
    if (!ReadWholeFile(out.path, bytes, io, kMaxSourceBytes)) {
        const int err = io.pending();
        // Uses the error code io recorded, or EIO when none was recorded.
        m_error = out.path + ": cannot read (" + std::strerror(err > 0 ? err : EIO) + ")";
        return false;
    }
    std::string parseError;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ParseCsv(text, out.table, parseError)) {
        m_error = out.path + ":" + parseError.substr(5); // "line N: ..." -> "path:N: ..."
        return false;
    }
    std::vector<std::string> header;
    for (const std::string& h : out.table.header)
        header.push_back(Trim(h));
    std::vector<std::string> expected(columns.begin(), columns.end());
    if (header != expected) {
        std::string list;
        for (const std::string& c : expected)
            list += (list.empty() ? "" : ",") + c;
        return fail(out, 1, "the header line must be: " + list);
    }
    // Keeps the trimmed header so failColumn names columns without stray spaces.
    out.table.header = header;
    for (const CsvRow& row : out.table.rows)
        if (row.fields.size() != expected.size())
            return fail(out, row.line,
                        std::to_string(row.fields.size()) + " fields, the header has " +
                            std::to_string(expected.size()));
    return true;
}

bool Compiler::oneLine(const Source& s, const CsvRow& row, size_t col, bool required, std::string& out) {
    const std::string text = Trim(row.fields[col]);
    // Bytes below 0x20 include tab, CR and LF, so a quoted field spanning lines is rejected here
    // after trimming.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            return failColumn(s, row, col, quoted(text) + " must be one line without control characters");
    if (required && text.empty()) return failColumn(s, row, col, "must not be empty");
    return toCp1252(s, row, col, text, out);
}

bool Compiler::toCp1252(const Source& s, const CsvRow& row, size_t col, const std::string& utf8, std::string& out) {
    out = Utf8ToCp1252(utf8);
    // The program shows Windows-1252 text: a character outside it would silently become "?".
    if (Cp1252ToUtf8(out) != utf8)
        return failColumn(s, row, col,
                          quoted(utf8.substr(0, 60)) + " is not UTF-8 or has a character outside Windows-1252");
    return true;
}

// Does not trim. Each CR LF, lone CR or lone LF becomes one CR LF, so "a\nb" becomes "a\r\nb". The
// length limit is checked after conversion, on the bytes actually stored.
bool Compiler::multiLine(const Source& s, const CsvRow& row, size_t col, std::string& out) {
    const std::string& raw = row.fields[col];
    std::string text;
    text.reserve(raw.size() + raw.size() / 16);
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\0') return failColumn(s, row, col, "contains a 0 byte, which would end the text early");
        if (c == '\r' || c == '\n') {
            text += "\r\n";
            if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        } else {
            text += c;
        }
    }
    if (!toCp1252(s, row, col, text, out)) return false;
    if (out.size() > MaxTextLength)
        return failColumn(s, row, col,
                          "text of " + std::to_string(out.size()) + " bytes, at most " + std::to_string(MaxTextLength));
    return true;
}

bool Compiler::integer(const Source& s, const CsvRow& row, size_t col, long min, long max, bool required, long& out) {
    const std::string text = Trim(row.fields[col]);
    // An empty optional field is 0. An empty required field falls through to the failure below,
    // because text.empty() is part of its condition.
    if (text.empty() && !required) {
        out = 0;
        return true;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Fails on overflow too, since from_chars then reports result_out_of_range. A leading "+" is
    // not accepted, and a leading "-" only survives until the min check.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || out < min || out > max)
        return failColumn(s, row, col,
                          quoted(text) + " is not a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max));
    return true;
}

bool Compiler::decimal(const Source& s, const CsvRow& row, size_t col, double min, double max, double& out) {
    const std::string text = Trim(row.fields[col]);
    out = 0;
    if (text.empty()) return true;
    // Digits with an optional fraction; no sign, exponent or currency.
    const size_t point = text.find('.');
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    const bool onePoint = point == std::string::npos || text.find('.', point + 1) == std::string::npos;
    const bool hasDigit = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The character checks reject signs, exponents and text like "1.2.3", and "." alone fails
    // hasDigit. from_chars then has to consume all of the text.
    if (digitsOnly && onePoint && hasDigit) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max) return true;
    }
    char range[64];
    // %g prints 1e7 as "1e+07" in the message.
    std::snprintf(range, sizeof range, " is not a number from %g to %g", min, max);
    return failColumn(s, row, col, quoted(text) + range);
}

bool Compiler::year(const Source& s, const CsvRow& row, size_t col, bool allowNV, bool allowEmpty, int8_t& out) {
    const std::string text = Trim(row.fields[col]);
    // Set first, so an accepted empty text or NV leaves NoYear; "nv" is accepted as well.
    out = NoYear;
    if ((text.empty() && allowEmpty) || (allowNV && UpperCase(text) == "NV")) return true;
    int y = 0;
    if (isYearText(text, y) && y >= kFirstYear && y <= kLastYear) {
        out = YearToByte(y);
        return true;
    }
    std::string expected = "a year from " + std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
    if (allowNV) expected += " or NV";
    if (allowEmpty) expected += " or empty";
    return failColumn(s, row, col, quoted(text) + " is not " + expected);
}

// A region's slot is its 1-based position in file order; regions are not sorted. Duplicates are
// checked on the full name and again on the cut name, because only cut names are stored and two
// long names could otherwise become one.
bool Compiler::readRegions(Library& lib) {
    std::map<std::string, int> cutLines;
    for (const CsvRow& row : m_regionSource.table.rows) {
        std::string name;
        if (!oneLine(m_regionSource, row, 0, true, name)) return false;
        if (m_regionSlots.count(name))
            return fail(m_regionSource, row.line, "duplicate region " + quoted(row.fields[0]));
        // On a clash, emplace returns the entry that is already there, and its line goes into the
        // message.
        const auto [it, fresh] = cutLines.emplace(cutName(name), row.line);
        if (!fresh)
            return fail(m_regionSource, row.line,
                        "region " + quoted(row.fields[0]) + " has the same first 47 characters as line " +
                            std::to_string(it->second));
        // Checked before the push, so the message names the first row over the limit.
        if (lib.regions.size() >= static_cast<size_t>(MaxRegions))
            return fail(m_regionSource, row.line, "too many regions (at most " + std::to_string(MaxRegions) + ")");
        lib.regions.push_back(cutName(name));
        m_regionSlots[name] = static_cast<int>(lib.regions.size());
    }
    return true;
}

bool Compiler::readWineries() {
    const Source& s = m_winerySource;
    // Source columns 2..12 and the winery field each fills.
    constexpr std::pair<size_t, int> kFieldColumns[] = {{2, 0}, {3, 2},  {4, 3},   {5, 4},   {6, 5},  {7, 6},
                                                        {8, 8}, {9, 13}, {10, 14}, {11, 15}, {12, 16}};
    std::map<std::string, int> cutLines;
    for (const CsvRow& row : s.table.rows) {
        PendingWinery p;
        p.line = row.line;
        std::string name, region;
        if (!oneLine(s, row, 0, true, name) || !oneLine(s, row, 1, true, region)) return false;
        if (m_wineryIndex.count(name)) return fail(s, row.line, "duplicate winery " + quoted(row.fields[0]));
        const auto [it, fresh] = cutLines.emplace(cutName(name), row.line);
        if (!fresh)
            return fail(s, row.line,
                        "winery " + quoted(row.fields[0]) + " has the same first 47 characters as line " +
                            std::to_string(it->second));
        // Looked up by the full converted name, which is also the key of m_regionSlots.
        const auto r = m_regionSlots.find(region);
        if (r == m_regionSlots.end())
            return failColumn(s, row, 1, "unknown region " + quoted(Trim(row.fields[1])) + " (not in regions.csv)");
        if (m_wineries.size() >= static_cast<size_t>(MaxWineries))
            return fail(s, row.line, "too many wineries (at most " + std::to_string(MaxWineries) + ")");
        p.winery.name = cutName(name);
        p.winery.region = r->second;
        for (const auto& [col, field] : kFieldColumns) {
            std::string& value = p.winery.fields[static_cast<size_t>(field)];
            if (!oneLine(s, row, col, false, value)) return false;
            // A non-null result is the reason the value cannot be stored.
            if (const char* problem = FieldStoreProblem(value))
                return failColumn(s, row, col, quoted(Trim(row.fields[col])) + " " + problem + "; please reword it");
        }
        if (!multiLine(s, row, 13, p.winery.freeText)) return false;
        // File-order index; the winery's slot is given by assemble after sorting.
        m_wineryIndex[name] = static_cast<int>(m_wineries.size());
        m_wineries.push_back(std::move(p));
    }
    return true;
}

bool Compiler::readWines() {
    const Source& s = m_wineSource;
    for (const CsvRow& row : s.table.rows) {
        PendingWine p;
        p.line = row.line;
        Wine& w = p.wine;
        long number = 0;
        // The key must be present and unique, and vintages.csv refers to wines by it. number is
        // reused for several columns below.
        if (!integer(s, row, 0, 0, 999999999, true, p.key)) return false;
        if (const auto it = m_wineIndex.find(p.key); it != m_wineIndex.end())
            return fail(s, row.line,
                        "duplicate wine " + std::to_string(p.key) + " (first on line " +
                            std::to_string(m_wines[static_cast<size_t>(it->second)].line) + ")");
        std::string winery;
        if (!oneLine(s, row, 1, true, winery)) return false;
        const auto wi = m_wineryIndex.find(winery);
        if (wi == m_wineryIndex.end())
            return failColumn(s, row, 1, "unknown winery " + quoted(Trim(row.fields[1])) + " (not in wineries.csv)");
        p.wineryIndex = wi->second;
        if (!oneLine(s, row, 2, false, p.label) || !oneLine(s, row, 3, false, p.variety)) return false;
        // Cut after the winery lookup. Labels that differ only beyond the cut share one slot in
        // assemble.
        p.label = cutName(p.label);
        p.variety = cutName(p.variety);

        // Trimmed and compared in lower case, so "Red " is accepted.
        const std::string type = LowerCase(Trim(row.fields[4]));
        if (type == "red")
            w.type = TypeRed;
        else if (type == "white")
            w.type = TypeWhite;
        else if (type == "sparkling")
            w.type = TypeSparkling;
        else if (type == "fortified")
            w.type = TypeFortified;
        else
            return failColumn(s, row, 4, quoted(Trim(row.fields[4])) + " is not red, white, sparkling or fortified");

        if (!integer(s, row, 5, 0, 100, true, number)) return false;
        w.rating = static_cast<uint8_t>(number);
        if (!integer(s, row, 6, 0, 100, false, number)) return false;
        w.merit = static_cast<uint8_t>(number);
        if (!year(s, row, 7, true, false, w.valuedVintage)) return false;
        double value = 0;
        if (!decimal(s, row, 8, 0, 1e7, value)) return false;
        w.value = static_cast<float>(value);
        if (!year(s, row, 9, false, false, w.referenceYear)) return false;
        if (!integer(s, row, 10, 0, 65535, false, number)) return false;
        // An empty field gives 0, which the label tool treats as having no picture.
        w.labelId = static_cast<uint16_t>(number);
        if (!multiLine(s, row, 11, w.briefNotes) || !multiLine(s, row, 12, w.partakerNotes) ||
            !multiLine(s, row, 13, w.winemakerNotes))
            return false;
        if (m_wines.size() >= static_cast<size_t>(MaxWines))
            return fail(s, row.line, "too many wines (at most " + std::to_string(MaxWines) + ")");
        m_wineIndex[p.key] = static_cast<int>(m_wines.size());
        m_wines.push_back(std::move(p));
    }
    return true;
}

bool Compiler::readVintages() {
    const Source& s = m_vintageSource;
    size_t total = 0;
    std::set<std::pair<long, int>> seen;
    for (const CsvRow& row : s.table.rows) {
        long key = 0, number = 0;
        if (!integer(s, row, 0, 0, 999999999, true, key)) return false;
        const auto wi = m_wineIndex.find(key);
        if (wi == m_wineIndex.end())
            return failColumn(s, row, 0, "unknown wine " + std::to_string(key) + " (not in wines.csv)");
        PendingWine& wine = m_wines[static_cast<size_t>(wi->second)];
        Vintage v;
        if (!year(s, row, 1, true, false, v.vintage) || !year(s, row, 2, false, true, v.peak)) return false;
        // Duplicates are judged on the stored year byte, so two NV rows for one wine clash.
        if (!seen.emplace(key, v.vintage).second)
            return fail(s, row.line,
                        "duplicate vintage " + quoted(Trim(row.fields[1])) + " of wine " + std::to_string(key));
        if (!integer(s, row, 3, 0, 100, false, number)) return false;
        v.merit = static_cast<int8_t>(number);
        uint8_t* medals[] = {&v.gold, &v.silver, &v.bronze, &v.trophies};
        for (size_t m = 0; m < 4; ++m) {
            if (!integer(s, row, 4 + m, 0, 255, false, number)) return false;
            *medals[m] = static_cast<uint8_t>(number);
        }
        double alcohol = 0;
        if (!decimal(s, row, 8, 0, 25.5, alcohol)) return false;
        // Stored in tenths, so 13.5 becomes 135; the 25.5 limit gives 255, the largest uint8_t.
        v.alcohol = static_cast<uint8_t>(std::lround(alcohol * 10));
        // One vintage slot is reserved for the record that assemble puts at slot 0.
        if (++total > static_cast<size_t>(MaxVintages - 1))
            return fail(s, row.line,
                        "too many vintages (at most " + std::to_string(MaxVintages - 1) +
                            " besides the library's first record)");
        if (wine.vintages.size() >= static_cast<size_t>(MaxVintagesPerWine))
            return fail(s, row.line,
                        "wine " + std::to_string(key) + " has more than " + std::to_string(MaxVintagesPerWine) +
                            " vintages");
        wine.vintages.push_back(v);
    }
    return true;
}

bool Compiler::assemble(Library& lib) {
    // Labels and varieties: the distinct names in alphabetical order. The capacity is checked in
    // file order so that the message names the wine that brought the first name too many.
    std::map<std::string, int> labelSlots, varietySlots;
    for (const PendingWine& p : m_wines) {
        // emplace reports a new name only on its first use, so the count grows once per name. The
        // wine named in the message is the first to bring one name too many.
        if (!p.label.empty() && labelSlots.emplace(p.label, 0).second &&
            labelSlots.size() > static_cast<size_t>(MaxLabels))
            return fail(m_wineSource, p.line, "too many labels (at most " + std::to_string(MaxLabels) + ")");
        if (!p.variety.empty() && varietySlots.emplace(p.variety, 0).second &&
            varietySlots.size() > static_cast<size_t>(MaxVarieties))
            return fail(m_wineSource, p.line, "too many varieties (at most " + std::to_string(MaxVarieties) + ")");
    }
    // Map order is byte order, so the names are re-sorted with nameLess and their slots rewritten
    // from 1. For {"ABD", "abc"}, "abc" gets slot 1 because ABC comes before ABD.
    auto sortedSlots = [](std::map<std::string, int>& slots, std::vector<std::string>& table) {
        for (const auto& entry : slots)
            table.push_back(entry.first);
        std::sort(table.begin(), table.end(), nameLess);
        for (size_t i = 0; i < table.size(); ++i)
            slots[table[i]] = static_cast<int>(i + 1);
    };
    sortedSlots(labelSlots, lib.labels);
    sortedSlots(varietySlots, lib.varieties);

    // Wineries by name.
    std::vector<int> wineryOrder(m_wineries.size());
    for (size_t i = 0; i < wineryOrder.size(); ++i)
        wineryOrder[i] = static_cast<int>(i);
    std::sort(wineryOrder.begin(), wineryOrder.end(), [&](int a, int b) {
        return nameLess(m_wineries[static_cast<size_t>(a)].winery.name, m_wineries[static_cast<size_t>(b)].winery.name);
    });
    // wineryOrder maps slot to file index, and winerySlot is the inverse, from file index to
    // 1-based slot.
    std::vector<int> winerySlot(m_wineries.size());
    for (size_t slot = 0; slot < wineryOrder.size(); ++slot) {
        winerySlot[static_cast<size_t>(wineryOrder[slot])] = static_cast<int>(slot + 1);
        lib.wineries.push_back(m_wineries[static_cast<size_t>(wineryOrder[slot])].winery);
    }

    for (PendingWine& p : m_wines) {
        p.wine.winery = winerySlot[static_cast<size_t>(p.wineryIndex)];
        // operator[] only finds existing names here, since every non-empty label and variety was
        // added above.
        p.wine.label = p.label.empty() ? 0 : labelSlots[p.label];
        p.wine.variety = p.variety.empty() ? 0 : varietySlots[p.variety];
    }
    // Wines by winery, label and variety (the reference list shows them in this order).
    std::vector<PendingWine*> order;
    for (PendingWine& p : m_wines)
        order.push_back(&p);
    std::sort(order.begin(), order.end(), [](const PendingWine* a, const PendingWine* b) {
        const Wine &x = a->wine, &y = b->wine;
        if (x.winery != y.winery) return x.winery < y.winery;
        if (x.label != y.label) return x.label < y.label;
        if (x.variety != y.variety) return x.variety < y.variety;
        // The key breaks ties, so the order is total and does not depend on how std::sort treats
        // equal elements.
        return a->key < b->key;
    });

    // Slot 0 carries the newest vintage year; each wine's vintages follow, oldest first.
    Vintage first;
    // Takes the largest vintage byte over all wines, skipping NoYear. It stays NoYear when no wine
    // has a dated vintage.
    for (const PendingWine& p : m_wines)
        for (const Vintage& v : p.vintages)
            if (v.vintage != NoYear && (first.vintage == NoYear || v.vintage > first.vintage))
                first.vintage = v.vintage;
    lib.vintages.push_back(first);
    for (PendingWine* p : order) {
        std::sort(p->vintages.begin(), p->vintages.end(),
                  [](const Vintage& a, const Vintage& b) { return a.vintage < b.vintage; });
        p->wine.vintageCount = static_cast<int>(p->vintages.size());
        // Index of the wine's first vintage in lib.vintages, or 0 when it has none; 0 never starts
        // a real run because slot 0 is the extra record. For example, the first wine with two
        // vintages gets 1 and uses slots 1 and 2, so the next starts at 3.
        p->wine.firstVintage = p->vintages.empty() ? 0 : static_cast<int>(lib.vintages.size());
        lib.vintages.insert(lib.vintages.end(), p->vintages.begin(), p->vintages.end());
        lib.wines.push_back(p->wine);
    }
    return true;
}

bool Compiler::run(Library& lib) {
    // Starts from an empty library. A failure later leaves lib partly filled.
    lib = {};
    if (!load("regions.csv", {"region"}, m_regionSource) ||
        !load("wineries.csv",
              {"winery", "region", "title", "address1", "address2", "phone", "fax", "email", "winemaker", "established",
               "cases_per_year", "open", "web", "description"},
              m_winerySource) ||
        !load("wines.csv",
              {"wine", "winery", "label", "variety", "type", "rating", "merit", "valued_vintage", "value",
               "reference_year", "label_id", "brief_notes", "partaker_notes", "winemaker_notes"},
              m_wineSource) ||
        !load("vintages.csv", {"wine", "vintage", "peak", "merit", "gold", "silver", "bronze", "trophies", "alcohol"},
              m_vintageSource))
        return false;
    // The order matters: each step looks up maps that the earlier steps filled.
    return readRegions(lib) && readWineries() && readWines() && readVintages() && assemble(lib);
}

} // namespace

bool CompileReferenceLibrary(const std::string& sourceDir, Library& library, std::string& error) {
    Compiler compiler(sourceDir, error);
    return compiler.run(library);
}

// Compiles, builds the files and writes them, stopping at the first step that fails.
bool CompileReference(const std::string& sourceDir, const std::string& outDir, std::string& error) {
    Library library;
    if (!CompileReferenceLibrary(sourceDir, library, error)) return false;
    Files files;
    if (!BuildFiles(library, files, error)) return false;
    return WriteFiles(files, outDir, error);
}
