/*
 * Maps the columns of a CSV file's header to the fields of a wine, and turns one line's fields
 * into the texts of the program's columns. A column's target comes from the user's mapping when
 * that names the column, else from the program's own column names, the extra names and the usual
 * names of other apps, all compared through CsvNameKey. Targets below CsvColumnCount are the
 * program's columns; those from CsvTargetBin up are folded into them by resolve: the bin into the
 * location, appellation, sub-region and country into the region, and the drinking window into the
 * peak year. targetsOf gives the targets of a header once, and resolve uses them for each line.
 */
#include "CsvColumnMap.h"

#include "base/ErrorService.h"
#include "base/FileIo.h"
#include "base/Usefull.h"

#include <algorithm>

namespace {

// Columns of the program's own files, by their place in CsvColumnNames.
enum : int {
    Vintage = 2,
    Winery = 3,
    Label = 4,
    Variety = 5,
    Region = 6,
    Type = 8,
    Best = 11,
    BottleSize = 17,
    Qty = 18,
    Location = 21,
    Purchased = 22,
    Price = 23,
    Notes = 24,
};

// Columns that hold numbers, which a semicolon-separated file may write with a decimal comma.
bool holdsNumber(int target) {
    // Targets not listed here, such as the location, the notes and the text-folded fields, keep
    // their commas.
    switch (target) {
    case 0:  // LabelID
    case 1:  // Ref Yr
    case 2:  // Vintage
    case 7:  // Rating
    case 9:  // Merit
    case 10: // Value
    case 11: // Best
    case 12: // Gold
    case 13: // Silver
    case 14: // Bronze
    case 15: // Trophies
    case 16: // %Alcohol
    case 18: // Qty
    case 19: // Qty/Case
    case 23: // Price
    // Of the folded fields only the two drinking years are numbers; the bin, appellation,
    // sub-region and country stay text.
    case CsvTargetDrinkFrom:
    case CsvTargetDrinkTo:
        return true;
    default:
        return false;
    }
}

// The usual names of other cellar apps' and spreadsheets' columns, as CsvNameKey gives them.
const std::map<std::string, int>& otherNames() {
    // Built on first use. The keys are already in CsvNameKey form, so a header "Purchase Date" or
    // "purchase_date" finds PURCHASEDATE. They are consulted only when none of the program's own
    // names has the same key.
    static const std::map<std::string, int> names = {
        {"PRODUCER", Winery},
        {"WINE", Label},
        {"WINENAME", Label},
        {"DESIGNATION", Label},
        {"VARIETAL", Variety},
        {"GRAPE", Variety},
        {"GRAPES", Variety},
        {"YEAR", Vintage},
        {"QUANTITY", Qty},
        {"BOTTLES", Qty},
        {"CELLAR", Location},
        {"RACK", Location},
        {"BIN", CsvTargetBin},
        {"COST", Price},
        {"PURCHASEPRICE", Price},
        {"VALUATION", 10},
        {"SIZE", BottleSize},
        {"APPELLATION", CsvTargetAppellation},
        {"SUBREGION", CsvTargetSubRegion},
        {"COUNTRY", CsvTargetCountry},
        {"DRINKFROM", CsvTargetDrinkFrom},
        {"BEGINCONSUME", CsvTargetDrinkFrom},
        {"DRINKTO", CsvTargetDrinkTo},
        {"ENDCONSUME", CsvTargetDrinkTo},
        {"TASTINGNOTES", Notes},
        {"COMMENTS", Notes},
        {"COMMENT", Notes},
        {"NOTE", Notes},
        {"COLOR", Type},
        {"COLOUR", Type},
        {"PURCHASEDATE", Purchased},
    };
    return names;
}

// The names of the folded targets in target order from CsvTargetBin; knownTargetOfKey and
// CsvTargetName index it with target - CsvTargetBin, so its order has to follow those constants.
const char* const kExtraNames[] = {"Bin", "Appellation", "Sub-region", "Country", "Drink from", "Drink to", "Ignore"};

// A drinking year is checked by the rules of the Best column, so it gets the same year range.
bool isYearProblem(const std::string& text) {
    return !CsvFieldProblem(Best, text).empty();
}

// Text fields keep one line; only the notes hold line breaks. `out` takes the text.
void assignOneLine(std::string& out, const std::string& text) {
    // With no line break the text is copied in one step.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; })) {
        out.assign(text);
        return;
    }
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair becomes one blank, as does a lone CR or LF: "a\r\nb" gives "a b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
}

// Only a text with exactly one comma and no point changes: "12,50" becomes "12.50", while
// "1,234.5" and "1,234,567" are left as they are.
void toDecimalPoint(std::string& text) {
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos)
        std::replace(text.begin(), text.end(), ',', '.');
}

