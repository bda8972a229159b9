/*
 * Shows the help file in a modeless window: a contents tree and a keyword search on tabs beside a
 * browser. Every public request first calls ensureLoaded, which reads the file once, then either
 * navigates to a topic or shows a message page, and ends with present to bring the window forward.
 * navigate pushes the topic being left onto m_history, and goBack pops it; display renders a topic
 * and keeps the window title and the tree's selection in step. m_current holds the shown topic's
 * name and is empty while a message page is shown, which is why navigate, displayMessage and
 * searchKeyword test it.
 */
#include "HelpWindow.h"

#include "base/ErrorService.h"
#include "base/FileIo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The item data role under which tree and list items keep the name of the topic they open; section
// headings have none.
constexpr int kTopicRole = Qt::UserRole;
// The history keeps at most this many names: the 101st entry drops the oldest one.
constexpr int kMaxHistory = 100;

const char* const kStyle = "body { font-size: 10pt; }"
                           "h1 { color: #6b1a2b; font-size: 16pt; margin-bottom: 8px; }"
                           "h2 { color: #6b1a2b; font-size: 12pt; margin-top: 14px; margin-bottom: 4px; }"
                           "h3 { color: #6b1a2b; font-size: 10pt; margin-top: 10px; }"
                           "a { color: #8a1c33; }"
                           "code { font-family: monospace; background-color: #f2ece3; }"
                           "dt { margin-top: 6px; }"
                           "dd { margin-bottom: 2px; }"
                           "table.note { background-color: #f6eedb; margin-top: 6px; margin-bottom: 6px; }";

// Converts by explicit size, so the whole std::string is read even if it holds a zero byte.
QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Wraps a fragment as a full HTML document for the browser, whose default style sheet is set
// below.
QString page(const QString& bodyHtml) {
    return QStringLiteral("<html><body>") + bodyHtml + QStringLiteral("</body></html>");
}

} // namespace

THelpWindow::THelpWindow(std::string helpPath, ErrorService& errors, QWidget* parent)
    : QDialog(parent), m_path(std::move(helpPath)), m_errors(errors) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("The Vintaro Zozaze Help"));
    // A window of its own with minimise and maximise buttons, not a dialog frame, so it can stay
    // open beside the main window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    resize(920, 640);

    auto* tools = new QHBoxLayout;
    auto addButton = [&](const QString& text, const QString& name, const QString& tip, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    addButton(tr("&Contents"), QStringLiteral("HelpContentsButton"), tr("The first page of the help"),
              [this] { showContents(); });
    // Searches for whatever is already typed in the box; the box may still be empty.
    addButton(tr("&Search"), QStringLiteral("HelpSearchButton"), tr("Find a topic by keyword"),
              [this] { searchKeyword(m_search->text()); });
    m_backButton =
        addButton(tr("&Back"), QStringLiteral("HelpBackButton"), tr("The topic you read before"), [this] { goBack(); });
    addButton(tr("&Help on Help"), QStringLiteral("HelpOnHelpButton"), tr("How to use this help"),
              [this] { helpOnHelp(); });
    tools->addStretch(1);

    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContentsTree"));
    m_contents->setHeaderHidden(true);
    m_contents->setRootIsDecorated(true);
    m_contents->setUniformRowHeights(true);
    // Long titles scroll sideways rather than being cut short.
    m_contents->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_contents->header()->setStretchLastSection(false);
    // A click on a section heading finds no topic name and does nothing.
    auto openItem = [this](QTreeWidgetItem* item) {
        const QString name = item ? item->data(0, kTopicRole).toString() : QString();
        if (!name.isEmpty()) navigate(m_help.findTopic(name.toStdString()));
    };
    connect(m_contents, &QTreeWidget::itemClicked, this, openItem);
    connect(m_contents, &QTreeWidget::itemActivated, this, openItem);

    auto* searchPage = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* prompt = new QLabel(tr("Type the first letters of a &word:"), searchPage);
    m_search = new QLineEdit(searchPage);
    m_search->setObjectName(QStringLiteral("HelpSearchBox"));
    m_search->setClearButtonEnabled(true);
    prompt->setBuddy(m_search);
    m_keywordList = new QListWidget(searchPage);
    m_keywordList->setObjectName(QStringLiteral("HelpKeywordList"));
    auto* found = new QLabel(tr("&Topics found:"), searchPage);
    m_topicList = new QListWidget(searchPage);
    m_topicList->setObjectName(QStringLiteral("HelpTopicList"));
    found->setBuddy(m_topicList);
    searchLayout->addWidget(prompt);
    searchLayout->addWidget(m_search);
    searchLayout->addWidget(m_keywordList, 3);
    searchLayout->addWidget(found);
    searchLayout->addWidget(m_topicList, 1);
    // Every change of the search text, typed or set by searchKeyword, rebuilds the keyword list.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { fillKeywords(text); });
    // Enter opens the first topic of the selected keyword, or of the first keyword when none is
    // selected.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { openFirstSearchResult(); });
    connect(m_keywordList, &QListWidget::currentRowChanged, this, [this](int row) { keywordChosen(row); });
    // Clicking a keyword opens it directly only when it leads to exactly one topic; otherwise the
    // user picks from the topics list.
    auto openSingle = [this](QListWidgetItem* item) {
        const int row = m_keywordList->row(item);
        if (row >= 0 && static_cast<size_t>(row) < m_keywords.size() && m_keywords[row].topics.size() == 1)
            navigate(m_keywords[row].topics.front());
    };
    connect(m_keywordList, &QListWidget::itemClicked, this, openSingle);
    connect(m_keywordList, &QListWidget::itemActivated, this, openSingle);
    auto openTopic = [this](QListWidgetItem* item) {
        if (item) navigate(m_help.findTopic(item->data(kTopicRole).toString().toStdString()));
    };
    connect(m_topicList, &QListWidget::itemClicked, this, openTopic);
    connect(m_topicList, &QListWidget::itemActivated, this, openTopic);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("HelpTabs"));
    m_tabs->addTab(m_contents, tr("Contents"));
    m_tabs->addTab(searchPage, tr("Search"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are not followed by the browser itself: anchorClicked hands them to linkClicked, which
    // knows the topic: and help: schemes.
    m_browser->setOpenLinks(false);
    m_browser->document()->setDefaultStyleSheet(QString::fromLatin1(kStyle));
    m_browser->document()->setDocumentMargin(12);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { linkClicked(url); });

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Starting widths in pixels; the stretch factors above give any extra width to the browser.
    splitter->setSizes({300, 620});
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(splitter, 1);
    // History is empty here, so Back starts disabled.
    updateButtons();
}

