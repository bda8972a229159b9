#pragma once
// The program's help viewer: a window beside the main window that shows the topics of the help
// file with a contents list, a keyword index, links between topics and a Back button. The file is
// read the first time help is asked for; when it is missing, the first request reports it through
// the error service and the window explains that help is not available.

#include "services/HelpFile.h"

#include <QDialog>
#include <QStringList>
#include <string>

class ErrorService;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    // The topic that "How to Use Help" opens.
    static constexpr const char* HelpOnHelpTopic = "Helponhelp";

    THelpWindow(std::string helpPath, ErrorService& errors, QWidget* parent = nullptr);

    // The five requests of the Help menu and the error dialog. Each shows the window (in front of
    // any modal dialog that is open, so that F1 in an error message can be read).
    void showContents();
    void showTopic(const QString& name);
    void showContext(int context);
    void searchKeyword(const QString& keyword = QString());
    void helpOnHelp();

    // Back to the topic shown before the current one.
    void goBack();
    bool canGoBack() const { return !m_history.isEmpty(); }
    // The name of the topic shown, empty while a message is shown instead.
    QString currentTopic() const { return m_current; }
    const HelpFile& helpFile() const { return m_help; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    bool ensureLoaded();
    void present();
    void navigate(const HelpTopic* topic);
    void display(const HelpTopic* topic);
    void displayMessage(const QString& title, const QString& text);
    void showUnavailable();
    void fillContents();
    void fillKeywords(const QString& text);
    void keywordChosen(int row);
    void openFirstSearchResult();
    void linkClicked(const QUrl& url);
    void selectInContents(const QString& name);
    void updateButtons();

    std::string m_path;
    ErrorService& m_errors;
    HelpFile m_help;
    bool m_loaded = false;
    bool m_reported = false;
    bool m_missing = false; // the last failed read found no file at all
    QString m_current;
    QStringList m_history;
    std::vector<HelpKeyword> m_keywords;

    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_keywordList = nullptr;
    QListWidget* m_topicList = nullptr;
    QTextBrowser* m_browser = nullptr;
    QToolButton* m_backButton = nullptr;
};
