#pragma once
// The confirmation question the program asks before it discards or replaces work ("... has not yet
// been saved!"), and the plain notices that use the same dialog. The window shows a modal dialog;
// tests install a fake that records the message and gives a scripted answer.

#include <string>

class ConfirmDialog {
public:
    virtual ~ConfirmDialog() = default;
    // Shows the message with "Continue?" under it and waits for the answer: true only for OK;
    // Cancel, Escape and closing the dialog give false. The message is Windows-1252 text, like every
    // text the program shows. For a notice the caller ignores the answer.
    virtual bool Confirm(const std::string& message) = 0;
};

enum class YesNoCancelAnswer { Yes, No, Cancel };

// The three-way question asked when a wine to add is already in the cellar: Yes adds to the
// existing record, No adds a separate record, Cancel adds nothing. The window shows a modal message
// box; the command-line tool answers from its options; tests script the answer.
class YesNoCancelDialog {
public:
    virtual ~YesNoCancelDialog() = default;
    // Shows the message (Windows-1252 text) with the buttons Yes, No and Cancel and waits. Escape and
    // closing the box answer Cancel.
    virtual YesNoCancelAnswer Ask(const std::string& message) = 0;
};
