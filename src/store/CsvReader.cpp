#include "CsvReader.h"

#include "base/Usefull.h"

CsvReader::CsvReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

char CsvReader::DetectSeparator(std::string_view text) {
    size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (!quoted && (c == '\r' || c == '\n'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

bool CsvReader::atLineEnd() const {
    return m_pos >= m_text.size() || m_text[m_pos] == '\r' || m_text[m_pos] == '\n';
}

void CsvReader::skipLineEnd() {
    if (m_pos >= m_text.size()) return;
    if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ++m_pos;
    ++m_pos;
    ++m_line;
}

std::string CsvReader::quotedField() {
    const size_t open = m_pos;
    std::string field;
    size_t i = open + 1;
    int lines = 0;
    while (i < m_text.size()) {
        const char c = m_text[i];
        if (c == '"') {
            if (i + 1 < m_text.size() && m_text[i + 1] == '"') {
                field += '"';
                i += 2;
                continue;
            }
            m_pos = i + 1;
            m_line += lines;
            return field;
        }
        if (c == '\r' || c == '\n') {
            // One line break, whichever form, counts one line.
            if (c == '\n' || i + 1 >= m_text.size() || m_text[i + 1] != '\n') ++lines;
        }
        field += c;
        ++i;
    }
    // Never closed: only the rest of this line is the field, as it always was. (At most one such
    // scan reaches the end of the text: every quote run after it pairs up, so later quoted fields
    // close within their own run.)
    size_t end = m_text.find_first_of("\r\n", open + 1);
    if (end == std::string_view::npos) end = m_text.size();
    m_pos = end;
    return std::string(m_text.substr(open + 1, end - open - 1));
}

bool CsvReader::next(std::vector<std::string>& fields, int& line, size_t maxFields, bool& tooMany) {
    fields.clear();
    tooMany = false;
    if (m_pos >= m_text.size()) return false;
    line = m_line;
    bool afterSeparator = false;
    for (;;) {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
        if (atLineEnd()) {
            // A separator at the very end leaves one more field, an empty one.
            if (afterSeparator) {
                if (fields.size() >= maxFields)
                    tooMany = true;
                else
                    fields.emplace_back();
            }
            skipLineEnd();
            return true;
        }
        if (fields.size() >= maxFields) {
            tooMany = true;
            return true;
        }
        std::string field;
        if (m_text[m_pos] == '"') {
            field = quotedField();
            // Anything between the closing quote and the separator is skipped: it would otherwise
            // read as a field of its own and shift every later column.
            while (!atLineEnd() && m_text[m_pos] != m_separator)
                ++m_pos;
        } else {
            const size_t start = m_pos;
            while (!atLineEnd() && m_text[m_pos] != m_separator)
                ++m_pos;
            field = std::string(m_text.substr(start, m_pos - start));
        }
        fields.push_back(Trim(field));
        if (atLineEnd()) {
            skipLineEnd();
            return true;
        }
        ++m_pos; // the separator
        afterSeparator = true;
    }
}
