#include "CsvReader.h"

#include "base/Usefull.h"

CsvReader::CsvReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {
    for (const char c : {separator, '\r', '\n'})
        m_fieldEnds[static_cast<unsigned char>(c)] = true;
    for (const char c : {'"', '\r', '\n'})
        m_quotedEnds[static_cast<unsigned char>(c)] = true;
}

void CsvReader::toFieldEnd() {
    while (m_pos < m_text.size() && !m_fieldEnds[static_cast<unsigned char>(m_text[m_pos])])
        ++m_pos;
}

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

void CsvReader::quotedField(std::string& field) {
    const size_t open = m_pos;
    field.clear();
    size_t i = open + 1;
    int lines = 0;
    while (i < m_text.size()) {
        // The plain run up to the next quote or line break goes over in one piece.
        size_t run = i;
        while (run < m_text.size() && !m_quotedEnds[static_cast<unsigned char>(m_text[run])])
            ++run;
        field.append(m_text.data() + i, run - i);
        i = run;
        if (i >= m_text.size()) break;
        const char c = m_text[i];
        if (c == '"') {
            if (i + 1 < m_text.size() && m_text[i + 1] == '"') {
                field += '"';
                i += 2;
                continue;
            }
            m_pos = i + 1;
            m_line += lines;
            return;
        }
        // One line break, whichever form, counts one line.
        if (c == '\n' || i + 1 >= m_text.size() || m_text[i + 1] != '\n') ++lines;
        field += c;
        ++i;
    }
    // Never closed: only the rest of this line is the field, as it always was. (At most one such
    // scan reaches the end of the text: every quote run after it pairs up, so later quoted fields
    // close within their own run.)
    size_t end = m_text.find_first_of("\r\n", open + 1);
    if (end == std::string_view::npos) end = m_text.size();
    m_pos = end;
    field.assign(m_text.substr(open + 1, end - open - 1));
}

namespace {

// Blanks and control characters off both ends, in place.
void trimInPlace(std::string& text) {
    const std::string_view kept = TrimView(text);
    const size_t start = static_cast<size_t>(kept.data() - text.data());
    text.resize(start + kept.size());
    text.erase(0, start);
}

} // namespace

bool CsvReader::next(std::vector<std::string>& fields, int& line, size_t maxFields, bool& tooMany) {
    // The strings of the last record are reused, so that a long file is read without an
    // allocation for every field.
    size_t count = 0;
    const auto nextField = [&fields, &count]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& f = fields[count++];
        f.clear();
        return f;
    };
    const auto finish = [&fields, &count](bool result) {
        fields.resize(count);
        return result;
    };
    tooMany = false;
    if (m_pos >= m_text.size()) return finish(false);
    line = m_line;
    bool afterSeparator = false;
    for (;;) {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
        if (atLineEnd()) {
            // A separator at the very end leaves one more field, an empty one.
            if (afterSeparator) {
                if (count >= maxFields)
                    tooMany = true;
                else
                    nextField();
            }
            skipLineEnd();
            return finish(true);
        }
        if (count >= maxFields) {
            tooMany = true;
            return finish(true);
        }
        std::string& field = nextField();
        if (m_text[m_pos] == '"') {
            quotedField(field);
            // Anything between the closing quote and the separator is skipped: it would otherwise
            // read as a field of its own and shift every later column.
            toFieldEnd();
        } else {
            const size_t start = m_pos;
            toFieldEnd();
            field.assign(m_text.substr(start, m_pos - start));
        }
        trimInPlace(field);
        if (atLineEnd()) {
            skipLineEnd();
            return finish(true);
        }
        ++m_pos; // the separator
        afterSeparator = true;
    }
}
