/*
 * Reads a line-based help file into topics and turns those topics into HTML, a keyword index, a
 * contents list and a list of links. parse sorts each line into a '#' comment, an '@' directive or
 * body text of the latest accepted @topic, and it records an issue for whatever it refuses instead
 * of stopping. Bodies are stored raw beside their source line numbers. parseBlocks groups a body
 * into paragraphs, headings, lists, definitions and notes, tokenize splits inline markup, and
 * topicHtml, links and keywordIndex re-run both on every call. Topic pointers handed out stay
 * valid only until the next clear, read or parse.
 */
#include "HelpFile.h"

#include "base/ErrorService.h"
#include "base/FileIo.h"
#include "base/Usefull.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>

namespace {

// A damaged file could hold any number of bad lines; the first ones are enough to find the fault.
constexpr size_t kMaxIssues = 100;

// Lowers A–Z only; other bytes, including those of multi-byte UTF-8 characters, pass through, so
// names compare without case only for ASCII letters.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Accepts 1 to 64 ASCII letters, digits and underscores: "Add_Wine" is a name, while "Add wine"
// and an empty value are not.
bool isTopicName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Control characters (other than the line feed) and DEL become blanks, so that nothing a damaged
// file holds reaches the text browser as a control code.
std::string sanitized(std::string_view text) {
    // Only a copy of these three bytes at the very start is removed.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        // Tabs and carriage returns fall under this too, so indentation reaches the block parser
        // as spaces and a line from a CRLF file ends in a blank that trimming removes.
        if ((b < 0x20 && c != '\n') || b == 0x7F) c = ' ';
    }
    return out;
}

// ---- Blocks of a topic body ----

enum class BlockKind { Paragraph, Heading, Subheading, Bullets, Numbers, Definitions, Note };

// Text of a list item, paragraph, note, term or description, with its lines joined by blanks; line
// is the file line of its first text, which links() reports.
struct Piece {
    std::string text;
    int line;
    bool term; // a defined term (definition lists only)
};

// Paragraphs, headings and notes always hold exactly one piece; lists hold one piece per item, and
// definitions alternate term and description.
struct Block {
    BlockKind kind;
    std::vector<Piece> pieces;
};

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// "1. text": the length of the "1. " marker, or 0.
size_t numberMarker(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && i < 3 && s[i] >= '0' && s[i] <= '9')
        ++i;
    // One to three digits, a point, then a blank: "12. Pour" gives 4; "1234. x" gives 0 because
    // the fourth character is not a point; "1." gives 0 because no blank follows.
    if (i == 0 || i + 1 >= s.size() || s[i] != '.' || !isBlank(s[i + 1])) return 0;
    return i + 2;
}

