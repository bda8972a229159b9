/*
 * Tests THelpWindow against the small help text kHelp, written into a temporary folder, and
 * against the shipped help file. The tests cover opening topics by name, context number and
 * contents, messages for unknown topics, link clicks and Back history, the contents tree, keyword
 * search, missing and damaged files, and F1 from an error dialog. Each window reports problems
 * through the fixture's ErrorService, which passes them to a RecordingErrorDialog, so a test
 * counts reports in dialog.shown instead of facing a real box. The missing-file test shows that
 * the window reads its file when a topic is requested, not when it is constructed.
 */
#include "window/HelpWindow.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/DebugLog.h"
#include "base/ErrorService.h"
#include "window/QtServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Each @topic name is what showTopic and currentTopic use, @section puts the topic under a branch
// of the contents tree, @context gives the number for showContext, and @keywords and @title feed
// the search lists. A link [[Corks|corks and caps]] shows its second part, while [[Error311]] and
// [[Start]] show the target's title, which is why the tests click "311 Error while reading" and
// "Welcome".
const char* const kHelp = "@helpfile 1\n"
                          "@contents Start\n"
                          "@topic Start\n"
                          "@title Welcome\n"
                          "@keywords welcome\n"
                          "Read about [[Corks|corks and caps]] or the [[Error311]] topic.\n"
                          "@topic Corks\n"
                          "@title Corks and screwcaps\n"
                          "@section Wine\n"
                          "@keywords cork; screwcap; closure\n"
                          "A **closure** seals the bottle. Back to [[Start]].\n"
                          "@topic Error311\n"
                          "@title 311 Error while reading\n"
                          "@section Errors\n"
                          "@context 311\n"
                          "@keywords error 311\n"
                          "The file could not be read.\n"
                          "@topic Helponhelp\n"
                          "@title Using help\n"
                          "Use the tabs.\n";

// Members are built in declaration order: log needs clock, and errors needs log and busy, so
// moving a line up would hand them references to objects not yet constructed.
struct HelpWindowFixture : ::testing::Test {
    TempDir dir;
    FixedClock clock{{2026, 1, 2, 3, 4, 5, 6}};
    DebugLog log{clock};
    BusyCursor busy;
    RecordingErrorDialog dialog;
    ErrorService errors{log, busy};
    std::string path;

