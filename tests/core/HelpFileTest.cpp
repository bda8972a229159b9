/*
 * Tests HelpFile, which parses a line-based help text of @ directives and marked-up bodies into
 * topics. It looks topics up by name, context number and contents page, groups them into a
 * contents list, builds a merged keyword index, lists [[links]] and renders a topic as escaped
 * HTML. Damaged input never stops the parse: it keeps what it can and records each problem with
 * its line in issues(). load() reads a file and reports failures through ErrorService as F315. The
 * ShippedHelp fixture loads the help file from the source tree and checks it for completeness,
 * consistency and clean rendering.
 */
#include "services/HelpFile.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/DebugLog.h"
#include "base/ErrorService.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

// The help file the program ships, found from this source file's place in the tree.
std::string shippedHelpPath() {
    // Climbs three levels from this source file (core, tests, then the tree's root) to reach the
    // data directory, so it depends on __FILE__ naming a path inside the source tree.
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "help" / "vintaro.hlp")
        .string();
}

const char* const kSample = "# a comment\n"
                            "@helpfile 1\n"
                            "@contents Start\n"
                            "\n"
                            "@topic Intro\n"
                            "@title Introduction\n"
                            "@keywords welcome; Getting started\n"
                            "\n"
                            "First line.\n"
                            "\n"
                            "@topic Start\n"
                            "@title Contents page\n"
                            "@section Basics\n"
                            "@context 5, 7\n"
                            "See [[Intro]] and [[intro|the intro]].\n"
                            "# a comment inside a body\n"
                            "@topic Errors\n"
                            "@section Problems\n"
                            "@context 311\n"
                            "@keywords error 311; welcome\n"
                            "Body.\n"
                            "@topic More\n"
                            "@section Basics\n"
                            "Last.\n";

// Keywords split on ";" and lose their surrounding spaces. Body line numbers count from 1 over the
// whole file, the comment line and blank lines included.
TEST(HelpFile, ParsesTopicsAndTheirDirectives) {
    HelpFile help;
    help.parse(kSample);
    EXPECT_TRUE(help.issues().empty());
    ASSERT_EQ(help.topics().size(), 4u);

    const HelpTopic& intro = help.topics()[0];
    EXPECT_EQ(intro.name, "Intro");
    EXPECT_EQ(intro.title, "Introduction");
    EXPECT_EQ(intro.section, "");
    EXPECT_EQ(intro.keywords, (std::vector<std::string>{"welcome", "Getting started"}));
    EXPECT_EQ(intro.body, "First line."); // blank lines around the body dropped
    EXPECT_EQ(intro.bodyLineNumbers, std::vector<int>{9});

    const HelpTopic& start = help.topics()[1];
    EXPECT_EQ(start.contexts, (std::vector<int>{5, 7}));
    EXPECT_EQ(start.body, "See [[Intro]] and [[intro|the intro]].");
    EXPECT_EQ(help.topics()[3].title, "More"); // no @title: the name
}

// Name lookup ignores case and surrounding spaces and returns a pointer into topics(). @contents
// picks the contents topic.
TEST(HelpFile, FindsByNameContextAndContents) {
    HelpFile help;
    help.parse(kSample);
    ASSERT_NE(help.findTopic("ERRORS"), nullptr);
    EXPECT_EQ(help.findTopic("errors")->name, "Errors");
    EXPECT_EQ(help.findTopic(" Intro "), &help.topics()[0]);
    EXPECT_EQ(help.findTopic("Nowhere"), nullptr);
    EXPECT_EQ(help.findContext(311), help.findTopic("Errors"));
    EXPECT_EQ(help.findContext(7), help.findTopic("Start"));
    EXPECT_EQ(help.findContext(312), nullptr);
    EXPECT_EQ(help.contentsTopic(), help.findTopic("Start"));

    // Without @contents the first topic opens the contents screen.
    HelpFile plain;
    // No @contents directive here, so the first topic serves as the contents topic.
    plain.parse("@topic A\nx\n@topic B\ny\n");
    EXPECT_EQ(plain.contentsTopic(), plain.findTopic("A"));
}