// Reads the help file on first use and fills the contents tree and keyword list once the read
// succeeds; after a failure each later request tries again.
bool THelpWindow::ensureLoaded() {
    if (m_loaded) return true;
    // Only the first failure is reported: F1 in that very error dialog must not raise another one.
    if (!m_reported) {
        m_reported = true;
        m_loaded = m_help.load(m_path, m_errors);
    } else {
        // Later attempts read through a local status that is discarded, so a repeated failure
        // shows only the window's own message.
        IoStatus quiet;
        m_loaded = m_help.read(m_path, quiet);
    }
    // Decides the wording of showUnavailable: "cannot be found" only when nothing exists at the
    // path, "cannot be read" when something does.
    m_missing = !m_loaded && !FileExists(m_path) && !DirectoryExists(m_path);
    if (m_loaded) {
        fillContents();
        // Rebuilds the keyword list for any text already typed, since it may have been filled
        // before the file was read.
        fillKeywords(m_search->text());
    }
    return m_loaded;
}

// Shows the window and brings it to the front, restoring it from the minimised state when needed.
void THelpWindow::present() {
    // A window opened while a modal dialog runs gets no input unless it is modal itself; it then
    // stays modal until it is closed.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this && windowModality() == Qt::NonModal) {
        // Qt applies a changed modality only when a window is shown again, so a visible window is
        // hidden first and shown below.
        if (isVisible()) hide();
        setWindowModality(Qt::ApplicationModal);
    }
    if (!isVisible()) show();
    // Clears only the minimised bit, so a maximised window stays maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

// Once the window is hidden, any modality taken on by present is dropped, so a later request made
// from the main window opens it modeless again.
void THelpWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!isVisible() && windowModality() != Qt::NonModal) setWindowModality(Qt::NonModal);
}

// Switches to the contents tab and opens the file's contents topic, or a message page when the
// file names none.
void THelpWindow::showContents() {
    if (ensureLoaded()) {
        m_tabs->setCurrentIndex(0);
        if (const HelpTopic* topic = m_help.contentsTopic())
            navigate(topic);
        else
            displayMessage(tr("No help topics"),
                           tr("The help file %1 holds no help topics.").arg(fromUtf8(m_path).toHtmlEscaped()));
    } else {
        showUnavailable();
    }
    present();
}

