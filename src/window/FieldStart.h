#pragma once
// A one-line field that the program fills shows the start of its text, as a reader expects of a
// name: QLineEdit puts the cursor, and so the view, at the end of a text set from code, which
// shows "rence's Station Vineyards" for a long winery name. What the user types scrolls as usual.

class QLineEdit;
class QWidget;

// Keeps the start of the text in view whenever the program sets it while the field has no focus.
void ShowFieldStart(QLineEdit* field);
// The same for every one-line field below `root`, the editable drop-down lists' fields included.
void ShowFieldStarts(QWidget* root);