// Sections appear in the order each is first used. Topics without @section form the "" group,
// which comes first because Intro opens the file. More joins Basics even though Errors, in
// Problems, lies between them.
TEST(HelpFile, ContentsGroupsBySectionInFileOrder) {
    HelpFile help;
    help.parse(kSample);
    const std::vector<HelpContentsSection> contents = help.contents();
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_EQ(contents[0].title, "");
    EXPECT_EQ(contents[1].title, "Basics");
    ASSERT_EQ(contents[1].topics.size(), 2u);
    EXPECT_EQ(contents[1].topics[0]->name, "Start");
    EXPECT_EQ(contents[1].topics[1]->name, "More");
    EXPECT_EQ(contents[2].title, "Problems");
}

// Titles join the keywords in the index, sorted without regard to case: "error 311" comes before
// "Errors" because a space sorts below "s". The same keyword in two topics becomes one entry
// listing them in file order. Search matches the start of any word without regard to case, and an
// empty search returns the whole index.
TEST(HelpFile, KeywordIndexMergesAndSearchesByWordStart) {
    HelpFile help;
    help.parse(kSample);
    const std::vector<HelpKeyword> index = help.keywordIndex();
    std::vector<std::string> words;
    for (const HelpKeyword& k : index)
        words.push_back(k.keyword);
    // Titles are entries too; sorted without regard to case.
    EXPECT_EQ(words, (std::vector<std::string>{"Contents page", "error 311", "Errors", "Getting started",
                                               "Introduction", "More", "welcome"}));
    // "welcome" sorts last, so it is the final entry.
    const HelpKeyword& welcome = index.back();
    ASSERT_EQ(welcome.topics.size(), 2u);
    EXPECT_EQ(welcome.topics[0]->name, "Intro");
    EXPECT_EQ(welcome.topics[1]->name, "Errors");

    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"err", {"error 311", "Errors"}},
        {"311", {"error 311"}}, // any word of a keyword
        {"STARTED", {"Getting started"}},
        {"tarted", {}}, // not the middle of a word
        {"", words},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (const HelpKeyword& k : help.searchKeywords(c.text))
            found.push_back(k.keyword);
        EXPECT_EQ(found, c.expected) << c.text;
    }
}

// Lines starting with "; " define terms that become index entries, with "**" around a term
// dropped. "Vintage" and "vintage" from two topics merge into one entry, Glossary first.
TEST(HelpFile, DefinedTermsAreIndexEntries) {
    HelpFile help;
    help.parse("@topic Glossary\n; **Tannin**\nGrip.\n; Vintage\nYear.\n@topic Fields\n; vintage\nThe year field.\n");
    const std::vector<HelpKeyword> found = help.searchKeywords("tan");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].keyword, "Tannin");
    const std::vector<HelpKeyword> vintage = help.searchKeywords("vint");
    ASSERT_EQ(vintage.size(), 1u); // merged across topics
    ASSERT_EQ(vintage[0].topics.size(), 2u);
    EXPECT_EQ(vintage[0].topics[1]->name, "Fields");
}