std::vector<Block> parseBlocks(const HelpTopic& topic) {
    std::vector<Block> blocks;
    // open is set again after every push_back whose block may be continued, and cleared otherwise,
    // since a push may move the elements an older pointer referred to.
    Block* open = nullptr; // the block that following lines may continue
    size_t start = 0;
    size_t index = 0;
    const std::string& body = topic.body;
    auto append = [](Piece& piece, std::string_view text) {
        if (!piece.text.empty() && !text.empty()) piece.text += ' ';
        piece.text += text;
    };
    // The <= makes a body that ends in a newline yield a last empty line, and an empty body yield
    // one empty line; both are skipped as blank.
    while (start <= body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        const std::string_view raw(body.data() + start, end - start);
        // Each body line has its file line number; if the list is shorter, the topic's @topic line
        // number is used.
        const int line = index < topic.bodyLineNumbers.size() ? topic.bodyLineNumbers[index] : topic.line;
        start = end + 1;
        ++index;

        const std::string_view text = trimmed(raw);
        // A blank line closes the open block, so "* a", a blank line, then "* b" gives two
        // separate lists.
        if (text.empty()) {
            open = nullptr;
            continue;
        }
        const bool indented = isBlank(raw.front());
        // One '=' and a blank make a heading and two make a subheading; "=== x" matches neither
        // and becomes paragraph text. A heading never stays open, so the next line starts a new
        // block.
        if (startsWith(text, "== ") || startsWith(text, "= ")) {
            const bool sub = text[1] == '=';
            blocks.push_back({sub ? BlockKind::Subheading : BlockKind::Heading,
                              {{std::string(trimmed(text.substr(sub ? 3 : 2))), line, false}}});
            open = nullptr;
            continue;
        }
        // List items must start in the first column. A change of kind starts a new block, so "* a"
        // followed by "1. b" gives a bullet list and then a numbered list.
        if (!indented && (startsWith(text, "* ") || numberMarker(text) > 0)) {
            const bool bullet = text[0] == '*';
            const BlockKind kind = bullet ? BlockKind::Bullets : BlockKind::Numbers;
            if (!open || open->kind != kind) {
                blocks.push_back({kind, {}});
                open = &blocks.back();
            }
            open->pieces.push_back({std::string(trimmed(text.substr(bullet ? 2 : numberMarker(text)))), line, false});
            continue;
        }
        // A term pushes two pieces: the term, and an empty description numbered with the following
        // line. The text lines that follow fill the description, and the first of them sets its
        // real line.
        if (!indented && (startsWith(text, "; ") || text == ";")) {
            if (!open || open->kind != BlockKind::Definitions) {
                blocks.push_back({BlockKind::Definitions, {}});
                open = &blocks.back();
            }
            open->pieces.push_back({std::string(trimmed(text.substr(1))), line, true});
            open->pieces.push_back({"", line + 1, false});
            continue;
        }
        // Note lines may be indented and, unlike list items, all join into the note's single
        // piece; a bare ">" adds nothing but keeps the note open.
        if (startsWith(text, "> ") || text == ">") {
            if (!open || open->kind != BlockKind::Note) {
                blocks.push_back({BlockKind::Note, {{"", line, false}}});
                open = &blocks.back();
            }
            append(open->pieces.back(), trimmed(text.substr(1)));
            continue;
        }
        if (open) {
            const bool list = open->kind == BlockKind::Bullets || open->kind == BlockKind::Numbers;
            // Lists take indented lines only; definitions and paragraphs take any text line.
            if ((list && indented) || open->kind == BlockKind::Definitions || open->kind == BlockKind::Paragraph) {
                Piece& piece = open->pieces.back();
                if (piece.text.empty()) piece.line = line;
                append(piece, text);
                continue;
            }
        }
        // Any other line starts a new paragraph, for instance unindented text right after a list
        // item.
        blocks.push_back({BlockKind::Paragraph, {{std::string(text), line, false}}});
        open = &blocks.back();
    }
    return blocks;
}

// ---- Inline markup ----

enum class TokenKind { Text, Bold, Italic, Code, Link };

struct Token {
    TokenKind kind;
    std::string text;   // Text, Code: the characters; Link: the text after "|" (may be empty)
    std::string target; // Link
};

bool isEscapable(char c) {
    return std::string_view("*_`[]\\@#=;>").find(c) != std::string_view::npos;
}

// Splits a block's text into tokens without recursion, so that any nesting a damaged file holds
// costs no stack.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::string text;
    auto flush = [&] {
        if (!text.empty()) tokens.push_back({TokenKind::Text, std::move(text), {}});
        text.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        // A backslash escapes only the characters isEscapable lists; before any other character it
        // stays as text.
        if (c == '\\' && i + 1 < s.size() && isEscapable(s[i + 1])) {
            text += s[i + 1];
            i += 2;
        } else if ((c == '*' || c == '_') && i + 1 < s.size() && s[i + 1] == c) {
            flush();
            tokens.push_back({c == '*' ? TokenKind::Bold : TokenKind::Italic, {}, {}});
            i += 2;
        } else if (c == '`' && s.find('`', i + 1) != std::string_view::npos) {
            flush();
            const size_t close = s.find('`', i + 1);
            tokens.push_back({TokenKind::Code, std::string(s.substr(i + 1, close - i - 1)), {}});
            i = close + 1;
        } else if (c == '[' && i + 1 < s.size() && s[i + 1] == '[' && s.find("]]", i + 2) != std::string_view::npos) {
            flush();
            const size_t close = s.find("]]", i + 2);
            const std::string_view inner = s.substr(i + 2, close - i - 2);
            const size_t bar = inner.find('|');
            Token link{TokenKind::Link, {}, std::string(trimmed(inner.substr(0, bar)))};
            if (bar != std::string_view::npos) link.text = std::string(trimmed(inner.substr(bar + 1)));
            tokens.push_back(std::move(link));
            i = close + 2;
        } else {
            text += c;
            ++i;
        }
    }
    flush();
    return tokens;
}

