#pragma once
// Reads the records of a CSV text as spreadsheets write them: fields separated by one character
// (a comma, or a semicolon where the decimal mark is a comma), a field in double quotes may hold
// the separator, a doubled quote stands for one quote, and line breaks inside quotes belong to the
// field. Lines end with CR LF, LF or CR.
//
// The program's own files read the same: every field quoted, no quote or line break inside. What
// older readers accepted stays accepted: blanks around fields, text after a closing quote (skipped
// up to the separator), and an opening quote that is never closed (the field then runs to the end
// of its line instead of swallowing the rest of the file).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CsvReader {
public:
    CsvReader(std::string_view text, char separator);

    // The separator of a file whose first line is `text`: a semicolon when the first line holds
    // more semicolons than commas outside quotes, a comma otherwise.
    static char DetectSeparator(std::string_view text);

    // Reads the next record into `fields` (each trimmed of blanks at both ends), with the number of
    // the line it starts on (1 for the first). An empty line gives no fields. Stops with `tooMany`
    // set when a field beyond `maxFields` is reached; the rest of that record is then not read.
    // False at the end of the text.
    bool next(std::vector<std::string>& fields, int& line, size_t maxFields, bool& tooMany);

private:
    bool atLineEnd() const;
    void skipLineEnd();
    // Reads the quoted field that starts at m_pos (an opening quote) into `field`; leaves m_pos
    // after the field's text.
    void quotedField(std::string& field);

    // Moves m_pos to the next separator or line break, or to the end of the text.
    void toFieldEnd();

    std::string_view m_text;
    char m_separator;
    // The characters that end a plain field (the separator, CR and LF) and a plain run inside
    // quotes (the quote, CR and LF), looked up by character code.
    std::array<bool, 256> m_fieldEnds{};
    std::array<bool, 256> m_quotedEnds{};
    size_t m_pos = 0;
    int m_line = 1;
};