// Compared through CsvNameKey, so "nv", " N.V. " and "n-v" all count as no vintage.
bool notVintage(const std::string& text) {
    const std::string t = CsvNameKey(text);
    return t == "NV" || t == "N/V";
}

} // namespace

std::string CsvNameKey(std::string_view name) {
    // Trimmed, upper-cased and without blanks, dashes, underscores and dots, in one pass.
    std::string key;
    // For example " Purchase_Date " gives "PURCHASEDATE".
    for (const char c : TrimView(name)) {
        const char u = UpCaseChar(c);
        if (u != ' ' && u != '-' && u != '_' && u != '.') key += u;
    }
    return key;
}

namespace {

int knownTargetOfKey(const std::string& key) {
    // The keys of the program's own names, made once, in target order (the folded fields'
    // targets follow the 25 columns); the first name with a key wins.
    static const std::vector<std::string> ownKeys = [] {
        std::vector<std::string> keys;
        for (int c = 0; c < CsvColumnCount; ++c)
            keys.push_back(CsvNameKey(CsvColumnNames[static_cast<size_t>(c)]));
        for (int t = CsvTargetBin; t < CsvTargetIgnore; ++t)
            keys.push_back(CsvNameKey(kExtraNames[t - CsvTargetBin]));
        return keys;
    }();
    // A blank header never matches anything.
    if (key.empty()) return -1;
    for (size_t i = 0; i < ownKeys.size(); ++i)
        if (key == ownKeys[i]) return static_cast<int>(i); // the folded fields follow the columns
    // Other apps' names are tried only after every one of the program's own names has failed.
    const auto it = otherNames().find(key);
    return it == otherNames().end() ? -1 : it->second;
}

} // namespace

int CsvKnownTarget(std::string_view name) {
    return knownTargetOfKey(CsvNameKey(name));
}

int CsvTargetByName(std::string_view name) {
    // Ignore is accepted only here, for mapping files; header names go through CsvKnownTarget,
    // which never gives it.
    if (CsvNameKey(name) == "IGNORE") return CsvTargetIgnore;
    return CsvKnownTarget(name);
}

std::string CsvTargetName(int target) {
    // Any other value, negative ones included, gives an empty name.
    if (target >= 0 && target < CsvColumnCount) return CsvColumnNames[static_cast<size_t>(target)];
    if (target >= CsvTargetBin && target < CsvTargetCount) return kExtraNames[target - CsvTargetBin];
    return {};
}

// Each line that is not blank and does not start with "#" is "column = field". The first bad line
// stops the reading with its line number in error, and the lines before it stay in the mapping;
// ReadCsvMappingFile clears it again.
bool CsvColumnMap::readMapping(std::string_view text, std::string& error) {
    m_mapping.clear();
    const std::string cp = CsvTextToCp1252(text);
    size_t pos = 0;
    int lineNumber = 0;
    while (pos < cp.size()) {
        size_t end = cp.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = cp.size();
        const std::string line = Trim(std::string_view(cp).substr(pos, end - pos));
        pos = end;
        // A CR LF pair counts as one line end, so that line numbers match what an editor shows.
        if (pos < cp.size()) pos += cp[pos] == '\r' && pos + 1 < cp.size() && cp[pos + 1] == '\n' ? 2 : 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        // The last "=" splits the line, so a column name may hold "=": "a=b = Qty" maps the column
        // "a=b".
        const size_t eq = line.rfind('=');
        const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
        if (eq == std::string::npos) {
            error = prefix + "\"" + line + "\" is not \"column = field\"";
            return false;
        }
        std::string column = Trim(line.substr(0, eq));
        // A column name may be quoted, as it stands in the file's header.
        if (column.size() >= 2 && column.front() == '"' && column.back() == '"')
            column = Trim(column.substr(1, column.size() - 2));
        const std::string field = Trim(line.substr(eq + 1));
        if (CsvNameKey(column).empty()) {
            error = prefix + "no column named before \"=\"";
            return false;
        }
        const int target = CsvTargetByName(field);
        if (target < 0) {
            error = prefix + "\"" + field + "\" is not a field of a wine";
            return false;
        }
        // Keyed by CsvNameKey, so the header's spelling need not match exactly; a later line for
        // the same column replaces an earlier one.
        m_mapping[CsvNameKey(column)] = target;
    }
    return true;
}

std::vector<int> CsvColumnMap::targetsOf(const std::vector<std::string>& header) const {
    // -1 marks a column that no name matches, and resolve skips it. A mapping entry wins over the
    // known names.
    std::vector<int> targets(header.size(), -1);
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string key = CsvNameKey(header[i]);
        const auto it = m_mapping.find(key);
        targets[i] = it != m_mapping.end() ? it->second : knownTargetOfKey(key);
    }
    return targets;
}