// The text a reader sees, without markup: for index entries made from defined terms.
std::string plainText(std::string_view s) {
    std::string out;
    // Bold and italic markers drop out; a link shows its text, or its target when the text is
    // empty.
    for (const Token& t : tokenize(s)) {
        if (t.kind == TokenKind::Text || t.kind == TokenKind::Code)
            out += t.text;
        else if (t.kind == TokenKind::Link)
            out += t.text.empty() ? t.target : t.text;
    }
    return std::string(trimmed(out));
}

// Turns one block's text into HTML. Text and code are escaped, and a link becomes an anchor to
// "topic:" plus the topic's name only when findTopic knows the target; otherwise only its words
// are shown.
std::string inlineHtml(const HelpFile& help, std::string_view s) {
    std::string out;
    std::vector<TokenKind> openTags;
    auto tag = [](TokenKind k, bool close) {
        const char* name = k == TokenKind::Bold ? "b" : "i";
        return std::string(close ? "</" : "<") + name + ">";
    };
    for (const Token& t : tokenize(s)) {
        switch (t.kind) {
        case TokenKind::Text:
            out += HtmlEscape(t.text);
            break;
        case TokenKind::Code:
            out += "<code>" + HtmlEscape(t.text) + "</code>";
            break;
        case TokenKind::Link: {
            const HelpTopic* topic = help.findTopic(t.target);
            // The words shown are the link's own text, else the found topic's title, else the
            // target as written.
            const std::string shown = !t.text.empty() ? t.text : topic ? topic->title : t.target;
            if (topic)
                out += "<a href=\"topic:" + HtmlEscape(topic->name) + "\">" + HtmlEscape(shown) + "</a>";
            else
                out += HtmlEscape(shown);
            break;
        }
        case TokenKind::Bold:
        case TokenKind::Italic: {
            // A marker opens its style when that style is not open and closes it when it is.
            // Example: "**a __b** c__" gives "<b>a <i>b</i></b><i> c</i>".
            const auto at = std::find(openTags.begin(), openTags.end(), t.kind);
            if (at == openTags.end()) {
                openTags.push_back(t.kind);
                out += tag(t.kind, false);
                break;
            }
            // Close the tags opened inside this one, close it, and open the inner ones again, so
            // that crossed markers still give well-nested HTML.
            for (auto it = openTags.rbegin(); &*it != &*at; ++it)
                out += tag(*it, true);
            out += tag(t.kind, true);
            for (auto it = at + 1; it != openTags.end(); ++it)
                out += tag(*it, false);
            openTags.erase(at);
            break;
        }
        }
    }
    // Styles still open at the end of the block are closed, innermost first.
    for (auto it = openTags.rbegin(); it != openTags.rend(); ++it)
        out += tag(*it, true);
    return out;
}

} // namespace

// Escapes the four characters that could end a text run or a double-quoted attribute; every other
// byte is copied as it is.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void HelpFile::clear() {
    m_topics.clear();
    m_issues.clear();
    m_contentsName.clear();
}

void HelpFile::addIssue(int line, std::string message) {
    // Issues past kMaxIssues are dropped without notice; the first ones stay in order.
    if (m_issues.size() < kMaxIssues) m_issues.push_back({line, std::move(message)});
}

bool HelpFile::load(const std::string& path, ErrorService& errors) {
    IoStatus io;
    read(path, io);
    // The message says "Cannot find" when the pending error is ENOENT and "Cannot open" otherwise,
    // and the result is whatever ReportIOError returns for that status.
    const bool missing = io.pending() == ENOENT;
    return errors.ReportIOError(io, ErrCannotOpen, (missing ? "Cannot find " : "Cannot open ") + path);
}

bool HelpFile::read(const std::string& path, IoStatus& io) {
    // Clearing first means that a failed read leaves no topics or issues from an earlier file.
    clear();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, io, kMaxFileBytes)) return false;
    parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

