#pragma once
// A reader of the reference library's CSV sources: UTF-8 text, a header line first, fields separated
// by commas, quoted fields with "" for a quote inside, line breaks allowed inside quotes (RFC 4180).

#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    int line = 0; // the line the row starts on, counting from 1
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
};

// Splits text into rows. Lines that hold nothing at all are skipped; a leading byte-order mark is
// ignored. On a malformed quote, returns false with error as "line N: reason".
bool ParseCsv(std::string_view text, CsvTable& table, std::string& error);