// Every body is rendered under a topic "Other" whose title contains "&", so a link shows the
// target's escaped title. Links to missing topics become plain text (their label, else their
// target). An unclosed marker closes at the end of its paragraph, and overlapping bold and italic
// are split so the tags nest. Backticks keep markup literal, while a lone backtick stays as text.
// A backslash escapes a marker and is otherwise kept. "=" and "==" make h2 and h3, an indented
// line continues a list item, and "> " lines make a note table.
TEST(HelpFile, RendersMarkupAsEscapedHtml) {
    struct Case {
        const char* body;
        const char* html; // after the title heading
    };
    const Case cases[] = {
        {"Two\nlines.\n\nNext", "<p>Two lines.</p>\n<p>Next</p>\n"},
        {"a < b & \"c\" > d", "<p>a &lt; b &amp; &quot;c&quot; &gt; d</p>\n"},
        {"<script>alert(1)</script>", "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n"},
        {"**bold** and __italic__", "<p><b>bold</b> and <i>italic</i></p>\n"},
        {"**bold __both** italic__", "<p><b>bold <i>both</i></b><i> italic</i></p>\n"},
        {"**never closed", "<p><b>never closed</b></p>\n"},
        {"`**not bold** [[Other]]`", "<p><code>**not bold** [[Other]]</code></p>\n"},
        {"a lone ` stays", "<p>a lone ` stays</p>\n"},
        {"\\*\\*literal\\*\\* \\[[x]] 5 * 3 C:\\dir", "<p>**literal** [[x]] 5 * 3 C:\\dir</p>\n"},
        {"[[Other]], [[other|this one]], [[Missing|gone]], [[Missing]]",
         "<p><a href=\"topic:Other\">Other &amp; more</a>, <a href=\"topic:Other\">this one</a>, gone, Missing</p>\n"},
        {"[[unclosed", "<p>[[unclosed</p>\n"},
        {"= Head <1>\n== Sub", "<h2>Head &lt;1&gt;</h2>\n<h3>Sub</h3>\n"},
        {"* one\n  more\n* two\nafter", "<ul>\n<li>one more</li>\n<li>two</li>\n</ul>\n<p>after</p>\n"},
        {"1. first\n2. second", "<ol>\n<li>first</li>\n<li>second</li>\n</ol>\n"},
        {"2026. was a year", "<p>2026. was a year</p>\n"},
        {"; Term\nIts meaning\ngoes on.\n; Next\nMore.",
         "<dl>\n<dt><b>Term</b></dt>\n<dd>Its meaning goes on.</dd>\n<dt><b>Next</b></dt>\n<dd>More.</dd>\n</dl>\n"},
        {"> Note\n> two",
         "<table class=\"note\" width=\"100%\" cellpadding=\"6\"><tr><td>Note two</td></tr></table>\n"},
        {"\\; not a term\n\\= not a head", "<p>; not a term = not a head</p>\n"},
    };
    for (const Case& c : cases) {
        HelpFile help;
        // T is parsed after Other, so its links can resolve to it.
        help.parse(std::string("@topic Other\n@title Other & more\nx\n@topic T\n@title T\n") + c.body + "\n");
        ASSERT_NE(help.findTopic("T"), nullptr);
        EXPECT_EQ(help.topicHtml(*help.findTopic("T")), std::string("<h1>T</h1>\n") + c.html) << c.body;
    }
}

// Links come in file order with their target as written (case kept, as in "intro"), the topic they
// sit in and their line in the file.
TEST(HelpFile, ListsLinksWithTheirLines) {
    HelpFile help;
    help.parse(kSample);
    const std::vector<HelpLink> links = help.links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].from->name, "Start");
    EXPECT_EQ(links[0].target, "Intro");
    EXPECT_EQ(links[0].line, 15);
    EXPECT_EQ(links[1].target, "intro");
}

// Damaged or strange files never stop the reader: it keeps what it can and notes the rest.
TEST(HelpFile, SurvivesDamagedInput) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> topics; // names that must be read
        bool issues;
    };
    // A single run of two hundred thousand markers, which must render without failing.
    const std::string nested(200000, '*');
    // Four thousand bytes of generated non-text data.
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131) & 0xFF);
    // An empty file or a header alone yields no topics and counts as an issue. A bad topic name
    // drops the lines up to the next topic. Duplicate names compare without regard to case, and
    // the first topic wins. A BOM, CR LF endings and NULs parse with no issue at all.
    const Case cases[] = {
        {"empty", "", {}, true},
        {"binary junk", binary, {}, true},
        {"only a header", "@helpfile 1\n@contents X\n", {}, true},
        {"bad topic name skips its lines", "@topic Two words\n@context 1\nbody\n@topic Good\nok\n", {"Good"}, true},
        {"duplicate topic keeps the first", "@topic A\nfirst\n@topic a\nsecond\n", {"A"}, true},
        {"bad context numbers", "@topic A\n@context 12x, 99999999999, -3\n", {"A"}, true},
        {"directive outside a topic", "@title Lost\n@topic A\n", {"A"}, true},
        {"text outside a topic", "hello\n@topic A\n", {"A"}, true},
        {"unknown directive", "@topic A\n@colour red\n", {"A"}, true},
        {"late header directive", "@topic A\n@contents A\n", {"A"}, true},
        {"newer format", "@helpfile 9\n@topic A\n", {"A"}, true},
        {"CR LF, BOM and NULs", "\xEF\xBB\xBF@topic A\r\nx" + std::string(1, '\0') + "y\r\n", {"A"}, false},
        {"deep markers", "@topic A\n" + nested + "\n", {"A"}, false},
        {"no final line end", "@topic A\n@title T", {"A"}, false},
    };
    for (const Case& c : cases) {
        HelpFile help;
        help.parse(c.text);
        std::vector<std::string> names;
        for (const HelpTopic& t : help.topics()) {
            names.push_back(t.name);
            const std::string html = help.topicHtml(t);
            // Neither NULs nor carriage returns from the input may reach the rendered HTML.
            EXPECT_EQ(html.find('\0'), std::string::npos) << c.what;
            EXPECT_EQ(html.find('\r'), std::string::npos) << c.what;
        }
        EXPECT_EQ(names, c.topics) << c.what;
        EXPECT_EQ(!help.issues().empty(), c.issues) << c.what;
        // Called only to check that both run on whatever the damaged parse kept.
        help.keywordIndex();
        help.links();
    }
}

