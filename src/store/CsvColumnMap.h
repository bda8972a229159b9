#pragma once
// Which field of a wine each column of an import file fills. The program's own 25 column names
// are known, and so are the names other cellar apps and spreadsheets give the same things
// (Producer, Wine, Varietal, Quantity, Bin, Valuation, BeginConsume...), in any letter case and with
// or without blanks, hyphens, underscores or dots between the words. A mapping file names
// anything else: one "column = field" a line.
//
// A few of those fields are folded into the record's own: the location, cellar, rack and bin
// columns are joined ("Cellar 2 / B14"); of region, country, sub-region and appellation the most
// specific one a line gives is the region; a drinking window (drink from / drink to) gives the
// peak year as its middle, rounded down, when the line has no peak of its own.

#include "ZozazeCsv.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The fields an import column can fill: the 25 columns of the program's own files (0..24, in
// their order), then the folded ones.
enum CsvTarget : int {
    CsvTargetBin = CsvColumnCount,
    CsvTargetAppellation,
    CsvTargetSubRegion,
    CsvTargetCountry,
    CsvTargetDrinkFrom,
    CsvTargetDrinkTo,
    CsvTargetIgnore, // the column is read by nothing
    CsvTargetCount
};

// A column name made comparable: upper case, without blanks, hyphens, underscores and dots.
std::string CsvNameKey(std::string_view name);
// The field a column name stands for on its own (the program's names and the usual names of other
// apps), or -1 when none.
int CsvKnownTarget(std::string_view name);
// The field a name given in a mapping file stands for: any name CsvKnownTarget knows, and "Ignore".
int CsvTargetByName(std::string_view name);
// The name the program gives a field.
std::string CsvTargetName(int target);

class CsvColumnMap {
public:
    // The mapping of a mapping file's text (Windows-1252 or UTF-8): blank lines and lines that begin
    // with "#" are passed over; every other line is "column = field". False with `error` naming
    // the first line that is not (its number and why).
    bool readMapping(std::string_view text, std::string& error);
    bool empty() const { return m_mapping.empty(); }

    // The field each column of a header fills (-1 for none): the mapping file first, then the known
    // names.
    std::vector<int> targetsOf(const std::vector<std::string>& header) const;

    // The 25 fields of the program's own columns from one data line read by `targets`, as their
    // texts, and which of them the file gives at all (`present`). Line breaks inside text fields
    // other than the notes become single blanks. Returns why the line cannot be used ("Drink from
    // "x" is not a year..."), or empty text. With `decimalComma` (a semicolon-separated file) a
    // number written with one comma and no point reads the comma as the decimal point.
    static std::string resolve(const std::vector<int>& targets, const std::vector<std::string>& fields,
                               bool decimalComma, std::array<std::string, CsvColumnCount>& byColumn,
                               std::array<bool, CsvColumnCount>& present);

private:
    std::map<std::string, int> m_mapping; // CsvNameKey of a column -> field
};

class ErrorService;

// Reads a mapping file into `map`. A missing file is reported as "Could not find " + path (code
// 0); an unreadable one, or a line that is not "column = field", with 311 "Cannot read " + path and
// the reason. False after a report; `map` is then empty.
bool ReadCsvMappingFile(const std::string& path, CsvColumnMap& map, ErrorService& errors);