    void SetUp() override {
        errors.setDialog(&dialog);
        path = dir.path() + "vintaro.hlp";
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. A missing child therefore fails the test with its object name and then
    // returns null.
    template <class T> static T* child(THelpWindow& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Plain text drops the markup, so "**closure**" in the file is checked as "A closure".
    static QString shownText(THelpWindow& w) { return child<QTextBrowser>(w, "HelpBrowser")->toPlainText(); }

    // Clicks the link whose text is shown in the browser, as the user would.
    static void clickLink(THelpWindow& w, const QString& text) {
        auto* browser = child<QTextBrowser>(w, "HelpBrowser");
        // The search is over the rendered document, so the helper matches shown link text, not the
        // [[...]] source.
        const QTextCursor found = browser->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor middle = found;
        // Clicks the middle character rather than the start, so the point falls well inside the
        // link. For example, a match from 10 to 24 gives position 17.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        const QPoint at = browser->cursorRect(middle).center();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(HelpWindowFixture, OpensTopicsByNameContextAndContents) {
    WriteFileBytes(path, kHelp);
    THelpWindow help(path, errors);
    // Constructing the window neither shows it nor reports anything; the first request does.
    EXPECT_FALSE(help.isVisible());

    // A lower-case "corks" still opens "Corks".
    help.showTopic(QStringLiteral("corks"));
    EXPECT_TRUE(help.isVisible());
    EXPECT_FALSE(help.isModal());
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Corks"));
    EXPECT_TRUE(shownText(help).startsWith(QStringLiteral("Corks and screwcaps")));
    EXPECT_TRUE(shownText(help).contains(QStringLiteral("A closure seals the bottle.")));
    EXPECT_TRUE(help.windowTitle().startsWith(QStringLiteral("The Vintaro Zozaze Help")));

    help.showContext(311);
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Error311"));

    help.showContents();
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Start"));
    // The contents request also switches to the first tab.
    EXPECT_EQ(child<QTabWidget>(help, "HelpTabs")->currentIndex(), 0);

    help.helpOnHelp();
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Helponhelp"));
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(HelpWindowFixture, UnknownNameOrContextShowsAMessage) {
    WriteFileBytes(path, kHelp);
    THelpWindow help(path, errors);
    // The "<b>" comes back literally in the message, so the name is shown as text and not taken as
    // markup.
    help.showTopic(QStringLiteral("Nowhere<b>"));
    // A message page is not a topic, so currentTopic is empty.
    EXPECT_EQ(help.currentTopic(), QString());
    EXPECT_TRUE(shownText(help).contains(QStringLiteral("There is no help topic called \"Nowhere<b>\".")));
    help.showContext(999);
    EXPECT_TRUE(shownText(help).contains(QStringLiteral("There is no help for number 999.")));
    // The message links back to the contents.
    clickLink(help, QStringLiteral("Go to the contents"));
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Start"));
}

TEST_F(HelpWindowFixture, LinksLeadToTopicsAndBackReturns) {
    WriteFileBytes(path, kHelp);
    THelpWindow help(path, errors);
    auto* back = child<QToolButton>(help, "HelpBackButton");
    help.showContents();
    // Back starts disabled because there is no history yet.
    EXPECT_FALSE(back->isEnabled());

    clickLink(help, QStringLiteral("corks and caps"));
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Corks"));
    EXPECT_TRUE(back->isEnabled());
    clickLink(help, QStringLiteral("Welcome"));
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Start"));
    clickLink(help, QStringLiteral("311 Error while reading"));
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Error311"));

    // Back steps through the three link visits in reverse and is disabled again once the first
    // page is reached.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Start"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Corks"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Start"));
    EXPECT_FALSE(back->isEnabled());
}

TEST_F(HelpWindowFixture, ContentsTreeOpensTopicsAndFollowsTheShownOne) {
    WriteFileBytes(path, kHelp);
    THelpWindow help(path, errors);
    help.showContents();
    auto* tree = child<QTreeWidget>(help, "HelpContentsTree");
    // Topics without a section at the top, then one branch per section.
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Welcome"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Using help"));
    EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("Wine"));
    QTreeWidgetItem* corks = tree->topLevelItem(2)->child(0);
    ASSERT_NE(corks, nullptr);
    EXPECT_EQ(corks->text(0), QStringLiteral("Corks and screwcaps"));

    const QRect rect = tree->visualItemRect(corks);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Corks"));

    // The tree's current item follows a topic opened by number, not only by a tree click.
    help.showContext(311);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("311 Error while reading"));
}