void HelpFile::parse(std::string_view input) {
    clear();
    const std::string text = sanitized(input);
    HelpTopic* topic = nullptr;
    bool skipping = false; // inside a topic that was refused; its lines are dropped quietly
    // Maps each context number to the topic that claimed it first; later claims are refused with
    // an issue naming that topic.
    std::map<int, std::string> contextOwners;
    int lineNo = 0;
    size_t start = 0;
    // Unlike parseBlocks, a final newline adds no extra empty line here.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNo;

        // Only a '#' in the first column marks a comment; an indented one is body text.
        if (!line.empty() && line.front() == '#') continue;
        if (!line.empty() && line.front() == '@') {
            const std::string_view rest = line.substr(1);
            size_t nameEnd = 0;
            while (nameEnd < rest.size() && !isBlank(rest[nameEnd]))
                ++nameEnd;
            // Directive names ignore ASCII case, so "@Title" works like "@title".
            const std::string directive = lowerAscii(rest.substr(0, nameEnd));
            const std::string_view value = trimmed(rest.substr(nameEnd));

            if (directive == "topic") {
                // Each @topic ends the previous topic. A refused one leaves skipping set, so its
                // directives and body are dropped without further issues; duplicates are found
                // without case, so "cellar" repeats "Cellar".
                skipping = true;
                topic = nullptr;
                if (!isTopicName(value)) {
                    addIssue(lineNo, "bad topic name \"" + std::string(value) + "\"");
                } else if (findTopic(value)) {
                    addIssue(lineNo, "topic " + std::string(value) + " is already defined");
                } else {
                    m_topics.push_back({});
                    topic = &m_topics.back();
                    topic->name = std::string(value);
                    topic->title = topic->name;
                    topic->line = lineNo;
                    skipping = false;
                }
                continue;
            }
            if (directive == "helpfile" || directive == "contents") {
                // These two directives are accepted only before the first @topic, a refused topic
                // included; @helpfile takes only format "1", and any other value records an issue
                // and reading goes on.
                if (topic || skipping)
                    addIssue(lineNo, "@" + directive + " belongs before the first topic");
                else if (directive == "contents")
                    m_contentsName = std::string(value);
                else if (value != "1")
                    addIssue(lineNo, "help file format " + std::string(value) + " is not known; reading it as 1");
                continue;
            }
            if (skipping) continue;
            if (!topic) {
                addIssue(lineNo, "@" + directive + " outside a topic");
                continue;
            }
            if (directive == "title") {
                if (!value.empty()) topic->title = std::string(value);
            } else if (directive == "section") {
                topic->section = std::string(value);
            } else if (directive == "keywords") {
                // Keywords are split on ';', with blanks trimmed and empty pieces dropped:
                // "cellar; ; stock" gives "cellar" and "stock". The <= reads the piece after the
                // last ';'.
                size_t from = 0;
                while (from <= value.size()) {
                    size_t to = value.find(';', from);
                    if (to == std::string_view::npos) to = value.size();
                    const std::string_view word = trimmed(value.substr(from, to - from));
                    if (!word.empty()) topic->keywords.emplace_back(word);
                    from = to + 1;
                }
            } else if (directive == "context") {
                // Numbers may be separated by blanks, commas or semicolons in any mix: "10, 20;30"
                // gives 10, 20 and 30. from_chars must use up the whole token, so "12a" and
                // numbers too large for int are refused, while "-5" is read.
                size_t i = 0;
                while (i < value.size()) {
                    while (i < value.size() && (isBlank(value[i]) || value[i] == ',' || value[i] == ';'))
                        ++i;
                    size_t j = i;
                    while (j < value.size() && !isBlank(value[j]) && value[j] != ',' && value[j] != ';')
                        ++j;
                    if (j == i) break;
                    const std::string_view token = value.substr(i, j - i);
                    int number = 0;
                    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
                    if (ec != std::errc() || ptr != token.data() + token.size()) {
                        addIssue(lineNo, "bad context number \"" + std::string(token) + "\"");
                    } else if (const auto owner = contextOwners.find(number); owner != contextOwners.end()) {
                        addIssue(lineNo, "context " + IntText(number) + " already opens " + owner->second);
                    } else {
                        contextOwners.emplace(number, topic->name);
                        topic->contexts.push_back(number);
                    }
                    i = j;
                }
            } else {
                addIssue(lineNo, "unknown directive @" + directive);
            }
            continue;
        }
        if (skipping) continue;
        if (!topic) {
            if (!trimmed(line).empty()) addIssue(lineNo, "text outside a topic");
            continue;
        }
        // The check on bodyLineNumbers adds a separator even when the body so far is one empty
        // line, so a body of k lines always has k-1 newlines and k line numbers, which parseBlocks
        // relies on.
        if (!topic->body.empty() || !topic->bodyLineNumbers.empty()) topic->body += '\n';
        topic->body += line;
        topic->bodyLineNumbers.push_back(lineNo);
    }
    // Blank lines around a body carry nothing.
    for (HelpTopic& t : m_topics) {
        // Trailing blank lines are removed from the end, each with its line number, until a line
        // with text remains, which keeps body and bodyLineNumbers aligned.
        while (!t.bodyLineNumbers.empty()) {
            const size_t cut = t.body.rfind('\n');
            const std::string_view last(t.body.data() + (cut == std::string::npos ? 0 : cut + 1),
                                        t.body.size() - (cut == std::string::npos ? 0 : cut + 1));
            if (!trimmed(last).empty()) break;
            t.body.resize(cut == std::string::npos ? 0 : cut);
            t.bodyLineNumbers.pop_back();
        }
        // Leading blank lines are removed the same way from the front.
        while (!t.bodyLineNumbers.empty()) {
            const size_t cut = t.body.find('\n');
            if (!trimmed(std::string_view(t.body).substr(0, cut)).empty()) break;
            t.body.erase(0, cut == std::string::npos ? t.body.size() : cut + 1);
            t.bodyLineNumbers.erase(t.bodyLineNumbers.begin());
        }
    }
    if (!m_contentsName.empty() && !findTopic(m_contentsName))
        addIssue(0, "contents topic " + m_contentsName + " is not defined");
    // An empty file reports this at its last line number.
    if (m_topics.empty()) addIssue(lineNo, "the file holds no topics");
}