// A context number claimed twice stays with the first topic. The later claim is recorded as the
// one issue at the line of B's @context, and B keeps its other number. Numbers separated by a
// space parse as well as comma-separated ones.
TEST(HelpFile, DuplicateContextKeepsTheFirstTopic) {
    HelpFile help;
    help.parse("@topic A\n@context 5\n@topic B\n@context 5 6\n");
    EXPECT_EQ(help.findContext(5), help.findTopic("A"));
    EXPECT_EQ(help.findContext(6), help.findTopic("B"));
    ASSERT_EQ(help.issues().size(), 1u);
    EXPECT_EQ(help.issues()[0].line, 4);
}

// No debug log is opened here; reports only need to reach the recording dialog.
struct HelpLoadFixture : ::testing::Test {
    TempDir dir;
    FixedClock clock{{2026, 1, 2, 3, 4, 5, 6}};
    DebugLog log{clock};
    BusyCursor busy;
    RecordingErrorDialog dialog;
    ErrorService errors{log, busy};

    void SetUp() override { errors.setDialog(&dialog); }
};

// A failed load clears the topics parsed before it and shows "Cannot find" with the full path
// under help context 315.
TEST_F(HelpLoadFixture, MissingFileIsReportedAsCannotFind) {
    HelpFile help;
    help.parse(kSample);
    const std::string path = dir.path() + "vintaro.hlp";
    EXPECT_FALSE(help.load(path, errors));
    EXPECT_TRUE(help.empty());
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].text, "F315: Cannot find " + path);
    EXPECT_EQ(dialog.shown[0].helpContext, 315);
}

// A directory in place of a file, and a file one byte over kMaxFileBytes, are both reported as
// "Cannot open" rather than "Cannot find".
TEST_F(HelpLoadFixture, UnreadableOrOversizedFileIsReportedAsCannotOpen) {
    const std::string big = dir.path() + "big.hlp";
    WriteFileBytes(big, std::string(HelpFile::kMaxFileBytes + 1, '#'));
    for (const std::string& path : {dir.path(), big}) {
        dialog.shown.clear();
        HelpFile help;
        EXPECT_FALSE(help.load(path, errors)) << path;
        EXPECT_TRUE(help.empty());
        ASSERT_EQ(dialog.shown.size(), 1u) << path;
        EXPECT_EQ(dialog.shown[0].text, "F315: Cannot open " + path);
    }
}

// A successful load shows no dialog.
TEST_F(HelpLoadFixture, ReadsAFileQuietly) {
    const std::string path = dir.path() + "vintaro.hlp";
    WriteFileBytes(path, kSample);
    HelpFile help;
    EXPECT_TRUE(help.load(path, errors));
    EXPECT_EQ(help.topics().size(), 4u);
    EXPECT_TRUE(dialog.shown.empty());
}

// The help the program ships: complete, consistent and free of stray markup.
struct ShippedHelp : HelpLoadFixture {
    HelpFile help;
    void SetUp() override {
        HelpLoadFixture::SetUp();
        // The assertion in SetUp ends each ShippedHelp test at once if the shipped file cannot be
        // loaded.
        ASSERT_TRUE(help.load(shippedHelpPath(), errors)) << shippedHelpPath();
    }
};

