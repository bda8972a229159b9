/*
 * Parses CSV text in one pass over its characters, building fields and rows while counting lines
 * for error messages. A quoted field is read by an inner loop that keeps embedded line breaks and
 * turns "" into one quote. An unquoted field ends at a comma or line end. Blank lines are dropped;
 * the first kept row becomes the header and the rest become rows, each with the line it starts on.
 */
#include "CsvReader.h"

bool ParseCsv(std::string_view text, CsvTable& table, std::string& error) {
    // Rows are moved into table only at the end, so on any failure table stays empty.
    table = {};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    int line = 1;
    row.line = 1;
    bool rowHasContent = false; // false while the row is one empty unquoted field
    size_t i = 0;
    const size_t n = text.size();

    auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        endField();
        // A line holding only "" still counts as content and is kept as one empty field. A blank
        // line has one empty field and no content, so it is dropped.
        if (rowHasContent || row.fields.size() > 1) rows.push_back(std::move(row));
        row = CsvRow{};
        rowHasContent = false;
    };
    // Consumes a line end at i (CR LF, LF or a lone CR); true when there was one.
    auto lineEnd = [&] {
        if (text[i] == '\r') {
            i += (i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        } else if (text[i] == '\n') {
            ++i;
        } else {
            return false;
        }
        ++line;
        return true;
    };

    while (i < n) {
        // A quote opens a quoted field only at the start of a field; in ab"c it reaches the error
        // for a quote inside an unquoted field.
        if (text[i] == '"' && field.empty()) {
            // A quoted field: runs to the closing quote, which must be followed by a comma or a line end.
            const int startLine = line;
            rowHasContent = true;
            ++i;
            for (;;) {
                if (i >= n) {
                    error = "line " + std::to_string(startLine) + ": quoted field is not closed";
                    return false;
                }
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Breaks inside quotes advance line so that later messages stay accurate. A CR LF
                // pair is counted once, at its LF.
                if (text[i] == '\n')
                    ++line;
                else if (text[i] == '\r' && !(i + 1 < n && text[i + 1] == '\n'))
                    ++line;
                field += text[i++];
            }
            // A closing quote at the very end of the text needs nothing after it.
            if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                error = "line " + std::to_string(line) + ": text after the closing quote of a field";
                return false;
            }
            continue;
        }
        if (text[i] == ',') {
            rowHasContent = true;
            endField();
            ++i;
            continue;
        }
        if (lineEnd()) {
            endRow();
            row.line = line;
            continue;
        }
        if (text[i] == '"') {
            error = "line " + std::to_string(line) + ": quote inside an unquoted field (quote the whole field)";
            return false;
        }
        rowHasContent = true;
        field += text[i++];
    }
    // Handles a last row that has no line end after it.
    if (rowHasContent || !field.empty() || !row.fields.empty()) endRow();

    if (rows.empty()) {
        error = "line 1: no header line";
        return false;
    }
    table.header = std::move(rows.front().fields);
    rows.erase(rows.begin());
    table.rows = std::move(rows);
    return true;
}