const HelpTopic* HelpFile::findTopic(std::string_view name) const {
    // Matches trimmed and without ASCII case, taking the first in file order; since parse refuses
    // duplicates found this way, at most one topic can match.
    const std::string_view key = trimmed(name);
    for (const HelpTopic& t : m_topics)
        if (equalsNoCase(t.name, key)) return &t;
    return nullptr;
}

const HelpTopic* HelpFile::findContext(int context) const {
    // Returns the first topic listing the number; parse keeps each number to one topic.
    for (const HelpTopic& t : m_topics)
        if (std::find(t.contexts.begin(), t.contexts.end(), context) != t.contexts.end()) return &t;
    return nullptr;
}

const HelpTopic* HelpFile::contentsTopic() const {
    // Topic names are never empty, so an empty or unknown contents name finds nothing and the
    // first topic is used; with no topics the result is null.
    if (const HelpTopic* t = findTopic(m_contentsName)) return t;
    return m_topics.empty() ? nullptr : &m_topics.front();
}

std::vector<HelpKeyword> HelpFile::keywordIndex() const {
    // Keys are lowercased, so "Cellar" and "cellar" merge into one entry that keeps the first
    // spelling seen. Each topic is listed once per entry, and the std::map returns the entries
    // sorted by their lowercased bytes.
    std::map<std::string, HelpKeyword> index;
    for (const HelpTopic& t : m_topics) {
        std::vector<std::string> words{t.title};
        words.insert(words.end(), t.keywords.begin(), t.keywords.end());
        // Defined terms (a glossary's words, the fields of a form) are looked up as often as topics.
        for (const Block& block : parseBlocks(t))
            if (block.kind == BlockKind::Definitions)
                for (const Piece& p : block.pieces)
                    if (p.term && !plainText(p.text).empty()) words.push_back(plainText(p.text));
        for (const std::string& w : words) {
            HelpKeyword& entry = index[lowerAscii(w)];
            if (entry.keyword.empty()) entry.keyword = w;
            if (std::find(entry.topics.begin(), entry.topics.end(), &t) == entry.topics.end())
                entry.topics.push_back(&t);
        }
    }
    std::vector<HelpKeyword> out;
    out.reserve(index.size());
    for (auto& [key, entry] : index)
        out.push_back(std::move(entry));
    return out;
}