TEST_F(HelpWindowFixture, KeywordSearchListsKeywordsAndOpensTopics) {
    WriteFileBytes(path, kHelp);
    THelpWindow help(path, errors);
    help.searchKeyword();
    // Keyword search switches to the second tab.
    EXPECT_EQ(child<QTabWidget>(help, "HelpTabs")->currentIndex(), 1);
    auto* box = child<QLineEdit>(help, "HelpSearchBox");
    auto* keywords = child<QListWidget>(help, "HelpKeywordList");
    auto* topics = child<QListWidget>(help, "HelpTopicList");
    EXPECT_GT(keywords->count(), 5); // the whole index

    // "SCR" matches case-insensitively against each word of a keyword or title, so the title
    // "Corks and screwcaps" and the keyword "screwcap" both appear. Both lead to Corks, so the
    // topic list has one entry, and Return opens it.
    QTest::keyClicks(box, QStringLiteral("SCR"));
    ASSERT_EQ(keywords->count(), 2); // any word of a keyword or title
    EXPECT_EQ(keywords->item(0)->text(), QStringLiteral("Corks and screwcaps"));
    EXPECT_EQ(keywords->item(1)->text(), QStringLiteral("screwcap"));
    ASSERT_EQ(topics->count(), 1);
    EXPECT_EQ(topics->item(0)->text(), QStringLiteral("Corks and screwcaps"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Corks"));

    box->clear();
    QTest::keyClicks(box, QStringLiteral("311"));
    ASSERT_EQ(keywords->count(), 2); // "311 Error while reading" (a title) and "error 311"
    const QRect rect = topics->visualItemRect(topics->item(0));
    QTest::mouseClick(topics->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Error311"));

    // Given text fills the search box and filters at once; here nothing matches.
    help.searchKeyword(QStringLiteral("nothing like it"));
    EXPECT_EQ(box->text(), QStringLiteral("nothing like it"));
    EXPECT_EQ(keywords->count(), 0);
    EXPECT_EQ(topics->count(), 0);
}

TEST_F(HelpWindowFixture, MissingFileIsReportedOnceAndExplained) {
    THelpWindow help(path, errors);
    help.showContents();
    // The missing file is reported once, with code F315 and the path, yet the window still opens
    // and explains itself.
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].text, "F315: Cannot find " + path);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(shownText(help).contains(QStringLiteral("Help is not available")));
    EXPECT_TRUE(shownText(help).contains(QString::fromStdString(path)));

    help.showContext(315);
    // Later requests against the same missing file add no further reports.
    help.searchKeyword();
    EXPECT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(child<QListWidget>(help, "HelpKeywordList")->count(), 0);

    // Put back, the file is read on the next request.
    WriteFileBytes(path, kHelp);
    // Once the file exists, the next request reads it without any new report.
    help.showContext(311);
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Error311"));
    EXPECT_EQ(dialog.shown.size(), 1u);
}

TEST_F(HelpWindowFixture, DamagedFileStillOpens) {
    // Control bytes, invalid UTF-8, an unnamed @topic, unclosed markup and a NUL byte. No
    // @contents line names a start topic, and showContents still ends on Ok with no error report.
    std::string junk = "\x01\x02\xFF\xFE garbage\n@topic\n@topic Ok\n**unclosed [[Nowhere|x\n";
    junk += std::string(1, '\0') + "\n";
    WriteFileBytes(path, junk);
    THelpWindow help(path, errors);
    help.showContents();
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Ok"));
    // Unclosed markup and a broken link are shown as literal text.
    EXPECT_TRUE(shownText(help).contains(QStringLiteral("unclosed [[Nowhere|x")));

    WriteFileBytes(path, "");
    // An empty file opens with no current topic and a message that it holds no topics.
    THelpWindow empty(path, errors);
    empty.showContents();
    EXPECT_EQ(empty.currentTopic(), QString());
    EXPECT_TRUE(shownText(empty).contains(QStringLiteral("holds no help topics")));
}

// F1 in an error dialog opens the error's topic in front of the dialog, where it can be read.
TEST_F(HelpWindowFixture, F1InAnErrorDialogOpensItsTopicInFront) {
    WriteFileBytes(path, kHelp);
    THelpWindow help(path, errors);
    QtErrorDialog errorDialog;
    errorDialog.helpRequested = [&](int context) { help.showContext(context); };
    bool helpInFront = false;
    QString topic;
    // showError runs the message box modally, so the checks run from a zero-delay timer that fires
    // inside that loop. The lambda must close the help window and accept the box so that showError
    // returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(box, &f1);
        topic = help.currentTopic();
        // While the box is up, the help window has to be the active modal widget to be seen in
        // front of it.
        helpInFront = help.isVisible() && QApplication::activeModalWidget() == &help;
        help.close();
        box->accept();
    });
    errorDialog.showError("F311: Error while reading cellar file!", 311);
    EXPECT_EQ(topic, QStringLiteral("Error311"));
    EXPECT_TRUE(helpInFront);
    // After closing, the help window is non-modal again.
    EXPECT_EQ(help.windowModality(), Qt::NonModal);

    // Opened without a dialog it is an ordinary window again.
    help.showContents();
    EXPECT_EQ(help.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The shipped help opens on every error code.
TEST_F(HelpWindowFixture, ShippedHelpOpensEveryErrorTopic) {
    // Goes three levels up from this source file (the file, tests/gui, tests) to the project root,
    // then into data/help.
    const std::string shipped =
        (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "help" / "vintaro.hlp")
            .string();
    THelpWindow help(shipped, errors);
    // Every listed code, 0 included, must resolve to some topic.
    for (int code : {0, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322}) {
        help.showContext(code);
        EXPECT_FALSE(help.currentTopic().isEmpty()) << code;
    }
    help.showTopic(QStringLiteral("GlossaryofWineTerms"));
    // The non-ASCII text checks that the shipped file is read as UTF-8.
    EXPECT_TRUE(shownText(help).contains(QString::fromUtf8("Méthode traditionnelle")));
    help.showTopic(QStringLiteral("Informationaboutawine"));
    EXPECT_EQ(help.currentTopic(), QStringLiteral("Informationaboutawine"));
    EXPECT_TRUE(dialog.shown.empty());
}

} // namespace