// Turns each parse issue into its own failure with its line, so every problem in the shipped file
// is listed.
TEST_F(ShippedHelp, ReadsWithoutIssues) {
    for (const HelpIssue& issue : help.issues())
        ADD_FAILURE() << "line " << issue.line << ": " << issue.message;
    EXPECT_EQ(help.contentsTopic(), help.findTopic("Contents"));
}

TEST_F(ShippedHelp, EveryErrorCodeHasATopic) {
    // 0 and every code from 309 to 322 need a help topic. Apart from code 0, the topic's title
    // must contain the code's number.
    for (int code : {0, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322}) {
        const HelpTopic* topic = help.findContext(code);
        ASSERT_NE(topic, nullptr) << code;
        if (code != 0) {
            EXPECT_NE(topic->title.find(std::to_string(code)), std::string::npos) << code;
        }
    }
}

TEST_F(ShippedHelp, NamedTopicsOfTheMenusExist) {
    for (const char* name : {"GlossaryofWineTerms",
                             "Informationaboutawine",
                             "Helponhelp",
                             "Contents",
                             "WineZozazePage",
                             "WineReferencePage",
                             "WineryReferencePage",
                             "MapsPage",
                             "PreferencesPage",
                             "NewZozaze",
                             "OpenZozaze",
                             "SaveZozazeAs",
                             "Print",
                             "PrintPreview",
                             "PrinterSetup",
                             "ExportZozaze",
                             "ImportZozaze",
                             "Undo",
                             "Exit",
                             "HelpContents",
                             "SearchForHelp",
                             "HowToUseHelp",
                             "GlossaryCommand",
                             "WineInformationCommand",
                             "About"})
        EXPECT_NE(help.findTopic(name), nullptr) << name;
}

// An empty link list would make the per-link check pass vacuously, so the list must not be empty.
TEST_F(ShippedHelp, EveryLinkResolves) {
    const std::vector<HelpLink> links = help.links();
    EXPECT_FALSE(links.empty());
    for (const HelpLink& link : links)
        EXPECT_NE(help.findTopic(link.target), nullptr)
            << "line " << link.line << " of topic " << link.from->name << ": [[" << link.target << "]]";
}

TEST_F(ShippedHelp, EveryTopicRendersCleanly) {
    std::set<std::string> linked;
    // Resolved targets are stored under the topic's own name, because a link may spell the name in
    // another case. Unresolved targets keep their text.
    for (const HelpLink& link : help.links())
        linked.insert(help.findTopic(link.target) ? help.findTopic(link.target)->name : link.target);
    for (const HelpTopic& t : help.topics()) {
        EXPECT_FALSE(t.body.empty()) << t.name;
        const std::string html = help.topicHtml(t);
        // Any of these left in the HTML means markup the renderer did not consume.
        for (const char* stray : {"**", "__", "[[", "]]", "\\"})
            EXPECT_EQ(html.find(stray), std::string::npos) << t.name << " shows " << stray;
        // Every topic can be reached from another one.
        if (&t != help.contentsTopic()) {
            EXPECT_TRUE(linked.count(t.name)) << t.name << " is not linked from anywhere";
        }
    }
}

TEST_F(ShippedHelp, GlossaryIsARealGlossary) {
    const HelpTopic* glossary = help.findTopic("GlossaryofWineTerms");
    ASSERT_NE(glossary, nullptr);
    const std::string html = help.topicHtml(*glossary);
    size_t terms = 0;
    // Each search resumes one past the last match, so it counts every "<dt>" in the glossary.
    for (size_t at = html.find("<dt>"); at != std::string::npos; at = html.find("<dt>", at + 1))
        ++terms;
    EXPECT_GE(terms, 40u);
    for (const char* term : {"Tannin", "Acidity", "Cellaring", "Peak", "Vintage", "Varietal", "Fortified wine",
                             "Méthode traditionnelle", "Botrytis"})
        EXPECT_NE(html.find(std::string("<dt><b>") + term + "</b></dt>"), std::string::npos) << term;
}

} // namespace
