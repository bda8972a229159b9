#pragma once
// The program's help file, "vintaro.hlp": a UTF-8 text file of topics in a light markup, read whole
// and kept in memory. Topics are found by name, by context number (the error codes) and through a
// keyword index; the contents list groups them by section in file order.
//
// Format, line by line:
//   # ...                  a comment (only at the start of a line)
//   @helpfile 1            format version, before the first topic
//   @contents NAME         the topic the contents screen opens with (default: the first topic)
//   @topic NAME            starts a topic; NAME is letters, digits and "_", matched ignoring case
//   @title TEXT            the topic's title (default: its name)
//   @section TEXT          the contents heading the topic is listed under (default: none)
//   @context N [N ...]     help context numbers that open the topic
//   @keywords a; b; c      index entries (the title and the defined terms are entries too)
// Every other line of a topic is its body:
//   = Heading, == Subheading     headings
//   * item, 1. item              bullet and numbered lists; indented lines continue an item
//   ; Term                       a term; the lines after it up to a blank line define it
//   > text                       a note
//   blank line                   ends a paragraph, list, definition or note
// and inside any line: **bold**, __italic__, `literal`, [[TopicName]] and [[TopicName|text]] links,
// and a backslash before any of * _ ` [ ] \ @ # = ; > to take it literally.
//
// Whatever the file holds, reading it never fails: lines that make no sense are skipped and noted
// in issues(), so a damaged file still shows what can be read.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ErrorService;
class IoStatus;

struct HelpTopic {
    std::string name;
    std::string title;
    std::string section;
    std::vector<int> contexts;
    std::vector<std::string> keywords;
    std::string body;                 // the markup lines, joined by "\n"
    std::vector<int> bodyLineNumbers; // the file line of each body line
    int line = 0;                     // the line of its @topic
};

struct HelpIssue {
    int line;
    std::string message;
};

struct HelpKeyword {
    std::string keyword;                  // as first written
    std::vector<const HelpTopic*> topics; // in file order
};

struct HelpContentsSection {
    std::string title; // empty for topics without a section
    std::vector<const HelpTopic*> topics;
};

struct HelpLink {
    const HelpTopic* from;
    std::string target;
    int line; // line in the file
};

class HelpFile {
public:
    // Larger files are refused as damaged rather than read.
    static constexpr size_t kMaxFileBytes = 8u << 20;

    HelpFile() = default;
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;
    HelpFile(HelpFile&&) = default;
    HelpFile& operator=(HelpFile&&) = default;

    // Reads the file at path. A missing file is reported as error 315 "Cannot find " + path, any
    // other failure to open or read it as error 315 "Cannot open " + path; either way the help is
    // left empty and false is returned.
    bool load(const std::string& path, ErrorService& errors);
    // The same without a report: a failure is left pending in io (ENOENT for a missing file).
    bool read(const std::string& path, IoStatus& io);
    // Replaces the help with what text holds.
    void parse(std::string_view text);
    void clear();

    bool empty() const { return m_topics.empty(); }
    const std::vector<HelpTopic>& topics() const { return m_topics; }
    const std::vector<HelpIssue>& issues() const { return m_issues; }

    // Case-insensitive; nullptr when there is none.
    const HelpTopic* findTopic(std::string_view name) const;
    const HelpTopic* findContext(int context) const;
    // The topic the contents screen opens with.
    const HelpTopic* contentsTopic() const;

    // Every keyword, title and defined term ("; Term"), sorted ignoring letter case; equal entries
    // are merged.
    std::vector<HelpKeyword> keywordIndex() const;
    // The index entries whose keyword, or any word of it, starts with text (ignoring case); all of
    // them for empty text.
    std::vector<HelpKeyword> searchKeywords(std::string_view text) const;
    // Sections in order of first appearance; topics in file order.
    std::vector<HelpContentsSection> contents() const;
    // Every [[link]] of every body.
    std::vector<HelpLink> links() const;

    // A topic's title and body as an HTML fragment. Links to known topics point to "topic:NAME";
    // links to unknown topics are shown as plain text. Everything from the file is escaped.
    std::string topicHtml(const HelpTopic& topic) const;

private:
    void addIssue(int line, std::string message);

    std::vector<HelpTopic> m_topics;
    std::vector<HelpIssue> m_issues;
    std::string m_contentsName;
};

// Escapes & < > " for HTML text and attributes.
std::string HtmlEscape(std::string_view text);