void THelpWindow::showTopic(const QString& name) {
    if (!ensureLoaded()) {
        showUnavailable();
    } else if (const HelpTopic* topic = m_help.findTopic(name.toStdString())) {
        navigate(topic);
    } else {
        displayMessage(tr("Topic not found"), tr("There is no help topic called \"%1\".").arg(name.toHtmlEscaped()));
    }
    present();
}

void THelpWindow::showContext(int context) {
    if (!ensureLoaded()) {
        showUnavailable();
    } else if (const HelpTopic* topic = m_help.findContext(context)) {
        navigate(topic);
    } else {
        displayMessage(tr("Topic not found"), tr("There is no help for number %1.").arg(context));
    }
    present();
}

void THelpWindow::searchKeyword(const QString& keyword) {
    const bool loaded = ensureLoaded();
    // Changing the text emits textChanged, which refills the keywords; unchanged text emits
    // nothing, so the list is refilled directly.
    m_tabs->setCurrentIndex(1);
    if (m_search->text() != keyword)
        m_search->setText(keyword);
    else
        fillKeywords(keyword);
    if (!loaded)
        showUnavailable();
    else if (m_current.isEmpty() && m_help.contentsTopic())
        navigate(m_help.contentsTopic());
    present();
    m_search->setFocus();
    m_search->selectAll();
}

void THelpWindow::helpOnHelp() {
    showTopic(QString::fromLatin1(HelpOnHelpTopic));
}

// Shows the last name from the history without pushing the current topic, so repeated Back walks
// further back instead of toggling between two topics.
void THelpWindow::goBack() {
    if (m_history.isEmpty()) return;
    const QString name = m_history.takeLast();
    // findTopic may return null here, in which case display shows the "no longer available"
    // message.
    display(m_help.findTopic(name.toStdString()));
    updateButtons();
}

// Null is ignored. Reopening the topic already shown adds no history entry, so clicking the same
// link twice needs only one Back.
void THelpWindow::navigate(const HelpTopic* topic) {
    if (!topic) return;
    const QString name = fromUtf8(topic->name);
    if (!m_current.isEmpty() && m_current != name) {
        m_history.append(m_current);
        if (m_history.size() > kMaxHistory) m_history.removeFirst();
    }
    display(topic);
    updateButtons();
}

// Sets m_current before anything else, since selectInContents and later navigations read it.
void THelpWindow::display(const HelpTopic* topic) {
    if (!topic) {
        displayMessage(tr("Topic not found"), tr("That help topic is no longer available."));
        return;
    }
    m_current = fromUtf8(topic->name);
    m_browser->setHtml(page(fromUtf8(m_help.topicHtml(*topic))));
    // The contents topic is titled as the window is: its name once, not twice.
    const QString base = QStringLiteral("The Vintaro Zozaze Help");
    const QString title = fromUtf8(topic->title);
    // A title "Adding a wine" gives "The Vintaro Zozaze Help - Adding a wine"; an empty title, or
    // one equal to the base, gives the base alone.
    setWindowTitle(title.isEmpty() || title == base ? base : base + QStringLiteral(" - ") + title);
    selectInContents(m_current);
}

// Renders a heading and an HTML text in place of a topic; callers escape any file path or name
// they put into the text.
void THelpWindow::displayMessage(const QString& title, const QString& text) {
    if (!m_current.isEmpty()) {
        m_history.append(m_current);
        if (m_history.size() > kMaxHistory) m_history.removeFirst();
    }
    // A message page is not a topic: with m_current empty, the next navigation adds no history
    // entry for it, so Back skips it.
    m_current.clear();
    QString html =
        QStringLiteral("<h1>") + title.toHtmlEscaped() + QStringLiteral("</h1><p>") + text + QStringLiteral("</p>");
    // Offers a way back to the contents whenever the file is loaded and has a contents topic; the
    // link comes back through linkClicked.
    if (m_loaded && m_help.contentsTopic())
        html += QStringLiteral("<p><a href=\"help:contents\">") + tr("Go to the contents") + QStringLiteral("</a></p>");
    m_browser->setHtml(page(html));
    setWindowTitle(QStringLiteral("The Vintaro Zozaze Help"));
    selectInContents(QString());
    updateButtons();
}

