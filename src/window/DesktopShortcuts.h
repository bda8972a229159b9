#pragma once
// The keys a desktop user expects of the main window, beside the menu's underlined letters:
// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+P, Ctrl+Z and Ctrl+Q as the platform spells its
// standard keys (the usual keys where a platform names none), and F1 for the help topic of the
// page in front.

#include <QString>

class QAction;
class TMainForm;

// The help topic that explains a page of the main window (the contents for a page without one).
QString PageHelpTopic(int page);

// Gives the window's commands their standard keys and adds the two commands that have no menu
// item: "Save" (Ctrl+S) and page help (F1). Returns the page-help action.
QAction* InstallDesktopShortcuts(TMainForm& form);

// Ctrl+S: an edited wine on the Zozaze page is saved as its "Save Wine details" button would;
// otherwise any unsaved change of the cellar is written. Never uncorks a bottle.
void SaveShortcut(TMainForm& form);