std::vector<HelpKeyword> HelpFile::searchKeywords(std::string_view text) const {
    // A keyword matches when the wanted text starts at its beginning or right after a blank, '-',
    // '/' or '(': "wine" finds "Add wine" and "red-wine" but not "swine". Empty text returns the
    // whole index.
    const std::string wanted = lowerAscii(trimmed(text));
    std::vector<HelpKeyword> all = keywordIndex();
    if (wanted.empty()) return all;
    std::vector<HelpKeyword> out;
    for (HelpKeyword& k : all) {
        const std::string key = lowerAscii(k.keyword);
        bool match = false;
        for (size_t i = 0; i < key.size() && !match; ++i) {
            const bool wordStart = i == 0 || std::string_view(" -/(").find(key[i - 1]) != std::string_view::npos;
            match = wordStart && std::string_view(key).substr(i, wanted.size()) == wanted;
        }
        if (match) out.push_back(std::move(k));
    }
    return out;
}

std::vector<HelpContentsSection> HelpFile::contents() const {
    // Sections appear in the order of their first topic, and topics keep file order within them;
    // topics with no @section share the section whose title is empty.
    std::vector<HelpContentsSection> out;
    for (const HelpTopic& t : m_topics) {
        auto it =
            std::find_if(out.begin(), out.end(), [&](const HelpContentsSection& s) { return s.title == t.section; });
        if (it == out.end()) {
            out.push_back({t.section, {}});
            it = out.end() - 1;
        }
        it->topics.push_back(&t);
    }
    return out;
}

std::vector<HelpLink> HelpFile::links() const {
    // Lists every link in file order with its topic, the target as written and the line of the
    // piece that holds it, whether or not the target names a known topic.
    std::vector<HelpLink> out;
    for (const HelpTopic& t : m_topics)
        for (const Block& block : parseBlocks(t))
            for (const Piece& piece : block.pieces)
                for (const Token& token : tokenize(piece.text))
                    if (token.kind == TokenKind::Link) out.push_back({&t, token.target, piece.line});
    return out;
}

std::string HelpFile::topicHtml(const HelpTopic& topic) const {
    std::string html = "<h1>" + HtmlEscape(topic.title) + "</h1>\n";
    // Paragraph, heading and note blocks read pieces[0], which parseBlocks always creates; a
    // definition with no text after its term still gives an empty <dd>.
    for (const Block& block : parseBlocks(topic)) {
        switch (block.kind) {
        case BlockKind::Paragraph:
            html += "<p>" + inlineHtml(*this, block.pieces[0].text) + "</p>\n";
            break;
        case BlockKind::Heading:
            html += "<h2>" + inlineHtml(*this, block.pieces[0].text) + "</h2>\n";
            break;
        case BlockKind::Subheading:
            html += "<h3>" + inlineHtml(*this, block.pieces[0].text) + "</h3>\n";
            break;
        case BlockKind::Note:
            html += "<table class=\"note\" width=\"100%\" cellpadding=\"6\"><tr><td>" +
                    inlineHtml(*this, block.pieces[0].text) + "</td></tr></table>\n";
            break;
        case BlockKind::Bullets:
        case BlockKind::Numbers: {
            const char* list = block.kind == BlockKind::Bullets ? "ul" : "ol";
            html += std::string("<") + list + ">\n";
            for (const Piece& item : block.pieces)
                html += "<li>" + inlineHtml(*this, item.text) + "</li>\n";
            html += std::string("</") + list + ">\n";
            break;
        }
        case BlockKind::Definitions:
            html += "<dl>\n";
            for (const Piece& p : block.pieces)
                html += p.term ? "<dt><b>" + inlineHtml(*this, p.text) + "</b></dt>\n"
                               : "<dd>" + inlineHtml(*this, p.text) + "</dd>\n";
            html += "</dl>\n";
            break;
        }
    }
    return html;
}