void THelpWindow::showUnavailable() {
    const QString path = fromUtf8(m_path).toHtmlEscaped();
    const QString why = m_missing ? tr("The help file <code>%1</code> cannot be found.").arg(path)
                                  : tr("The help file <code>%1</code> cannot be read.").arg(path);
    displayMessage(tr("Help is not available"),
                   why + QStringLiteral(" ") +
                       tr("Installing the program again puts it back; your cellars and settings are kept."));
}

// Builds the tree from the file's sections: a titled section becomes a bold heading with its
// topics under it, and an untitled section puts its topics at the top level.
void THelpWindow::fillContents() {
    m_contents->clear();
    for (const HelpContentsSection& section : m_help.contents()) {
        QTreeWidgetItem* parent = nullptr;
        if (!section.title.empty()) {
            parent = new QTreeWidgetItem(m_contents, {fromUtf8(section.title)});
            QFont bold = parent->font(0);
            bold.setBold(true);
            parent->setFont(0, bold);
            // Enabled but not selectable, so a heading is never the current item.
            parent->setFlags(Qt::ItemIsEnabled);
        }
        for (const HelpTopic* topic : section.topics) {
            auto* item = parent ? new QTreeWidgetItem(parent, {fromUtf8(topic->title)})
                                : new QTreeWidgetItem(m_contents, {fromUtf8(topic->title)});
            item->setData(0, kTopicRole, fromUtf8(topic->name));
            item->setToolTip(0, fromUtf8(topic->title));
        }
    }
    // Everything starts expanded, so every topic is visible without opening headings.
    m_contents->expandAll();
}

// Replaces the keyword list with the matches for the typed text and, for non-blank text, selects
// the first match and lists its topics.
void THelpWindow::fillKeywords(const QString& text) {
    // Blocks currentRowChanged while the list is cleared and refilled, so keywordChosen runs once,
    // explicitly, not for every row change.
    const QSignalBlocker block(m_keywordList);
    m_keywordList->clear();
    m_topicList->clear();
    m_keywords = m_help.searchKeywords(text.toStdString());
    for (const HelpKeyword& k : m_keywords)
        m_keywordList->addItem(fromUtf8(k.keyword));
    // Blank text lists keywords but selects none, leaving the topics list empty.
    if (!m_keywords.empty() && !text.trimmed().isEmpty()) {
        m_keywordList->setCurrentRow(0);
        keywordChosen(0);
    }
}

// Lists the topics of the keyword in that row; a row of -1, which the list reports when it is
// cleared, or past the end only empties the list.
void THelpWindow::keywordChosen(int row) {
    m_topicList->clear();
    if (row < 0 || static_cast<size_t>(row) >= m_keywords.size()) return;
    for (const HelpTopic* topic : m_keywords[row].topics) {
        auto* item = new QListWidgetItem(fromUtf8(topic->title), m_topicList);
        item->setData(kTopicRole, fromUtf8(topic->name));
    }
    // Preselects the first topic; on an empty list this selects nothing.
    m_topicList->setCurrentRow(0);
}

void THelpWindow::openFirstSearchResult() {
    // With no selected keyword, the first one is used.
    const int row = m_keywordList->currentRow() >= 0 ? m_keywordList->currentRow() : 0;
    if (static_cast<size_t>(row) < m_keywords.size() && !m_keywords[row].topics.empty())
        navigate(m_keywords[row].topics.front());
}

// topic:NAME opens the named topic and help:contents opens the contents; any other link is
// ignored.
void THelpWindow::linkClicked(const QUrl& url) {
    if (url.scheme() == QLatin1String("topic"))
        showTopic(url.path());
    else if (url.scheme() == QLatin1String("help") && url.path() == QLatin1String("contents"))
        showContents();
}

// Marks the shown topic in the tree and scrolls to it, or clears the selection for an empty name.
void THelpWindow::selectInContents(const QString& name) {
    // Blocked signals keep this selection from being taken as a click that would navigate again.
    const QSignalBlocker block(m_contents);
    m_contents->clearSelection();
    if (name.isEmpty()) return;
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        // Names are compared without regard to case, so a topic reached through a link in
        // different case is still found.
        if ((*it)->data(0, kTopicRole).toString().compare(name, Qt::CaseInsensitive) == 0) {
            m_contents->setCurrentItem(*it);
            m_contents->scrollToItem(*it);
            return;
        }
    }
}

// Back is enabled exactly when the history holds a name.
void THelpWindow::updateButtons() {
    m_backButton->setEnabled(canGoBack());
}