std::string CsvColumnMap::resolve(const std::vector<int>& targets, const std::vector<std::string>& fields,
                                  bool decimalComma, std::array<std::string, CsvColumnCount>& byColumn,
                                  std::array<bool, CsvColumnCount>& present) {
    // The texts are cleared rather than replaced, so that their storage serves the next line too.
    for (std::string& text : byColumn)
        text.clear();
    present = {};
    // extra has room for every target but takes only the folded ones; given records each target a
    // field went to, even when the field was empty.
    std::array<std::string, CsvTargetCount> extra{};
    std::array<bool, CsvTargetCount> given{};
    // The location, cellar and rack columns, joined in the file's order: "Cellar 2 / B14".
    std::string location;
    const auto addLocation = [&location](const std::string& part) {
        if (part.empty()) return;
        if (!location.empty()) location += " / ";
        location += part;
    };
    std::string text;
    for (size_t i = 0; i < fields.size() && i < targets.size(); ++i) {
        const int t = targets[i];
        if (t < 0 || t == CsvTargetIgnore) continue;
        // Location fields pass through the scratch text and are joined by addLocation, so that
        // several location columns add up instead of the last one winning.
        std::string& into = t == Location        ? text
                            : t < CsvColumnCount ? byColumn[static_cast<size_t>(t)]
                                                 : extra[static_cast<size_t>(t)];
        if (t == Notes)
            into.assign(fields[i]);
        else
            assignOneLine(into, fields[i]);
        // The decimal comma is changed after the line breaks are joined.
        if (decimalComma && holdsNumber(t)) toDecimalPoint(into);
        given[static_cast<size_t>(t)] = true;
        if (t == Location) addLocation(text);
    }
    for (int c = 0; c < CsvColumnCount; ++c)
        present[static_cast<size_t>(c)] = given[static_cast<size_t>(c)];

    // The bin comes last, after every location column: a location "Cellar 2" and a bin "B14" give
    // "Cellar 2 / B14".
    addLocation(extra[CsvTargetBin]);
    byColumn[Location] = std::move(location);
    present[Location] = given[Location] || given[CsvTargetBin];

    // The most specific place the line names.
    for (const int t : {int{CsvTargetAppellation}, int{CsvTargetSubRegion}, int{Region}, int{CsvTargetCountry}}) {
        const std::string& place = t == Region ? byColumn[Region] : extra[static_cast<size_t>(t)];
        if (!place.empty()) {
            byColumn[Region] = place;
            break;
        }
    }
    present[Region] =
        present[Region] || given[CsvTargetAppellation] || given[CsvTargetSubRegion] || given[CsvTargetCountry];

    // A non-vintage mark leaves the vintage empty rather than a text that is not a year.
    if (notVintage(byColumn[Vintage])) byColumn[Vintage].clear();

    // A drinking window gives the peak when the line has none: its middle year, rounded down.
    const std::string& from = extra[CsvTargetDrinkFrom];
    const std::string& to = extra[CsvTargetDrinkTo];
    // Both years are checked even when the line has its own peak, and the first bad one ends the
    // line with its error.
    for (const int t : {int{CsvTargetDrinkFrom}, int{CsvTargetDrinkTo}}) {
        const std::string& year = extra[static_cast<size_t>(t)];
        if (!TrimView(year).empty() && isYearProblem(year))
            return CsvTargetName(t) + " \"" + year + "\" is not a year from 1901 to 2126";
    }
    // From 2025 to 2030 gives (2025 + 2030) / 2 = 2027; with only "from 2028" both ends are 2028;
    // min and max make a reversed window give the same result.
    if (TrimView(byColumn[Best]).empty() && (!TrimView(from).empty() || !TrimView(to).empty())) {
        const int a = TrimView(from).empty() ? TextToInt(to) : TextToInt(from);
        const int b = TrimView(to).empty() ? a : TextToInt(to);
        byColumn[Best] = std::to_string((std::min(a, b) + std::max(a, b)) / 2);
        present[Best] = true;
    }
    // An empty text means the line resolved without a problem.
    return {};
}

bool ReadCsvMappingFile(const std::string& path, CsvColumnMap& map, ErrorService& errors) {
    // The map is emptied first, so any failure below leaves it empty, and each failure is reported
    // through ErrorService.
    map = CsvColumnMap();
    if (!FileExists(path)) {
        errors.ReportError(ErrNone, "Could not find " + path);
        return false;
    }
    IoStatus io;
    std::vector<uint8_t> bytes;
    // A mapping names a few dozen columns; anything much larger is not one.
    if (!ReadWholeFile(path, bytes, io, size_t{1} << 20)) {
        errors.ReportError(ErrRead, "Cannot read " + path);
        return false;
    }
    std::string error;
    if (!map.readMapping(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
        map = CsvColumnMap();
        errors.ReportError(ErrRead, "Cannot read " + path + ", " + error);
        return false;
    }
    return true;
}
