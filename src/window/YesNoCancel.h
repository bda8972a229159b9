#pragma once
// The three-way question the Wine Reference page asks when the wine to add is already in the cellar:
// Yes adds to the existing record, No adds a separate record, Cancel adds nothing. The window shows
// a modal message box; tests install a fake that records the question and gives a scripted answer.

#include <memory>
#include <string>

class QWidget;

enum class YesNoCancelAnswer { Yes, No, Cancel };

class YesNoCancelDialog {
public:
    virtual ~YesNoCancelDialog() = default;
    // Shows the message (Windows-1252 text) with the buttons Yes, No and Cancel and waits. Escape and
    // closing the box answer Cancel.
    virtual YesNoCancelAnswer Ask(const std::string& message) = 0;
};

// The message box on a parent window.
std::unique_ptr<YesNoCancelDialog> MakeQtYesNoCancel(QWidget* parent);
